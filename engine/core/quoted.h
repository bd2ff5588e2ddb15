#pragma once
// Untrusted text echoed in a message: short, and safe to print on a terminal.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

/// `text` in double quotes, cut to `maxBytes` (then "..." before the closing quote), every byte
/// outside printable ASCII (control bytes, escape sequences, a byte-order mark, any UTF-8) as \xNN.
std::string Quoted(std::string_view text, std::size_t maxBytes = 60);

}  // namespace engine
