#pragma once
// The deeds a runner's body takes from the volumes it enters in the flag and area modes, the same for
// the player's runner and the runner agents: in "FlagCapture" a flag is taken at a collection point
// and handed in at a submission point, in "AreaSecure" an area is secured by running through it.
#include <string_view>

namespace game {

enum class RunnerDeed { None, CollectFlag, SubmitFlag, SecureArea };

/// The deed that entering a volume tagged `tag` offers in mode `mode`: a runner carries one flag at
/// a time, and only a free runner takes any (not one captured, nor, as each role has it, one whose
/// release is still under way).
RunnerDeed RunnerDeedFor(std::string_view mode, std::string_view tag, bool carryingFlag, bool free);

}  // namespace game
