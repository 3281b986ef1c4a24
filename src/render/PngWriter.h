#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace render {

// Writes 8-bit RGBA pixels as a PNG. Rows are given bottom row first (as OpenGL reads
// them) and stored top row first. Logs one line and returns false on failure.
bool WritePng(const std::filesystem::path& path, int width, int height, const std::vector<uint8_t>& rgbaBottomUp);

} // namespace render
