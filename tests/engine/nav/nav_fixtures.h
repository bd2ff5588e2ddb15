#pragma once
// Small levels to bake: a walled room, a room with a pillar, two rooms joined by a door.
#include "engine/nav/nav_mesh.h"

namespace test {

/// A floor from (0, 0) to (w, d) at height 0 with walls 2 high and 0.5 thick around it.
inline engine::NavMeshGeometry WalledRoom(float w, float d) {
  engine::NavMeshGeometry g;
  g.AddFloor(0, 0, w, d, 0);
  g.AddBox({-0.5f, 0, -0.5f}, {w + 0.5f, 2, 0});
  g.AddBox({-0.5f, 0, d}, {w + 0.5f, 2, d + 0.5f});
  g.AddBox({-0.5f, 0, 0}, {0, 2, d});
  g.AddBox({w, 0, 0}, {w + 0.5f, 2, d});
  return g;
}

/// A 20 x 20 room with a 4 x 4 pillar in the middle (8..12 on both axes).
inline engine::NavMeshGeometry RoomWithPillar() {
  engine::NavMeshGeometry g = WalledRoom(20, 20);
  g.AddBox({8, 0, 8}, {12, 2, 12});
  return g;
}

/// Two 10 x 10 rooms side by side (x 0..10 and 10..20), joined by a 2-wide door at z 4..6.
inline engine::NavMeshGeometry TwoRoomsAndDoor() {
  engine::NavMeshGeometry g = WalledRoom(20, 10);
  g.AddBox({9.75f, 0, 0}, {10.25f, 2, 4});
  g.AddBox({9.75f, 0, 6}, {10.25f, 2, 10});
  return g;
}

}  // namespace test
