#pragma once
// The patrol step the walking agents share (chasers, runners and the enemies of an enemy area):
// on reaching the current route point, take the next, round the route; and give up a point the
// walker has stopped getting nearer to.

namespace game {

/// How near the current point a walker must be to take the next one, units.
inline constexpr float kRoutePointReached = 1.0f;
/// A walker that has come no nearer its route point than this over kRouteStallSeconds of walking
/// has stalled (a jam in a narrow pass, a point the crowd cannot get closer to), units and seconds.
inline constexpr float kRouteStallProgress = 0.5f;
inline constexpr float kRouteStallSeconds = 2.0f;

/// The route point to walk to after this frame: the next one (round a route of `total` points)
/// once no path is being computed and the walker is within `reachedWithin` of `current`, or once
/// it has `stalled` on the way; else `current`. A route of no points keeps `current`.
inline int NextRoutePoint(int current, int total, bool pathPending, float remainingDistance,
                          float reachedWithin = kRoutePointReached, bool stalled = false) {
  if (total <= 0) return current;
  if (!stalled && (pathPending || remainingDistance >= reachedWithin)) return current;
  return (current + 1) % total;
}

/// Watches one walker's way to its route point, step by step. Without it a walker pressed against
/// others in a pass, or short of a point it cannot reach, would stand there for the rest of the
/// match.
class RouteStall {
 public:
  /// One loop step: the walker heads for route point `point`, `remaining` units away along its
  /// path, `seconds` after the last step; `walking` is false while it stands by choice (a rest, a
  /// speed of 0) or waits for a path. True once it has stalled; a new point, or standing, starts
  /// the watch again.
  bool Step(int point, float remaining, float seconds, bool walking) {
    if (!walking || point != point_) {
      point_ = walking ? point : -1;
      best_ = remaining;
      since_ = 0;
      return false;
    }
    if (remaining < best_ - kRouteStallProgress) {
      best_ = remaining;
      since_ = 0;
      return false;
    }
    since_ += seconds;
    return since_ >= kRouteStallSeconds;
  }

 private:
  int point_ = -1;
  float best_ = 0;
  float since_ = 0;
};

/// One patrol step of a walker, the same for chasers, runners and enemies: its stall watch takes
/// the step, then the point to walk to (NextRoutePoint). `patrolled`: the walker followed its route
/// over the step; `speed`, `pathPending` and `remaining` are its path-finding agent's readings.
inline int StepPatrol(RouteStall& stall, int current, int total, bool patrolled, float seconds, float speed,
                      bool pathPending, float remaining, float reachedWithin = kRoutePointReached) {
  const bool walking = patrolled && speed > 0 && !pathPending;
  const bool stalled = stall.Step(current, remaining, seconds, walking);
  return NextRoutePoint(current, total, pathPending, remaining, reachedWithin, stalled);
}

}  // namespace game
