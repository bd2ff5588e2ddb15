/*
 * Turns the text of a command-line value into a number or a pixel size, or into a message that
 * says why it cannot. Checks run from the shape of the text to its range, so the message names the
 * first one that fails. The size reader hands both halves of its text to the whole-number reader
 * and replaces their reasons with a single one.
 */
#include "game/app/option_values.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "engine/core/decimal_text.h"
#include "engine/core/quoted.h"

namespace game {

namespace {
std::string Number(double d) {
  char buf[32];
  // Six significant digits: a bound of 10000000 reads 1e+07 in a message, while 0.001 stays as it
  // is.
  std::snprintf(buf, sizeof buf, "%g", d);
  return buf;
}
}  // namespace

std::string QuoteValue(std::string_view text) { return engine::Quoted(text); }

ValueOr<std::uint64_t> ReadWholeNumber(std::string_view text, std::uint64_t lo, std::uint64_t hi) {
  const std::string range = "from " + std::to_string(lo) + " to " + std::to_string(hi);
  if (text.empty()) return {"an empty value is not a whole number"};
  // A lone minus sign fails the length test and gets the digits-only message instead; -5 is
  // reported as negative.
  if (text.front() == '-' && text.size() > 1 &&
      text.find_first_not_of("0123456789", 1) == std::string_view::npos)
    return {QuoteValue(text) + " is negative; give a whole number " + range};
  if (text.find_first_not_of("0123456789") != std::string_view::npos)
    return {QuoteValue(text) + " is not a whole number (decimal digits only)"};
  std::uint64_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // 18446744073709551616 is all digits but overflows and leaves value at 0, so this must come
  // before the lower-bound test.
  if (ec == std::errc::result_out_of_range || (ec == std::errc() && value > hi))
    return {QuoteValue(text) + " is too large; give a whole number " + range};
  if (ec != std::errc() || end != text.data() + text.size())
    return {QuoteValue(text) + " is not a whole number (decimal digits only)"};
  if (value < lo) return {QuoteValue(text) + " is too small; give a whole number " + range};
  return {value};
}

ValueOr<double> ReadFiniteNumber(std::string_view text, double lo, double hi) {
  const std::string range = "from " + Number(lo) + " to " + Number(hi);
  double value = 0;
  // from_chars semantics: no leading spaces, no '+' and, in general format, no hexadecimal.
  auto [end, ec] = engine::ParseDecimal(text.data(), text.data() + text.size(), value);
  // 1e999 is consumed to its end and passes here, to be refused below as not finite; 5px stops
  // early and fails.
  if (text.empty() || ec == std::errc::invalid_argument || end != text.data() + text.size())
    return {QuoteValue(text) + " is not a number"};
  if (ec == std::errc::result_out_of_range || !std::isfinite(value))
    return {QuoteValue(text) + " is not a finite number; give one " + range};
  if (value < lo || value > hi) return {QuoteValue(text) + " is out of range; give a number " + range};
  return {value};
}

ValueOr<PixelSize> ReadPixelSize(std::string_view text, int lo, int hi) {
  const std::string expected = "expected WxH with " + std::to_string(lo) + " to " + std::to_string(hi) +
                               " pixels a side, got " + QuoteValue(text);
  // Splits at the first x, so 1280x720x2 leaves 720x2 as the height, which the digit check
  // refuses.
  const std::size_t x = text.find('x');
  if (x == std::string_view::npos) return {expected};
  const auto w =
      ReadWholeNumber(text.substr(0, x), static_cast<std::uint64_t>(lo), static_cast<std::uint64_t>(hi));
  const auto h =
      ReadWholeNumber(text.substr(x + 1), static_cast<std::uint64_t>(lo), static_cast<std::uint64_t>(hi));
  if (!w.Ok() || !h.Ok()) return {expected};
  return {PixelSize{static_cast<int>(w.Value()), static_cast<int>(h.Value())}};
}

}  // namespace game
