#include "engine/core/decimal_text.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

namespace engine {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Case-insensitive match of a lowercase word at p; the end of the match, or nullptr.
const char* MatchWord(const char* p, const char* last, const char* word) {
  for (; *word; ++word, ++p) {
    if (p == last || (*p | 0x20) != *word) return nullptr;
  }
  return p;
}

// The end of the longest number at `first` (see the header), or `first` when there is none.
// `nonzero` tells whether any digit of the significand is not 0.
const char* ScanNumber(const char* first, const char* last, bool& nonzero) {
  nonzero = false;
  const char* p = first;
  if (p != last && *p == '-') ++p;
  if (const char* inf = MatchWord(p, last, "inf")) {
    const char* infinity = MatchWord(p, last, "infinity");
    return infinity ? infinity : inf;
  }
  if (const char* nan = MatchWord(p, last, "nan")) {
    // "nan(chars)" takes the parenthesis only when it closes over letters, digits and '_'.
    if (nan != last && *nan == '(') {
      const char* q = nan + 1;
      while (q != last && (IsDigit(*q) || ((*q | 0x20) >= 'a' && (*q | 0x20) <= 'z') || *q == '_')) ++q;
      if (q != last && *q == ')') return q + 1;
    }
    return nan;
  }
  bool digits = false;
  for (; p != last && IsDigit(*p); ++p) {
    digits = true;
    nonzero |= *p != '0';
  }
  if (p != last && *p == '.') {
    const char* q = p + 1;
    for (; q != last && IsDigit(*q); ++q) {
      digits = true;
      nonzero |= *q != '0';
    }
    p = q;
  }
  if (!digits) return first;
  if (p != last && (*p == 'e' || *p == 'E')) {
    const char* q = p + 1;
    if (q != last && (*q == '+' || *q == '-')) ++q;
    if (q != last && IsDigit(*q)) {
      while (q != last && IsDigit(*q)) ++q;
      p = q;
    }
  }
  return p;
}

// The C library's conversion of exactly [first, end): correctly rounded in glibc and musl. The
// program never changes the C locale, so the decimal point is '.'.
template <class T>
std::from_chars_result Parse(const char* first, const char* last, T& value) {
  bool nonzero = false;
  const char* end = ScanNumber(first, last, nonzero);
  if (end == first) return {first, std::errc::invalid_argument};
  const std::string text(first, end);
  errno = 0;
  char* stop = nullptr;
  T v;
  if constexpr (sizeof(T) == sizeof(float))
    v = std::strtof(text.c_str(), &stop);
  else
    v = std::strtod(text.c_str(), &stop);
  const bool special = std::isnan(v) || (std::isinf(v) && text.find_first_of("iI") != std::string::npos);
  if (!special && (std::isinf(v) || (v == 0 && nonzero))) return {end, std::errc::result_out_of_range};
  value = v;
  return {end, std::errc()};
}

}  // namespace

std::from_chars_result ParseDecimal(const char* first, const char* last, double& value) {
  return Parse(first, last, value);
}

std::from_chars_result ParseDecimal(const char* first, const char* last, float& value) {
  return Parse(first, last, value);
}

std::to_chars_result FormatFixed(char* first, char* last, double value, int decimals) {
  if (decimals < 0) decimals = 0;
  const int length = std::snprintf(nullptr, 0, "%.*f", decimals, value);
  if (length < 0 || length > last - first) return {last, std::errc::value_too_large};
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  std::snprintf(text.data(), text.size(), "%.*f", decimals, value);
  std::memcpy(first, text.data(), static_cast<std::size_t>(length));
  return {first + length, std::errc()};
}

}  // namespace engine
