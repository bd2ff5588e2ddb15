/*
 * Compares mode, tag and the runner's state as plain values and keeps no state of its own; any
 * combination not listed, an unknown mode included, gives None.
 */
#include "game/rules/runner_deed_rules.h"

#include "game/base/level_tables.h"

namespace game {

RunnerDeed RunnerDeedFor(std::string_view mode, std::string_view tag, bool carryingFlag, bool free) {
  if (!free) return RunnerDeed::None;
  if (mode == kFlagCapture) {
    if (tag == "CollectFlag" && !carryingFlag) return RunnerDeed::CollectFlag;
    if (tag == "SubmitFlag" && carryingFlag) return RunnerDeed::SubmitFlag;
  } else if (mode == kAreaSecure && tag == "Area") {
    return RunnerDeed::SecureArea;
  }
  return RunnerDeed::None;
}

}  // namespace game
