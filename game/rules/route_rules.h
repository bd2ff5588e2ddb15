#pragma once
// The patrol step the walking agents share (chasers, runners and the enemies of an enemy area):
// on reaching the current route point, take the next, round the route.

namespace game {

/// How near the current point a walker must be to take the next one, units.
inline constexpr float kRoutePointReached = 1.0f;

/// The route point to walk to after this frame: the next one (round a route of `total` points)
/// once no path is being computed and the walker is within `reachedWithin` of `current`; else
/// `current`. A route of no points keeps `current`.
inline int NextRoutePoint(int current, int total, bool pathPending, float remainingDistance,
                          float reachedWithin = kRoutePointReached) {
  if (total <= 0 || pathPending || remainingDistance >= reachedWithin) return current;
  return (current + 1) % total;
}

}  // namespace game
