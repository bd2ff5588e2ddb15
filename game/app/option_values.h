#pragma once
// Strict readers for command-line values: whole decimal numbers where a count is meant, finite
// numbers, sizes. Each returns the value, or a reason that names what is wrong ("\"0x10\" is not a
// whole number"); a bad value is echoed at most ~60 characters long, control bytes escaped.
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace game {

template <class T>
struct ValueOr {
  std::variant<T, std::string> v;
  bool ok() const { return v.index() == 0; }
  const T& value() const { return std::get<0>(v); }
  const std::string& error() const { return std::get<1>(v); }
};

/// `text` in double quotes, cut to ~60 characters, bytes outside printable ASCII as \xNN.
std::string QuoteValue(std::string_view text);

/// Decimal digits only (no sign, spaces, "0x" or exponent), from `lo` to `hi`.
ValueOr<std::uint64_t> ReadWholeNumber(std::string_view text, std::uint64_t lo, std::uint64_t hi);
/// A finite decimal number ("2", "0.5", "1e3"; not "nan", "inf", "0x10", " 5"), from `lo` to `hi`.
ValueOr<double> ReadFiniteNumber(std::string_view text, double lo, double hi);

struct PixelSize {
  int width = 0, height = 0;
};
/// "WxH", each side a whole number from `lo` to `hi` pixels.
ValueOr<PixelSize> ReadPixelSize(std::string_view text, int lo, int hi);

}  // namespace game
