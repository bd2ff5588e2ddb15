#pragma once
// The order trigger events go out in: a step's overlaps by pair (serialA, serialB), each pair once.
// Internal to engine/physics.
#include <vector>

#include "engine/physics/physics_space.h"

namespace engine::physics {

/// Sorts `overlaps` by (serialA, serialB) and drops repeats of a pair. A crowd standing close has
/// thousands of pairs a step: sorted by their digits in linear time, through `scratch` (kept by the
/// caller, so its room is reused).
void OrderOverlaps(std::vector<Overlap>& overlaps, std::vector<Overlap>& scratch);

}  // namespace engine::physics
