#pragma once
// A runner's flag in "FlagCapture": claimed at a collection point, shown on the character while
// carried, handed in at a submission point, or sent back to its point when the carrier is captured.
// The player's runner and the runner agents carry flags alike (both derive from this); what each
// shows or counts around it stays with the role.
#include "engine/core/handle.h"
#include "engine/core/object.h"

namespace game {

class IfFlagCollectionVisible;
class IfFlagSubmissionVisible;

struct FlagCarrier {
  engine::Handle<engine::Object> FlagObject;  ///< the flag shown on the character while carried
  bool CarryingFlag = false;
  engine::Handle<engine::Object> LastFlagCollPoint;  ///< collection point of the carried flag
  engine::Handle<IfFlagCollectionVisible> LastFlagCollPointScript;

  /// Takes the point's flag: false, and nothing changes, when the point has none to give (a runner
  /// arriving in the same step found it taken).
  bool CollectFlag(engine::Object& FlagCollectionPoint);
  /// Hands the carried flag in at the point.
  void SubmitFlag(IfFlagSubmissionVisible& FlagSubmitPointScript);
  /// Sends the carried flag back to its collection point, which stands again.
  void ReturnFlag();
};

}  // namespace game
