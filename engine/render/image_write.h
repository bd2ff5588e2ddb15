#pragma once
// PNG files from pixel buffers (screenshots).
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

/// Writes RGBA8 pixels as a PNG. `bottomUp` rows (as read back from GL) are flipped so the file shows
/// the screen the right way up. Returns false with a reason in `error`.
bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba,
              bool bottomUp, std::string& error);

}  // namespace engine
