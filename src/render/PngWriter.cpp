/*
 * Checks the pixel buffer against the stated size, creates the target folder and hands the rows to
 * stb_image_write.
 */
#include "render/PngWriter.h"

#include "engine/platform/Log.h"

#include <stb_image_write.h>

namespace render {

bool WritePng(const std::filesystem::path& path, int width, int height, const std::vector<uint8_t>& rgbaBottomUp)
{
    if (width <= 0 || height <= 0 || rgbaBottomUp.size() < static_cast<size_t>(width) * height * 4) {
        engine::Log::Errorf("{}: no picture to write ({}x{})", path.string(), width, height);
        return false;
    }
    // The error code keeps create_directories from throwing; a folder that could not be made shows
    // up as a failed write below.
    std::error_code ec;
    if (path.has_parent_path())
        std::filesystem::create_directories(path.parent_path(), ec);
    // A negative stride walks the rows from the last one: top-down without a copy.
    const int stride = width * 4;
    // For a 4x3 picture the stride is 16, so rows are read at offsets 32, 16 and 0.
    const uint8_t* lastRow = rgbaBottomUp.data() + static_cast<size_t>(stride) * (height - 1);
    if (!stbi_write_png(path.string().c_str(), width, height, 4, lastRow, -stride)) {
        engine::Log::Errorf("{}: cannot write the PNG file", path.string());
        return false;
    }
    return true;
}

} // namespace render
