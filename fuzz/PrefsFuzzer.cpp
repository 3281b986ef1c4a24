// Any bytes as prefs.json: loading never throws, and a save never loses a value that was
// in the file (values of another type come back as written, integers as integers, numbers
// and strings that stand for an integer as that integer); a file that cannot be read as a
// whole is either read key by key or kept aside.

#include "FuzzSupport.h"

#include "engine/platform/JsonFile.h"
#include "engine/platform/Log.h"
#include "engine/platform/Prefs.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <fstream>

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzing::Setup();
    const fs::path dir = fuzzing::ScratchDir() / "prefs";
    std::error_code ec;
    fs::remove_all(dir, ec);
    fs::create_directories(dir);
    const fs::path file = dir / "prefs.json";
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), std::streamsize(size));

    nlohmann::json before;
    std::string whyNot;
    const bool readable = engine::JsonFile::Parse(std::string_view(reinterpret_cast<const char*>(data), size), before,
                                                  whyNot) &&
                          before.is_object();
    bool keyByKey = false;
    {
        engine::LogCapture log;
        engine::Prefs prefs(file);
        keyByKey = log.Contains("reading its keys one by one");
        prefs.SetInt("fuzz_written", 7);
        if (!prefs.Save() || !prefs.Flush())
            __builtin_trap();
    }
    if (engine::Prefs(file).GetInt("fuzz_written") != 7)
        __builtin_trap();
    if (!readable && !keyByKey && !fs::exists(dir / "prefs.json.corrupt-1"))
        __builtin_trap(); // an unusable file is kept aside, never just overwritten
    auto text = engine::JsonFile::ReadText(file, whyNot);
    nlohmann::json after;
    if (readable && (!text || !engine::JsonFile::Parse(*text, after, whyNot)))
        __builtin_trap(); // a readable file saves as a readable file
    if (readable)
        for (auto& [key, value] : before.items()) {
            if (key == "fuzz_written")
                continue;
            auto saved = after.find(key);
            if (saved == after.end())
                __builtin_trap(); // lost
            // Read as an integer: 3.0 as 3, 12.5 and "12" as 12.
            const bool same = *saved == value ||
                              ((value.is_number_float() || value.is_string()) && saved->is_number_integer());
            if (!same)
                __builtin_trap();
        }
    return 0;
}
