/*
 * Creates a uniquely named folder with mkdtemp and deletes it recursively on destruction, staying
 * silent about errors.
 */
#include "app/ScratchFolder.h"

#include <cstdlib>
#include <string>

namespace app {

ScratchFolder::ScratchFolder(const char* prefix)
{
    std::error_code ec;
    auto base = std::filesystem::temp_directory_path(ec);
    if (ec)
        base = "/tmp";
    std::string pattern = (base / (std::string(prefix) + "-XXXXXX")).string();
    // mkdtemp fills in the X's in place, so pattern is the real path only afterwards.
    if (::mkdtemp(pattern.data()))
        _path = pattern;
}

ScratchFolder::~ScratchFolder()
{
    if (_path.empty())
        return;
    std::error_code ignored;
    std::filesystem::remove_all(_path, ignored);
}

} // namespace app
