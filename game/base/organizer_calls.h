#pragma once
// The calls the folders below the match make on the level's organizer (match/level_organizer.h),
// so that the participants, the menus and the results board reach it without depending on it.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class Object;
}

namespace game {

class PlayerScript;

class OrganizerCalls : public engine::Component {
 public:
  /// The live organizer of the level (null once its scene is gone); the same object as
  /// LevelOrganizer::LevOrgScript.
  static inline engine::Handle<OrganizerCalls> Live;

  /// Adds to the runners still free and redraws the runners counter: -1 on a capture or
  /// conversion, +1 on a release, 0 to redraw.
  virtual void RunnersCounter(int AddOrSubtract) = 0;
  /// Adds to the mode's counter (and lowers the objects still to secure by as much); 0 to redraw.
  virtual void DisplayCounter(int AddOrSubtract) = 0;
  /// The player runner caught in "NormalRunner": the next check ends the match.
  virtual void PlayerCaught() = 0;
  /// Freezes (true) or resumes (false) the match.
  virtual void SetGameStatus(bool PauseTheGame) = 0;
  /// "setup", "countdown", "running", "paused", "won" or "lost"; null once decided with the player
  /// on neither side.
  virtual const char* MatchPhase() const = 0;
  /// The campaign level this match plays (the stored one, or one a map opened from the levels list plays).
  virtual int PlayedLevel() const = 0;
  /// The spawned player character and its script (null before spawning).
  virtual engine::Object* SpawnedPlayer() const = 0;
  virtual PlayerScript* SpawnedPlayerScript() const = 0;
  /// Every participant's seat (-1 while spawning) and the names by sequence number.
  virtual int Participants() const = 0;
  virtual const std::vector<std::string>& ParticipantNames() const = 0;
};

}  // namespace game
