/*
 * Saves tightly packed RGBA8 rows as a PNG, reversing them into a temporary copy when the bottom
 * row comes first.
 */
#include "engine/render/image_write.h"

#include <stb_image_write.h>

#include <cerrno>
#include <cstring>

namespace engine {

bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba,
              bool bottomUp, std::string& error) {
  // The sign checks run first, as a negative size cast to size_t would become huge; a buffer
  // larger than needed is accepted.
  if (width <= 0 || height <= 0 ||
      rgba.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
    error = "no pixels to write";
    return false;
  }
  const size_t stride = static_cast<size_t>(width) * 4;
  std::vector<std::uint8_t> flipped;
  const std::uint8_t* pixels = rgba.data();
  if (bottomUp) {
    flipped.resize(stride * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y)
      std::memcpy(flipped.data() + static_cast<size_t>(y) * stride,
                  rgba.data() + static_cast<size_t>(height - 1 - y) * stride, stride);
    pixels = flipped.data();
  }
  // Cleared so that an earlier call's error isn't reported here; if it stays zero, the message
  // gives no reason.
  errno = 0;
  if (!stbi_write_png(path.c_str(), width, height, 4, pixels, static_cast<int>(stride))) {
    error = "cannot write " + path + (errno ? std::string(": ") + std::strerror(errno) : std::string());
    return false;
  }
  return true;
}

}  // namespace engine
