// Rigid bodies and queries through the engine frame: MovePosition, the push of a kinematic-turned-
// dynamic body and back, walls, ray casts across scenes, closest points.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/physics/colliders.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody.h"
#include "tests/common/recorder.h"
#include "tests/engine/physics/trigger_probe.h"

namespace {

using engine::Vec3;
using test::EventLog;
using test::TriggerProbe;

constexpr float kStep = 0.02f;

struct Arena {
  EventLog log;
  engine::Engine engine;
  engine::Scene& scene = engine.CreateLooseScene("arena");
  Arena() {
    engine::PhysicsSystem::Install(engine);
    engine::PhysicsWorld::Of(scene).SetGravity({0, 0, 0});
  }
  engine::Object& Box(const std::string& name, Vec3 at, Vec3 size, int layer = engine::kLayerLevel) {
    auto& o = scene.CreateObject(name);
    o.SetLayer(layer);
    o.GetTransform().SetPosition(at);
    o.AddComponent<engine::BoxCollider>().SetSize(size);
    return o;
  }
  // An agent-like body: kinematic rigid body, capsule trigger, rotation frozen.
  engine::Object& Agent(const std::string& name, Vec3 at) {
    auto& o = scene.CreateObject(name);
    o.SetLayer(engine::kLayerBody);
    o.GetTransform().SetPosition(at);
    o.AddComponent<TriggerProbe>(log, name);
    auto& rb = o.AddComponent<engine::Rigidbody>();
    rb.SetKinematic(true);
    rb.SetConstraints(engine::kFreezeRotation | engine::kFreezePositionY);
    auto& c = o.AddComponent<engine::CapsuleCollider>();
    c.SetRadius(0.4f);
    c.SetHeight(1.8f);
    c.SetTrigger(true);
    return o;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(kStep);
  }
};

TEST(Bodies, KinematicMovePositionLandsExactlyAtTheStepAndCarriesChildren) {
  Arena a;
  auto& agent = a.Agent("A", {0, 0, 0});
  auto& child = a.scene.CreateObject("child", &agent);
  child.GetTransform().SetLocalPosition({0, 0, 1});
  auto& rb = *agent.GetComponent<engine::Rigidbody>();
  a.Box("V", {1, 0, 0}, {1, 1, 1}).GetComponent<engine::Collider>()->SetTrigger(true);

  rb.MovePosition({1, 0, 0});
  rb.MoveRotation(engine::FromEuler({0, 90, 0}));
  EXPECT_EQ(agent.GetTransform().Position(), Vec3(0, 0, 0));  // applied at the step, not before
  a.Frames(1);
  EXPECT_EQ(agent.GetTransform().Position(), Vec3(1, 0, 0));
  const Vec3 c = child.GetTransform().Position();  // turned 90 degrees: local +Z now points along +X
  EXPECT_NEAR(c.x, 2, 1e-5f);
  EXPECT_NEAR(c.z, 0, 1e-5f);
  EXPECT_EQ(a.log, EventLog{"A.Enter(V)"});  // triggers see the move in the same step
  EXPECT_NEAR(rb.Velocity().x, 1 / kStep, 1e-2f);
  // A jump beyond the teleport distance places it: nothing is shoved on the way.
  rb.MovePosition({9, 0, 0});
  a.Frames(1);
  EXPECT_EQ(agent.GetTransform().Position(), Vec3(9, 0, 0));
  EXPECT_EQ(rb.Velocity(), Vec3(0));
}

TEST(Bodies, PushTurnsKinematicDynamicWallsStopItAndBackToKinematic) {
  Arena a;
  auto& agent = a.Agent("A", {0, 0, 0});
  auto& pusher = a.Box("Pusher", {-2, 0, 0}, {1, 2, 2}, engine::kLayerLevel);
  auto& pusherRb = pusher.AddComponent<engine::Rigidbody>();
  pusherRb.SetKinematic(true);
  a.Box("Wall", {4, 0, 0}, {1, 4, 4});
  auto& rb = *agent.GetComponent<engine::Rigidbody>();
  auto& body = *agent.GetComponent<engine::Collider>();

  auto sweep = [&](float from, float to, int steps) {
    for (int i = 1; i <= steps; ++i) {
      pusherRb.MovePosition({from + (to - from) * i / steps, 0, 0});
      a.Frames(1);
    }
  };
  // Kinematic and a trigger: the pusher passes through it.
  sweep(-2, 1, 50);
  EXPECT_EQ(agent.GetTransform().Position(), Vec3(0, 0, 0));
  sweep(1, -2, 10);

  // The push: solid and dynamic for a while.
  body.SetTrigger(false);
  rb.SetKinematic(false);
  sweep(-2, 1.5f, 30);  // a quick shove; the pusher stops 1.5 short of the wall
  sweep(1.5f, -2, 20);
  a.Frames(30);
  const Vec3 shoved = agent.GetTransform().Position();
  EXPECT_GT(shoved.x, 2.4f);          // beyond the pusher's reach: it flew on
  EXPECT_LT(shoved.x, 3.5f - 0.35f);  // but not into the wall (face at 3.5)
  EXPECT_NEAR(shoved.y, 0, 1e-4f);    // Y frozen

  // Back to kinematic: it stays where it was shoved and moves exactly again.
  body.SetTrigger(true);
  rb.SetKinematic(true);
  a.Frames(5);
  const Vec3 rest = agent.GetTransform().Position();
  EXPECT_NEAR(rest.x, shoved.x, 1e-3f);
  rb.MovePosition(rest + Vec3(0, 0, 1));
  a.Frames(1);
  EXPECT_EQ(agent.GetTransform().Position(), rest + Vec3(0, 0, 1));
}

TEST(Bodies, DynamicMovePositionIsStoppedByAWallWithoutRebound) {
  Arena a;
  auto& o = a.scene.CreateObject("P");
  o.SetLayer(engine::kLayerBody);
  auto& rb = o.AddComponent<engine::Rigidbody>();
  rb.SetConstraints(engine::kFreezeRotation);
  o.AddComponent<engine::SphereCollider>().SetRadius(0.5f);
  a.Box("Wall", {3, 0, 0}, {1, 4, 4});
  float lastX = 0;
  for (int i = 0; i < 100; ++i) {
    rb.MovePosition(rb.Position() + Vec3(4 * kStep, 0, 0));  // 4 units/s, like a player's steering
    a.Frames(1);
    const float x = o.GetTransform().Position().x;
    if (i < 20) {
      EXPECT_NEAR(x, 4 * kStep * (i + 1), 1e-3f) << i;  // free: exactly as asked
    }
    EXPECT_GE(x, lastX - 1e-3f) << i;  // never bounces back
    lastX = x;
  }
  EXPECT_NEAR(lastX, 2.0f, 0.05f);  // against the wall face (2.5) minus the radius
  EXPECT_NEAR(rb.Velocity().x, 0, 0.2f);
}

// A body driven into a wall at an angle slides along it while driven; once the drive stops it
// stands still, whatever the angle: the wall's share of the drive is not left over as a velocity.
TEST(Bodies, DynamicBodyDrivenIntoAWallStopsWhenTheDriveStops) {
  struct Case {
    const char* what;
    float degrees;  // heading from +x (into the wall) towards +z (along it)
    bool corner;    // a second wall across +z
  };
  const Case cases[] = {
      {"straight in", 0, false},   {"at 45 degrees", 45, false},  {"grazing", 80, false},
      {"into a corner", 45, true}, {"along the wall", 90, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Arena a;
    auto& o = a.scene.CreateObject("P");
    o.SetLayer(engine::kLayerBody);
    o.GetTransform().SetPosition({1.4f, 0, 0});
    auto& rb = o.AddComponent<engine::Rigidbody>();
    rb.SetUseGravity(false);
    rb.SetConstraints(engine::kFreezeRotation | engine::kFreezePositionY);
    auto& capsule = o.AddComponent<engine::CapsuleCollider>();
    capsule.SetRadius(0.5f);
    capsule.SetHeight(2);
    a.Box("Wall", {3, 0, 0}, {1, 4, 40});                     // face at x = 2.5
    if (c.corner) a.Box("Across", {0, 0, 1.5f}, {40, 4, 1});  // face at z = 1
    const float rad = glm::radians(c.degrees);
    const Vec3 heading{std::cos(rad), 0, std::sin(rad)};
    for (int i = 0; i < 50; ++i) {  // 1 s at 3 units/s, like the player's steering
      rb.MovePosition(rb.Position() + heading * (3 * kStep));
      a.Frames(1);
    }
    const Vec3 stopped = o.GetTransform().Position();
    a.Frames(50);
    EXPECT_LT(glm::length(rb.Velocity()), 0.1f) << rb.Velocity().x << " " << rb.Velocity().z;
    EXPECT_LT(glm::length(o.GetTransform().Position() - stopped), 0.05f);
    EXPECT_LT(o.GetTransform().Position().x, 2.0f + 0.05f);  // never through the wall
  }
}

TEST(Bodies, RaycastNearestMaskAndPersistentScene) {
  Arena a;
  a.Box("near", {0, 0, 5}, {1, 1, 1}, engine::kLayerLevel);
  a.Box("far", {0, 0, 9}, {1, 1, 1}, engine::kLayerDefault);
  auto& world = engine::PhysicsWorld::Of(a.scene);
  auto hit = world.Raycast({0, 0, 0}, {0, 0, 1}, 30);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->GetObject().Name(), "near");
  EXPECT_NEAR(hit->distance, 4.5f, 1e-3f);
  hit = world.Raycast({0, 0, 0}, {0, 0, 1}, 30, ~engine::LayerBit(engine::kLayerLevel));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->GetObject().Name(), "far");
  EXPECT_FALSE(world.Raycast({0, 0, 0}, {0, 0, 1}, 4));

