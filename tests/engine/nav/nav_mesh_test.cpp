// Baking navigation meshes: the report, bad input, snapping, paths around walls and through doors.
#include "engine/nav/nav_mesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <vector>

#include "tests/engine/nav/nav_fixtures.h"

namespace {

using engine::NavMesh;
using engine::NavMeshGeometry;
using engine::Vec3;

std::shared_ptr<const NavMesh> Bake(const NavMeshGeometry& g) {
  auto r = NavMesh::Build(g);
  EXPECT_TRUE(r.report.ok) << r.report.error;
  return r.mesh;
}

TEST(NavMesh, BuildReportsWhatItMade) {
  const auto r = NavMesh::Build(test::RoomWithPillar());
  ASSERT_TRUE(r.mesh) << r.report.error;
  EXPECT_TRUE(r.report.ok);
  EXPECT_TRUE(r.report.error.empty());
  EXPECT_GT(r.report.polygons, 4);
  EXPECT_EQ(r.report.polygons, r.mesh->PolygonCount());
  EXPECT_GT(r.report.vertices, 0);
  EXPECT_GT(r.report.dataBytes, 0);
  EXPECT_GT(r.report.gridWidth, 100);  // 21 units at 0.2
  EXPECT_GT(r.report.milliseconds, 0);
  // The walkable area keeps the agent radius off the walls.
  EXPECT_NEAR(r.mesh->BoundsMin().x, -0.5f, 0.01f);  // grid bounds include the walls
}

TEST(NavMesh, BadInputFailsWithAReason) {
  struct Case {
    const char* name;
    NavMeshGeometry geometry;
    engine::NavMeshSettings settings;
  };
  NavMeshGeometry badIndex = test::WalledRoom(5, 5);
  badIndex.indices[4] = 9999;
  NavMeshGeometry notFinite = test::WalledRoom(5, 5);
  notFinite.vertices[0].x = std::numeric_limits<float>::quiet_NaN();
  NavMeshGeometry flags = test::WalledRoom(5, 5);
  flags.walkable = {1};
  NavMeshGeometry ragged = test::WalledRoom(5, 5);
  ragged.indices.pop_back();
  NavMeshGeometry wallsOnly;
  wallsOnly.AddFloor(0, 0, 5, 5, 0);
  wallsOnly.AddBox({-1, 0, -1}, {6, 2, 6});  // covers the whole floor
  NavMeshGeometry tiny;
  tiny.AddFloor(0, 0, 0.5f, 0.5f, 0);  // smaller than the agent: eroded away
  engine::NavMeshSettings zeroCell;
  zeroCell.cellSize = 0;
  const Case cases[] = {
      {"empty", {}, {}},
      {"index out of range", badIndex, {}},
      {"NaN vertex", notFinite, {}},
      {"walkable flags of the wrong length", flags, {}},
      {"indices not in threes", ragged, {}},
      {"floor covered by a box", wallsOnly, {}},
      {"floor smaller than the agent", tiny, {}},
      {"zero cell size", test::WalledRoom(5, 5), zeroCell},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto r = NavMesh::Build(c.geometry, c.settings);
    EXPECT_FALSE(r.mesh);
    EXPECT_FALSE(r.report.ok);
    EXPECT_FALSE(r.report.error.empty());
  }
}

TEST(NavMesh, SamplePositionSnapsOutOfPillarsAndNeverOntoWallTops) {
  const auto mesh = Bake(test::RoomWithPillar());
  ASSERT_TRUE(mesh);
  const auto inPillar = mesh->SamplePosition({10, 0, 9}, 4);  // 1 inside the pillar's -z face
  ASSERT_TRUE(inPillar);
  EXPECT_LT(inPillar->z, 8.0f - 0.3f);  // out in front of the face, the agent radius off it
  EXPECT_NEAR(inPillar->y, 0, 0.2f);    // on the floor, not on the pillar's top
  const auto onTop = mesh->SamplePosition({10, 2, 10}, 1.5f);  // the pillar's top centre
  EXPECT_FALSE(onTop);
  EXPECT_FALSE(mesh->SamplePosition({50, 0, 50}, 4));
  const auto floor = mesh->SamplePosition({3, 0.5f, 3}, 1);
  ASSERT_TRUE(floor);
  EXPECT_NEAR(floor->x, 3, 1e-3f);
}

TEST(NavMesh, PathsGoAroundPillarsAndThroughDoors) {
  const auto room = Bake(test::RoomWithPillar());
  ASSERT_TRUE(room);
  const Vec3 a{10, 0, 3}, b{10, 0, 17};
  const float around = room->PathLength(a, b);
  EXPECT_GT(around, 14.5f);  // the straight line crosses the pillar
  EXPECT_LT(around, 20.0f);

  const auto doors = Bake(test::TwoRoomsAndDoor());
  ASSERT_TRUE(doors);
  const auto corners = doors->FindPath({3, 0, 1}, {17, 0, 1});
  ASSERT_GE(corners.size(), 3u);
  bool throughDoor = false;
  for (const Vec3& c : corners) throughDoor |= std::abs(c.x - 10) < 0.5f && c.z > 3.9f && c.z < 6.1f;
  EXPECT_TRUE(throughDoor);
  EXPECT_NEAR(corners.back().x, 17, 1e-2f);
}

TEST(NavMesh, UnreachableTargetLeadsToTheNearestReachablePoint) {
  NavMeshGeometry g = test::WalledRoom(20, 10);
  g.AddBox({9.75f, 0, 0}, {10.25f, 2, 10});  // no door
  const auto mesh = Bake(g);
  ASSERT_TRUE(mesh);
  const auto corners = mesh->FindPath({3, 0, 5}, {17, 0, 5});
  ASSERT_FALSE(corners.empty());
  EXPECT_LT(corners.back().x, 9.75f);
  EXPECT_GT(corners.back().x, 9.0f);
}

// The filling form reuses the caller's vector: whatever it held before is gone, and it agrees with
// the returning form and with PathLength, also where there is no path.
TEST(NavMesh, PathIntoAReusedVectorMatchesTheReturnedOne) {
  const auto doors = Bake(test::TwoRoomsAndDoor());
  ASSERT_TRUE(doors);
  struct Case {
    Vec3 from, to;
  };
  const Case cases[] = {{{3, 0, 1}, {17, 0, 1}}, {{3, 0, 1}, {4, 0, 2}}, {{3, 0, 1}, {300, 0, 1}}};
  std::vector<Vec3> reused(40, Vec3{-1, -1, -1});
  for (const Case& c : cases) {
    const std::vector<Vec3> fresh = doors->FindPath(c.from, c.to);
    doors->FindPath(c.from, c.to, reused);
    EXPECT_EQ(reused, fresh);
    float sum = 0;
    for (std::size_t i = 1; i < fresh.size(); ++i) sum += glm::length(fresh[i] - fresh[i - 1]);
    const float length = doors->PathLength(c.from, c.to);
    if (fresh.empty())
      EXPECT_TRUE(std::isinf(length));
    else
      EXPECT_FLOAT_EQ(length, sum);
  }
  EXPECT_TRUE(reused.empty());  // the last case lies off the mesh
}

}  // namespace
