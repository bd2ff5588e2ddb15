#pragma once
// The results board's double reward asks the advert controller for its advert, and hears what became
// of it.
#include <string>
#include <utility>

namespace game {

class ScoreBoardMenu;

/// Sets the controller up for a results-board advert (`coins` to pay, no cooldown) and asks for it.
/// True when the request went out; false with no controller or no advert ready.
bool RequestDoubleReward(ScoreBoardMenu& board, int coins);

/// The controller's word on its latest request (OutcomeWords) and its count of them; {0, ""} without
/// a controller.
std::pair<int, std::string> LastAdvertWord();

}  // namespace game