  // Moved since the last step: a ray sees where it stands now.
  a.scene.Find("near")->GetTransform().SetPosition({0, 0, 2});
  EXPECT_NEAR(world.Raycast({0, 0, 0}, {0, 0, 1}, 30)->distance, 1.5f, 1e-3f);

  // A button that survives scene loads: still hit after its first scene is gone.
  a.engine.Scenes().Register(0, "menu", [](engine::Scene& s) {
    auto& button = s.CreateObject("button");
    button.GetTransform().SetPosition({0, 1, 3});
    button.AddComponent<engine::BoxCollider>();
    engine::DontDestroyOnLoad(button);
  });
  a.engine.Scenes().Register(1, "level", [](engine::Scene&) {});
  a.engine.Scenes().LoadScene("menu");
  a.Frames(1);
  a.engine.Scenes().LoadScene("level");
  a.Frames(2);
  hit = engine::Raycast({0, 1, 0}, {0, 0, 1}, 30);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->GetObject().Name(), "button");
}

TEST(Bodies, ClosestPointFollowsScaleRotationAndParents) {
  Arena a;
  auto& parent = a.scene.CreateObject("parent");
  parent.GetTransform().SetPosition({10, 0, 0});
  parent.GetTransform().SetLocalScale({2, 2, 2});
  auto& o = a.scene.CreateObject("box", &parent);
  auto& box = o.AddComponent<engine::BoxCollider>();  // 1 x 1 x 1, scaled to 2 x 2 x 2
  box.SetCenter({0, 0.5f, 0});                        // world centre (10, 1, 0)
  const Vec3 p = engine::ClosestPoint(box, {20, 1, 0});
  EXPECT_NEAR(p.x, 11, 1e-5f);
  EXPECT_NEAR(p.y, 1, 1e-5f);
  const Vec3 inside{10.5f, 1.25f, -0.5f};
  EXPECT_EQ(box.ClosestPoint(inside), inside);  // compared with == by callers
  box.SetEnabled(false);                        // still answers from its object's pose
  EXPECT_EQ(box.ClosestPoint(inside), inside);
}

}  // namespace

