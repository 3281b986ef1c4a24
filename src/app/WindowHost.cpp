#include "app/WindowHost.h"

#include "engine/platform/Log.h"

#ifndef __EMSCRIPTEN__
#include <dlfcn.h>
#endif

#include <algorithm>
#include <system_error>
#include <vector>

#ifdef __EMSCRIPTEN__
// The web page has no modules to load: the window module is linked in.
extern "C" app::WindowHost& velmora_window_host();

namespace app {
WindowHost* LoadWindowHost() { return &velmora_window_host(); }
} // namespace app
#else
namespace app {
namespace {

constexpr const char* ModuleName = "velmora-window.so";

// Beside the program (the build folder), else <prefix>/lib/velmora for a program installed as
// <prefix>/games/velmora. Only ever derived from the program's own location, never from the
// environment or the working folder, so nothing outside chooses which code the program runs.
std::vector<std::filesystem::path> WindowModulePlaces()
{
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec)
        return {};
    const auto dir = exe.parent_path();
    return {dir / ModuleName, dir.parent_path() / "lib" / "velmora" / ModuleName};
}

WindowHost* Load()
{
    const auto places = WindowModulePlaces();
    std::error_code ec;
    const auto found = std::find_if(places.begin(), places.end(),
                                    [&ec](const auto& place) { return std::filesystem::is_regular_file(place, ec); });
    if (found == places.end()) {
        engine::Log::Errorf("no window module {} (looked in {}): the commands that draw need it", ModuleName,
                            places.empty() ? std::string("no folder: the program's own path is unknown")
                                           : places.front().parent_path().string() + " and " +
                                                 places.back().parent_path().string());
        return nullptr;
    }
    // Kept loaded to the end: the engine holds modules whose code is in it.
    void* module = dlopen(found->c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        engine::Log::Errorf("{}: cannot load the window module: {}", found->string(), dlerror());
        return nullptr;
    }
    auto* entry = reinterpret_cast<WindowHost& (*)()>(dlsym(module, WindowHostEntry));
    if (!entry) {
        engine::Log::Errorf("{}: not a window module (no {})", found->string(), WindowHostEntry);
        return nullptr;
    }
    return &entry();
}

} // namespace

WindowHost* LoadWindowHost()
{
    static WindowHost* const host = Load();
    return host;
}

} // namespace app
#endif
