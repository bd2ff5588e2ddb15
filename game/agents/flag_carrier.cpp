/*
 * Moves a flag between its collection point, the runner and a submission point, keeping
 * CarryingFlag and the shown flag in step and remembering the point for a later return.
 */
#include "game/agents/flag_carrier.h"

#include "game/agents/visibility_markers.h"

namespace game {

bool FlagCarrier::CollectFlag(engine::Object& FlagCollectionPoint) {
  IfFlagCollectionVisible* marker = FlagCollectionPoint.GetComponent<IfFlagCollectionVisible>();
  if (!marker || !marker->DoFlagCollection()) return false;
  LastFlagCollPoint = FlagCollectionPoint;
  LastFlagCollPointScript = marker;
  engine::SetActiveIfLive(FlagObject, true);
  CarryingFlag = true;
  return true;
}

void FlagCarrier::SubmitFlag(IfFlagSubmissionVisible& FlagSubmitPointScript) {
  FlagSubmitPointScript.DoFlagSubmission();
  engine::SetActiveIfLive(FlagObject, false);
  CarryingFlag = false;
}

void FlagCarrier::ReturnFlag() {
  engine::SetActiveIfLive(LastFlagCollPoint, true);
  // Undoes what DoFlagCollection did to the marker: with DetectMe still false, the point would
  // refuse the next runner.
  if (IfFlagCollectionVisible* marker = LastFlagCollPointScript.Get()) marker->ReviveThisPointAgain();
  engine::SetActiveIfLive(FlagObject, false);
  CarryingFlag = false;
}

}  // namespace game
