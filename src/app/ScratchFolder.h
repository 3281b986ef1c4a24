#pragma once

#include <filesystem>

namespace app {

// A fresh folder under the system's temporary directory, removed with everything in it
// when this goes. Path() is empty when no folder could be made.
class ScratchFolder {
public:
    explicit ScratchFolder(const char* prefix = "velmora");
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

} // namespace app