namespace {

TEST(Bodies, ASolidOnlyShapeStopsAtWallsWhileItsTriggerVolumeReportsContactsOnce) {
  Arena a;
  auto& player = a.scene.CreateObject("P");
  player.SetLayer(engine::kLayerBody);
  player.AddComponent<TriggerProbe>(a.log, "P");
  auto& rb = player.AddComponent<engine::Rigidbody>();
  rb.SetUseGravity(false);
  rb.SetConstraints(engine::kFreezeRotation | engine::kFreezePositionY);
  auto& solid = player.AddComponent<engine::CapsuleCollider>();
  solid.SetSolidOnly(true);
  auto& volume = player.AddComponent<engine::CapsuleCollider>();
  volume.SetTrigger(true);
  a.Box("Wall", {0, 0, 3}, {4, 4, 1});
  auto& pickup = a.Box("Coin", {0, 0, 1.5f}, {0.5f, 0.5f, 0.5f});
  pickup.GetComponent<engine::Collider>()->SetTrigger(true);
  auto& chaser = a.Agent("C", {0, 0, 1.5f});

  for (int i = 0; i < 100; ++i) {  // driven at 5 units a second towards the wall for 2 s
    rb.MovePosition(rb.Position() + Vec3(0, 0, 5 * kStep));
    a.Frames(1);
  }
  EXPECT_LT(player.GetTransform().Position().z, 2.5f - 0.5f + 0.05f);  // wall face at 2.5, radius 0.5
  // One Enter per thing touched, from the volume; the solid shape reports nothing.
  const EventLog enters = test::Only(a.log, "Enter");
  for (const char* e : {"P.Enter(Coin)", "P.Enter(C)", "C.Enter(P)"})
    EXPECT_EQ(std::count(enters.begin(), enters.end(), e), 1) << e;

  solid.SetSolidOnly(false);  // now it is paired with triggers too: a second report
  a.Frames(2);
  const EventLog again = test::Only(a.log, "C.Enter(P)");
  EXPECT_EQ(again.size(), 2u);
  (void)chaser;
}

}  // namespace

