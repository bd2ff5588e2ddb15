// Every boundary volume of every shipped map can be touched by a participant's body: an agent
// walking at any stretch of the field's edge meets the "Boundary" volume there.
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "engine/core/engine.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_system.h"
#include "engine/nav/nav_world.h"
#include "engine/physics/collider.h"
#include "engine/physics/colliders.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody.h"
#include "game/maps/map_parser.h"
#include "game/maps/nav_setup.h"
#include "game/scenes/level_builder.h"
#include "game/scenes/scenes.h"
#include "game/templates/templates.h"

namespace {

using engine::Vec3;

// Records the boundary volumes its body has touched.
class BoundaryProbe : public engine::Component {
 public:
  std::set<const engine::Object*> touched;

 protected:
  void OnTriggerEnter(engine::Collider& other) override {
    if (other.GetObject().CompareTag("Boundary")) touched.insert(&other.GetObject());
  }
};

// A body as the agent templates make it: kinematic trigger capsule on the body layer, a nav agent.
BoundaryProbe& Walker(engine::Scene& scene, Vec3 at) {
  engine::Object& o = scene.CreateObject("Walker");
  o.SetLayer(engine::kLayerBody);
  o.GetTransform().SetPosition(at);
  auto& rb = o.AddComponent<engine::Rigidbody>();
  rb.SetKinematic(true);
  rb.SetUseGravity(false);
  auto& body = o.AddComponent<engine::CapsuleCollider>();
  body.SetTrigger(true);
  body.SetRadius(game::kBodyRadius);
  body.SetHeight(game::kBodyHeight);
  body.SetCenter({0, game::kBodyHeight * 0.5f, 0});
  game::AddNavAgent(o)->SetSpeed(3.2f);
  return o.AddComponent<BoundaryProbe>();
}

class BoundaryReach : public ::testing::TestWithParam<int> {};

TEST_P(BoundaryReach, EveryEdgeVolumeIsTouchedByABodyWalkingIntoIt) {
  const int mapIndex = GetParam();
  game::MapParseResult parsed = game::LoadMapFile(game::MapFilePath(game::DefaultMapsDir(), mapIndex));
  ASSERT_TRUE(parsed) << parsed.error.ToString();
  const game::MapData& map = *parsed.map;

  engine::Engine engine;
  engine::PhysicsSystem::Install(engine);
  engine::NavSystem::Install(engine);
  engine::Scene& scene = engine.CreateLooseScene("map");
  game::LevelLayout level;
  scene.Instantiate([&](engine::Scene& s) { level = game::BuildLevel(s, map); });
  ASSERT_TRUE(level.navMesh) << level.navError;
  const engine::NavMesh& mesh = *level.navMesh;

  // A map walled all round has no open edge to fence.
  if (level.boundaries->GetTransform().ChildCount() == 0) return;

  // One walker, in turn at each boundary volume: placed a few units inside it and sent just past it
  // (the mesh point nearest to that is the edge right there), given 3 s. It tries the middle of the
  // volume first, then other points along it (a wall may stand behind part of a long edge).
  BoundaryProbe& probe = Walker(scene, {0, 0, 0});
  auto* agent = probe.GetObject().GetComponent<engine::NavAgent>();
  engine.Frame(0.02f);
  auto onFloor = [&](Vec3 p) {
    const auto s = mesh.SamplePosition(p, 0.3f);
    return s && glm::length(Vec3{s->x - p.x, 0, s->z - p.z}) < 0.05f;
  };
  int tried = 0, missed = 0;
  for (engine::Transform* t : level.boundaries->GetTransform().Children()) {
    const engine::Object& fence = t->GetObject();
    const Vec3 centre = t->Position(), size = t->LocalScale();
    const bool alongX = size.x > size.z;
    const Vec3 across = alongX ? Vec3{0, 0, 1} : Vec3{1, 0, 0};
    const Vec3 along = alongX ? Vec3{1, 0, 0} : Vec3{0, 0, 1};
    const float length = (alongX ? size.x : size.z) - game::kBoundaryThickness;
    bool touched = false, any = false;
    Vec3 at{0.0f};
    for (const float f : {0.0f, -0.25f, 0.25f, -0.4f, 0.4f}) {
      const Vec3 mid = Vec3{centre.x, 0, centre.z} + along * (f * length);
      Vec3 inward{0.0f};  // the walkable side: floor just inside, void for at least a cell outside
      for (const float side : {1.0f, -1.0f})
        if (mesh.SamplePosition(mid + across * (1.2f * side), 0.3f)) inward = across * side;
      if (inward == Vec3{0.0f}) continue;
      float runUp = 0;
      for (const float d : {3.0f, 2.0f, 1.5f})
        if (runUp == 0 && onFloor(mid + inward * d)) runUp = d;
      if (runUp == 0) continue;
      any = true;
      ASSERT_TRUE(agent->Warp(mid + inward * runUp));
      probe.touched.clear();
      engine.Frame(0.02f);
      agent->SetDestination(mid - inward * 0.6f);
      for (int i = 0; i < 150 && !probe.touched.count(&fence); ++i) engine.Frame(0.02f);
      at = probe.GetTransform().Position();
      if ((touched = probe.touched.count(&fence) > 0)) break;
    }
    if (!any) continue;
    ++tried;
    if (touched || ++missed > 5) continue;
    const Vec3 nearest = fence.GetComponent<engine::BoxCollider>()->ClosestPoint(at + Vec3{0, 1, 0});
    ADD_FAILURE() << "map " << mapIndex << ": boundary at (" << centre.x << ", " << centre.z
                  << ") never touched; the body stopped "
                  << glm::length(Vec3{nearest.x - at.x, 0, nearest.z - at.z}) - game::kBodyRadius
                  << " units short of it";
  }
  EXPECT_EQ(missed, 0) << "of " << tried << " boundary volumes";
  EXPECT_GT(tried, 0);
}

INSTANTIATE_TEST_SUITE_P(ShippedMaps, BoundaryReach, ::testing::Range(1, 11));

}  // namespace
