#pragma once
// The results menu's score list: every participant adds its points to its own seat when the match
// ends; the board ranks them. Holds its one-instance reference and the score fields.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace game {

class ScoreBoardMenu : public engine::Component {
 public:
  /// The live results menu of the level (null once its scene is gone).
  static inline engine::Handle<ScoreBoardMenu> ScoreBoardScript;

  std::vector<int> AllPlayersScore;  ///< points by sequence number
  int AchievementScore = 0;          ///< bonus points credited after a won match

  /// Adds `points` to seat `seq`; a seat past the end grows the list, so no points are lost.
  void AddScore(int seq, int points) {
    if (seq < 0) return;
    if (static_cast<std::size_t>(seq) >= AllPlayersScore.size())
      AllPlayersScore.resize(static_cast<std::size_t>(seq) + 1, 0);
    AllPlayersScore[static_cast<std::size_t>(seq)] += points;
  }

 protected:
  void Awake() override { ScoreBoardScript = this; }
};

}  // namespace game
