#pragma once
// A runner's goals in the flag and area modes, the same for the player's runner and the runner
// agents (both derive from this): in "FlagCapture" a flag claimed at a collection point, shown on
// the character while carried, handed in at a submission point or sent back to its point when the
// carrier is captured; in "AreaSecure" an area secured by running through it. What each role shows
// and counts for a flag handed in or an area secured stays with the role (FlagSecured, AreaSecured).
#include <string_view>

#include "engine/core/handle.h"
#include "engine/core/object.h"

namespace game {

class IfFlagCollectionVisible;
class IfFlagSubmissionVisible;

class RunnerGoals {
 public:
  virtual ~RunnerGoals() = default;

  engine::Handle<engine::Object> FlagObject;  ///< the flag shown on the character while carried
  bool CarryingFlag = false;
  engine::Handle<engine::Object> LastFlagCollPoint;  ///< collection point of the carried flag
  engine::Handle<IfFlagCollectionVisible> LastFlagCollPointScript;

  /// The runner's body entered `o` in mode `mode`: takes what it offers (RunnerDeedFor), a flag, a
  /// flag handed in or an area; nothing unless the runner is `free`.
  void TakeGoal(std::string_view mode, engine::Object& o, bool free);
  /// The body stays in `o`: a flag taken up while already standing on a submission point is handed
  /// in there.
  void StayOnGoal(std::string_view mode, engine::Object& o, bool free);
  /// Takes the point's flag: false, and nothing changes, when the point has none to give (a runner
  /// arriving in the same step found it taken).
  bool CollectFlag(engine::Object& FlagCollectionPoint);
  /// Hands the carried flag in at the point.
  void SubmitFlag(IfFlagSubmissionVisible& FlagSubmitPointScript);
  /// Sends the carried flag back to its collection point, which stands again.
  void ReturnFlag();

 protected:
  /// The role's part of each goal reached through TakeGoal.
  virtual void FlagCollected() {}
  virtual void FlagSecured(IfFlagSubmissionVisible& FlagSubmitPointScript) = 0;
  virtual void AreaSecured(engine::Object& area) = 0;
};

}  // namespace game
