#pragma once
// The coins panel's cooldown display: minutes and seconds left, "MM : SS".
#include <array>

namespace game {

/// Whole minutes and whole remaining seconds of `seconds` (both rounded down), each at least two
/// digits, joined by " : " (149.98 → "02 : 29", 59.7 → "00 : 59"). Negative counts as 0.
std::array<char, 16> CooldownText(float seconds);

}  // namespace game
