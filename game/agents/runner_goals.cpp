/*
 * Turns a runner's contacts into goals: RunnerDeedFor picks the deed and the role's hooks complete
 * it. A flag is claimed here before FlagCollected runs, whereas a submission goes straight to
 * FlagSecured, so CarryingFlag stays set until SubmitFlag or ReturnFlag clears it.
 */
#include "game/agents/runner_goals.h"

#include "game/agents/visibility_markers.h"
#include "game/rules/runner_deed_rules.h"

namespace game {

void RunnerGoals::TakeGoal(std::string_view mode, engine::Object& o, bool free) {
  switch (RunnerDeedFor(mode, o.Tag(), CarryingFlag, free)) {
    case RunnerDeed::CollectFlag:
      if (CollectFlag(o)) FlagCollected();
      break;
    case RunnerDeed::SubmitFlag:
      if (IfFlagSubmissionVisible* point = o.GetComponent<IfFlagSubmissionVisible>()) FlagSecured(*point);
      break;
    case RunnerDeed::SecureArea:
      AreaSecured(o);
      break;
    case RunnerDeed::None:
      break;
  }
}

void RunnerGoals::StayOnGoal(std::string_view mode, engine::Object& o, bool free) {
  // The flag test comes first, so a runner without one skips the lookup.
  if (!CarryingFlag || RunnerDeedFor(mode, o.Tag(), CarryingFlag, free) != RunnerDeed::SubmitFlag) return;
  if (IfFlagSubmissionVisible* point = o.GetComponent<IfFlagSubmissionVisible>()) FlagSecured(*point);
}

bool RunnerGoals::CollectFlag(engine::Object& FlagCollectionPoint) {
  IfFlagCollectionVisible* marker = FlagCollectionPoint.GetComponent<IfFlagCollectionVisible>();
  // A successful claim already switches the point off, so the runner's own state changes only
  // after it.
  if (!marker || !marker->DoFlagCollection()) return false;
  LastFlagCollPoint = FlagCollectionPoint;
  LastFlagCollPointScript = marker;
  engine::SetActiveIfLive(FlagObject, true);
  CarryingFlag = true;
  return true;
}

void RunnerGoals::SubmitFlag(IfFlagSubmissionVisible& FlagSubmitPointScript) {
  FlagSubmitPointScript.DoFlagSubmission();
  engine::SetActiveIfLive(FlagObject, false);
  CarryingFlag = false;
}

void RunnerGoals::ReturnFlag() {
  // Taking the flag switched this object off, and DoFlagCollection refuses a point that is
  // inactive.
  engine::SetActiveIfLive(LastFlagCollPoint, true);
  if (IfFlagCollectionVisible* marker = LastFlagCollPointScript.Get()) marker->ReviveThisPointAgain();
  engine::SetActiveIfLive(FlagObject, false);
  CarryingFlag = false;
}

}  // namespace game
