#pragma once
// Floating-point text conversions with std::from_chars / std::to_chars behaviour, on every toolchain
// (the WebAssembly one's library lacks the floating-point overloads). One code path everywhere, so a
// map, a touch script or a trace line reads and prints the same in every build.
#include <charconv>

namespace engine {

/// As std::from_chars(first, last, value) in the general format: the longest prefix of the form
/// [-](digits[.digits]|.digits)[(e|E)[+|-]digits], or [-]inf, [-]infinity, [-]nan, [-]nan(chars) in
/// any case; no leading space, '+' or hexadecimal. Correctly rounded. On error `value` is untouched
/// and ec is invalid_argument (ptr == first) or result_out_of_range (too large, or a nonzero number
/// too small for the type: ptr after the number).
std::from_chars_result ParseDecimal(const char* first, const char* last, double& value);
std::from_chars_result ParseDecimal(const char* first, const char* last, float& value);

/// As std::to_chars(first, last, value, std::chars_format::fixed, decimals): exactly `decimals`
/// digits after the point, correctly rounded; value_too_large (ptr == last) when it does not fit.
std::to_chars_result FormatFixed(char* first, char* last, double value, int decimals);

}  // namespace engine
