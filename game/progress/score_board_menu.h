#pragma once
// The level's results menu: during a match it holds the points every participant adds when the match
// ends, and the player's bonus points. Ranking, crediting and the board's buttons build on these.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace game {

class ScoreBoardMenu : public engine::Component {
 public:
  /// The live results menu of the level (null once its scene is gone).
  static inline engine::Handle<ScoreBoardMenu> ScoreBoardScript;

  /// Participant points by sequence number; the participants add to it once the match is over.
  std::vector<int> AllPlayersScore;
  /// Bonus points (victory, achievements) credited with the player's own after a won match.
  int AchievementScore = 0;

 protected:
  void Awake() override { ScoreBoardScript = this; }
};

}  // namespace game
