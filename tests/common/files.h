/*
 * Moves whole files between disk and memory in one call, as bytes or as text. Streams open in
 * binary mode, so line endings pass through unchanged, and a write replaces what the file held. A
 * file that cannot be opened reads as empty; Exists tells it from one that is empty.
 */
#pragma once
// Reading and writing whole files in tests, and the reference fixtures.
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace test {

using Bytes = std::vector<std::uint8_t>;

inline Bytes ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

inline void WriteBytes(const std::string& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void WriteText(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

/// A file of tests/fixtures/.
inline Bytes Fixture(const std::string& name) {
  // TAGFIELD_FIXTURES comes from the build as the directory's path, without a trailing slash.
  return ReadBytes(std::string(TAGFIELD_FIXTURES) + "/" + name);
}

inline bool Exists(const std::string& path) { return ::access(path.c_str(), F_OK) == 0; }

}  // namespace test
