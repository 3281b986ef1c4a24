#include "render/PngWriter.h"

#include "engine/platform/FileWriter.h"
#include "engine/platform/Log.h"

#include <string>

#include <stb_image_write.h>

namespace render {

bool WritePng(const std::filesystem::path& path, int width, int height, const std::vector<uint8_t>& rgbaBottomUp)
{
    if (width <= 0 || height <= 0 || rgbaBottomUp.size() < static_cast<size_t>(width) * height * 4) {
        engine::Log::Errorf("{}: no picture to write ({}x{})", path.string(), width, height);
        return false;
    }
    // A negative stride walks the rows from the last one: top-down without a copy.
    const int stride = width * 4;
    const uint8_t* lastRow = rgbaBottomUp.data() + static_cast<size_t>(stride) * (height - 1);
    std::string png;
    const auto append = [](void* out, void* data, int size) { static_cast<std::string*>(out)->append(static_cast<const char*>(data), size_t(size)); };
    std::string whyNot = "cannot encode the picture";
    // Written as every file the game writes: whole or not at all, and never through a link.
    if (!stbi_write_png_to_func(append, &png, width, height, 4, lastRow, -stride) ||
        !engine::FileWriter::ReplaceFile(path, png, whyNot)) {
        engine::Log::Errorf("{}: cannot write the PNG file ({})", path.string(), whyNot);
        return false;
    }
    return true;
}

} // namespace render
