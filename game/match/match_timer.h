#pragma once
// The match timer's text.
#include <string>

namespace game {

/// "MM : SS" for `seconds` (each at least two digits); any time at or below zero shows "00 : 00".
/// 90.5 s shows "01 : 30".
std::string FormatTimerText(float seconds);

}  // namespace game