namespace {

TEST(Bodies, AnInterpolatedBodyIsShownBetweenItsLastTwoStepsAtAnyFrameRate) {
  struct Case {
    float frame;  // seconds per frame
  };
  for (const Case& c : {Case{1.0f / 60}, Case{1.0f / 120}, Case{0.02f}}) {
    SCOPED_TRACE(c.frame);
    Arena a;
    auto& o = a.scene.CreateObject("P");
    o.SetLayer(engine::kLayerBody);
    auto& rb = o.AddComponent<engine::Rigidbody>();
    rb.SetUseGravity(false);
    rb.SetInterpolate(true);
    o.AddComponent<engine::SphereCollider>();
    // Driven at 3 units a second along z, one MovePosition per physics step.
    struct Driver : engine::Component {
      engine::Rigidbody* rb = nullptr;
      void FixedUpdate() override {
        rb->MovePosition(rb->Position() + Vec3(0, 0, 3 * engine::Time::FixedDeltaTime()));
      }
    };
    o.AddComponent<Driver>().rb = &rb;
    float shown = 0, largestStep = 0, smallestStep = 1e9f;
    for (int i = 0; i < static_cast<int>(1.0f / c.frame); ++i) {
      a.engine.Frame(c.frame);
      const float z = o.GetTransform().Position().z;
      if (i > 10) {  // after the first two steps
        largestStep = std::max(largestStep, z - shown);
        smallestStep = std::min(smallestStep, z - shown);
      }
      shown = z;
      // What is shown trails the simulation by at most one step; the body reports the simulation.
      EXPECT_LE(z, rb.Position().z + 1e-5f);
      EXPECT_GE(z, rb.Position().z - 3 * 0.02f - 1e-4f);
    }
    // Every frame moves the figure by the same amount: no judder between steps.
    EXPECT_NEAR(largestStep, 3 * c.frame, 3e-3f);
    EXPECT_NEAR(smallestStep, 3 * c.frame, 3e-3f);
  }
}

// A body that stands still is shown exactly where it stands at every frame, whatever part of a step
// the frame ends in: a still screen must not wobble in the last bit (it would be drawn again).
TEST(Bodies, AnInterpolatedBodyAtRestIsShownExactlyAtRest) {
  Arena a;
  auto& o = a.scene.CreateObject("P");
  o.SetLayer(engine::kLayerBody);
  o.GetTransform().SetPosition({-27.182f, 0.4013f, 23.0007f});
  o.GetTransform().SetEulerAngles({0, 37.3f, 0});
  auto& rb = o.AddComponent<engine::Rigidbody>();
  rb.SetUseGravity(false);
  rb.SetInterpolate(true);
  o.AddComponent<engine::SphereCollider>();
  a.engine.Frame(0.02f);
  a.engine.Frame(0.02f);
  const Vec3 at = o.GetTransform().Position();
  const engine::Quat turned = o.GetTransform().Rotation();
  for (int i = 0; i < 60; ++i) {
    a.engine.Frame(i % 2 ? 1.0f / 30 : 1.0f / 71);  // frames ending at ever different fractions
    ASSERT_EQ(o.GetTransform().Position(), at) << "frame " << i;
    ASSERT_EQ(o.GetTransform().Rotation(), turned) << "frame " << i;
  }
}

TEST(Bodies, PlacingAnInterpolatedBodyIsNotInterpolatedAcross) {
  Arena a;
  auto& o = a.scene.CreateObject("P");
  o.SetLayer(engine::kLayerBody);
  auto& rb = o.AddComponent<engine::Rigidbody>();
  rb.SetUseGravity(false);
  rb.SetInterpolate(true);
  o.AddComponent<engine::SphereCollider>();
  rb.SetVelocity({1, 0, 0});
  for (int i = 0; i < 10; ++i) a.engine.Frame(1.0f / 120);
  o.GetTransform().SetPosition({50, 0, 0});  // placed by game code between steps
  for (int i = 0; i < 3; ++i) {
    a.engine.Frame(1.0f / 120);
    EXPECT_GE(o.GetTransform().Position().x, 50.0f);
    EXPECT_GE(rb.Position().x, 50.0f);
  }
}

}  // namespace
