#pragma once
// The colours that tell a player who is who and what a place on the ground is, in one place so they
// are chosen, and checked, against each other: every team apart from the others, the player's own
// colour worn by no team and far from every marker on the ground.
#include "engine/core/math.h"

namespace game::palette {

inline constexpr engine::Vec3 kChasers{0.85f, 0.22f, 0.2f};
inline constexpr engine::Vec3 kRunners{0.2f, 0.45f, 0.9f};
/// The player in every role: magenta, far from the chasers' red, the runners' blue and the floor.
inline constexpr engine::Vec3 kPlayer{0.95f, 0.22f, 0.78f};
/// The brutes of the enemy areas.
inline constexpr engine::Vec3 kBrutes{0.36f, 0.16f, 0.46f};
/// Where the brutes roam: a trodden patch in a glowing rim, a colour no one wears.
inline constexpr engine::Vec3 kBruteGround{0.5f, 0.36f, 0.42f};
inline constexpr engine::Vec3 kBruteGroundRim{0.1f, 0.72f, 0.7f};
/// Areas to secure and secured ones, flags and their submission points (alpha: drawn see-through).
inline constexpr engine::Vec4 kArea{0.6f, 0.3f, 0.9f, 0.55f};
inline constexpr engine::Vec4 kSecuredArea{0.3f, 0.9f, 0.4f, 0.55f};
inline constexpr engine::Vec3 kFlag{0.95f, 0.85f, 0.2f};
inline constexpr engine::Vec4 kSubmission{0.95f, 0.6f, 0.1f, 0.6f};
/// The field's floor, the ground everything above is seen on.
inline constexpr engine::Vec3 kFloor{0.45f, 0.66f, 0.34f};

/// How far apart two colours look: the distance in CIELAB (CIE76 ΔE) of two linear RGB colours;
/// about 2 is just noticeable, below 20 two markers are easily taken for one another.
float Difference(engine::Vec3 a, engine::Vec3 b);
/// A see-through colour as it shows over `under`.
engine::Vec3 Over(engine::Vec4 top, engine::Vec3 under);

}  // namespace game::palette
