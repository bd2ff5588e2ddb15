// The containment test: inside, on the surface and outside of boxes, spheres and capsules, moved
// and turned; no collider at all.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/engine.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics_system.h"
#include "game/controls/left_right_test.h"

namespace {

using engine::Vec3;

TEST(LeftRightTest, InsideOnTheSurfaceAndOutside) {
  enum class Shape { Box, Sphere, Capsule, None };
  struct Case {
    const char* name;
    Shape shape;
    Vec3 at;  // the tested object's position
    bool inside;
  };
  // The target: centred at (5, 0, 0); box 2 x 2 x 2, sphere radius 1, capsule radius 0.5 height 3.
  const Case cases[] = {
      {"box centre", Shape::Box, {5, 0, 0}, true},
      {"box inside", Shape::Box, {5.5f, -0.5f, 0.9f}, true},
      {"box face", Shape::Box, {6, 0, 0}, true},
      {"box corner", Shape::Box, {4, 1, -1}, true},
      {"just past a box face", Shape::Box, {6.01f, 0, 0}, false},
      {"far from the box", Shape::Box, {0, 0, 0}, false},
      {"sphere inside", Shape::Sphere, {5.5f, 0.5f, 0}, true},
      {"sphere surface", Shape::Sphere, {6, 0, 0}, true},
      {"past the sphere", Shape::Sphere, {5.8f, 0.8f, 0}, false},
      {"capsule end cap", Shape::Capsule, {5, 1.4f, 0}, true},
      {"beside the capsule", Shape::Capsule, {5.6f, 0, 0}, false},
      {"no collider", Shape::None, {5, 0, 0}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Engine engine;
    engine::PhysicsSystem::Install(engine);
    engine::Scene& scene = engine.CreateLooseScene("s");
    engine::Object& target = scene.CreateObject("Target");
    target.GetTransform().SetPosition({5, 0, 0});
    // Stays null for Shape::None, which is how that row hands the component no collider and
    // expects false.
    engine::Collider* coll = nullptr;
    switch (c.shape) {
      case Shape::Box:
        coll = &target.AddComponent<engine::BoxCollider>();
        static_cast<engine::BoxCollider*>(coll)->SetSize({2, 2, 2});
        break;
      case Shape::Sphere:
        coll = &target.AddComponent<engine::SphereCollider>();
        static_cast<engine::SphereCollider*>(coll)->SetRadius(1);
        break;
      case Shape::Capsule: {
        auto& capsule = target.AddComponent<engine::CapsuleCollider>();
        capsule.SetRadius(0.5f);
        capsule.SetHeight(3);
        coll = &capsule;
        break;
      }
      case Shape::None:
        break;
    }
    engine::Object& probe = scene.CreateObject("Probe");
    probe.GetTransform().SetPosition(c.at);
    auto& test = probe.AddComponent<game::LeftRightTest>();
    test.TargetColl = coll;
    test.ObjectIsInside = !c.inside;  // so a frame that did nothing shows
    engine.Frame(0.02f);
    EXPECT_EQ(test.ObjectIsInside, c.inside);
  }
}

// One component is read over several frames, so the answer has to be worked out anew each time and
// not kept from the first.
TEST(LeftRightTest, FollowsTheObjectAndATurnedTargetEachFrame) {
  engine::Engine engine;
  engine::PhysicsSystem::Install(engine);
  engine::Scene& scene = engine.CreateLooseScene("s");
  engine::Object& target = scene.CreateObject("Target");
  target.GetTransform().SetEulerAngles({0, 45, 0});
  target.AddComponent<engine::BoxCollider>().SetSize({2, 2, 2});
  engine::Object& probe = scene.CreateObject("Probe");
  probe.GetTransform().SetPosition({0.9f, 0, 0.9f});  // inside the box were it not turned
  auto& test = probe.AddComponent<game::LeftRightTest>();
  test.TargetColl = target.GetComponent<engine::Collider>();
  engine.Frame(0.02f);
  EXPECT_FALSE(test.ObjectIsInside) << "turned 45 degrees, its face crosses the diagonal at (0.71, 0, 0.71)";
  // This point is 0.85 from the centre along the diagonal, short of the turned face at 1, whereas
  // the first was 1.27 out.
  probe.GetTransform().SetPosition({0.6f, 0, 0.6f});
  engine.Frame(0.02f);
  EXPECT_TRUE(test.ObjectIsInside);
  // The flag is true at this point, so the false below proves that losing the target clears it.
  // The object is gone only at the end of the first frame, and the second is the one that runs
  // without it.
  engine::Destroy(target);
  engine.Frame(0.02f);
  engine.Frame(0.02f);
  EXPECT_FALSE(test.ObjectIsInside) << "the target gone";
}

}  // namespace
