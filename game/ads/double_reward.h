#pragma once
// The results board's double reward asks the advert controller for its advert.

namespace game {

class ScoreBoardMenu;

/// Sets the controller up for a results-board advert (`coins` to pay, no cooldown) and asks for it.
/// True when the request went out; false with no controller or no advert ready.
bool RequestDoubleReward(ScoreBoardMenu& board, int coins);

}  // namespace game
