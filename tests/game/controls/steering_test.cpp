// The three steering components driven through real input and physics: how far and which way the
// body moves in one physics step and how far it turns, for a table of inputs; the joystick clamp
// and the absence of a dead zone; the joystick graphics.
#include "game/controls/steering.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/core/engine.h"
#include "engine/input/input_system.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "game/controls/four_way_joy_stick2.h"
#include "game/controls/four_way_touch.h"
#include "game/controls/new_character1.h"

namespace {

using engine::Vec2;
using engine::Vec3;

constexpr Vec3 kCamAt{0, -500, 0};
constexpr Vec2 kPad{-6, -3};  // pad centre in the controls camera's view, world units from its axis
constexpr float kStep = 0.02f;

struct Yard {
  engine::Engine engine;
  engine::InputSystem& input = engine.AddSystem(std::make_unique<engine::InputSystem>());
  engine::Scene& scene = engine.CreateLooseScene("yard");
  engine::Camera* cam = nullptr;
  engine::BoxCollider* pad = nullptr;
  engine::Object* body = nullptr;
  engine::Rigidbody* rb = nullptr;
  engine::Object *base = nullptr, *thumb = nullptr;

  explicit Yard(float yawDegrees = 0) {
    engine::PhysicsSystem::Install(engine);
    engine::Object& c = scene.CreateObject("ControlsCamera");
    c.GetTransform().SetPosition(kCamAt);
    cam = &c.AddComponent<engine::Camera>();
    cam->SetOrthographic(5.0f);
    engine::Object& p = scene.CreateObject("PlayerMoveRot");
    p.GetTransform().SetPosition(World(kPad));
    pad = &p.AddComponent<engine::BoxCollider>();
    pad->SetSize({2, 2, 0.2f});
    base = &scene.CreateObject("Joystick");
    thumb = &scene.CreateObject("JoystickThumb", base);
    base->SetActive(false);
    body = &scene.CreateObject("Body");
    body->GetTransform().SetEulerAngles({0, yawDegrees, 0});
    rb = &body->AddComponent<engine::Rigidbody>();
    rb->SetKinematic(true);  // moved exactly where it is told
    body->AddComponent<engine::CapsuleCollider>().SetTrigger(true);
  }
  static Vec3 World(Vec2 view) { return kCamAt + Vec3{view, game::kJoystickDepth}; }
  Vec2 Screen(Vec2 view) const { return Vec2(cam->WorldToScreenPoint(World(view))); }
  void Touch(engine::TouchEventKind kind, int finger, Vec2 view) { input.Push({kind, finger, Screen(view)}); }
  void Frame() { engine.Frame(kStep); }

  game::FourWayTouch& AddTouch() {
    auto& t = body->AddComponent<game::FourWayTouch>();
    t.PlayerRB = rb;
    t.PlayerMoveRotColl = pad;
    t.ControlsCam = cam;
    t.JoystickMainObjGO = base;
    t.JoystickMainObjT = base;
    t.JoystickThumb = thumb;
    return t;
  }
  game::FourWayJoyStick2& AddPointer() {
    auto& j = body->AddComponent<game::FourWayJoyStick2>();
    j.PlayerRB = rb;
    j.ControlsCam = cam;
    j.JoystickMainObjGO = base;
    j.JoystickMainObjT = base;
    j.JoystickThumb = thumb;
    return j;
  }
};

using engine::TouchEventKind;

// A finger that goes down at `from` and, a frame later, moves by `drag` (controls camera units).
std::function<void(Yard&, int)> Drag(int finger, Vec2 from, Vec2 drag) {
  return [=](Yard& y, int frame) {
    if (frame == 0) y.Touch(TouchEventKind::Down, finger, from);
    if (frame == 1) y.Touch(TouchEventKind::Move, finger, from + drag);
  };
}
std::function<void(Yard&, int)> Keys(std::vector<engine::Key> keys) {
  return [=](Yard& y, int frame) {
    if (frame == 0)
      for (engine::Key k : keys) y.input.PushKey(k, true);
  };
}

TEST(Steering, OneStepOfEachComponentForATableOfInputs) {
  enum class Kind { Touch, TouchJoystickMode, TouchNoPad, Pointer, Axes };
  struct Case {
    const char* name;
    Kind kind;
    float yaw;  // starting facing, degrees about +y
    std::function<void(Yard&, int)> input;
    float forwardSpeed;  // units per second along the facing the body had before the step
    Vec3 slide;          // and in a fixed direction, units per second
    Vec3 turnTarget;     // direction turned towards
    float turnRate;      // factor per second (× step time); 0: the facing stays
  };
  const Vec3 forward{0, 0, 1}, east{1, 0, 0};
  const Case cases[] = {
      {"touch from the pad: forward at 3, turns towards the stick",
       Kind::Touch,
       0,
       Drag(3, kPad, {0.5f, 0}),
       3,
       {},
       east,
       3},
      {"touch: a full deflection is no faster",
       Kind::Touch,
       90,
       Drag(3, kPad, {0, -4}),
       3,
       {},
       {0, 0, -1},
       3},
      {"touch in joystick mode runs straight on",
       Kind::TouchJoystickMode,
       0,
       Drag(3, kPad, {0.5f, 0.5f}),
       3,
       {},
       {},
       0},
      {"touch beginning off the pad steers nothing",
       Kind::Touch,
       0,
       Drag(3, {4, 2}, {0.5f, 0}),
       0,
       {},
       {},
       0},
      {"no pad assigned: nothing", Kind::TouchNoPad, 0, Drag(3, kPad, {0.5f, 0}), 0, {}, {}, 0},
      {"pointer at full deflection slides at 3", Kind::Pointer, 90, Drag(0, {2, 1}, {0, 2}), 0,
       forward * 3.0f, forward, 3},
      {"pointer clamped to length 1",
       Kind::Pointer,
       0,
       Drag(0, {2, 1}, {-3, -4}),
       0,
       Vec3{-0.6f, 0, -0.8f} * 3.0f,
       {-0.6f, 0, -0.8f},
       3},
      {"pointer at half deflection slides at 1.5", Kind::Pointer, 0, Drag(0, {2, 1}, {0.5f, 0}), 0,
       east * 1.5f, east, 3},
      {"pointer: the tiniest deflection counts", Kind::Pointer, 0, Drag(0, {2, 1}, {0.02f, 0}), 0,
       east * 0.06f, east, 3},
      {"pointer on the base: no slide, turns to +z",
       Kind::Pointer,
       90,
       Drag(0, {2, 1}, {0, 0}),
       0,
       {},
       forward,
       3},
      {"pointer other than finger 0: nothing", Kind::Pointer, 0, Drag(1, {2, 1}, {0, 2}), 0, {}, {}, 0},
      {"axes idle: forward at 5, facing kept", Kind::Axes, 30, Keys({}), 5, {}, {}, 0},
      {"axes right: turns towards -x", Kind::Axes, 0, Keys({engine::Key::D}), 5, {}, -east, 5},
      {"axes up and left: towards (+x, -z)",
       Kind::Axes,
       0,
       Keys({engine::Key::Up, engine::Key::A}),
       5,
       {},
       {1, 0, -1},
       5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Yard y(c.yaw);
    switch (c.kind) {
      case Kind::Touch:
        y.AddTouch();
        break;
      case Kind::TouchJoystickMode:
        y.AddTouch().UsingJoyStick = true;
        break;
      case Kind::TouchNoPad:
        y.AddTouch().PlayerMoveRotColl = nullptr;
        break;
      case Kind::Pointer:
        y.AddPointer();
        break;
      case Kind::Axes:
        y.body->AddComponent<game::NewCharacter1>();
        break;
    }
    // Frame 0 the finger goes down, frame 1 it moves, frame 2 its steering is in place for the step
    // of frame 3.
    for (int f = 0; f < 3; ++f) {
      c.input(y, f);
      y.Frame();
    }
    const Vec3 p0 = y.body->GetTransform().Position();
    const engine::Quat r0 = y.body->GetTransform().Rotation();
    y.Frame();
    const Vec3 moved = y.body->GetTransform().Position() - p0;
    const Vec3 velocity = r0 * engine::kForward * c.forwardSpeed + c.slide;
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(moved[i], velocity[i] * kStep, 1e-5) << "axis " << i;
    const engine::Quat expected =
        c.turnRate > 0 ? game::TurnedTowards(r0, c.turnTarget, kStep * c.turnRate) : r0;
    const Vec3 facing = y.body->GetTransform().Forward(), want = expected * engine::kForward;
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(facing[i], want[i], 1e-4) << "facing axis " << i;
    if (c.turnRate > 0) {
      EXPECT_GT(glm::length(facing - r0 * engine::kForward), 1e-4) << "it did turn";
    }
  }
}

TEST(Steering, TurnFactorIsClampedAndTheZeroDirectionFacesPlusZ) {
  const engine::Quat east = engine::LookRotation({1, 0, 0});
  const Vec3 overshoot = game::TurnedTowards(east, {0, 0, -1}, 3.0f) * engine::kForward;
  EXPECT_NEAR(overshoot.z, -1.0f, 1e-5);  // arrives, never swings past
  const Vec3 home = game::TurnedTowards(east, {0, 0, 0}, 1.0f) * engine::kForward;
  EXPECT_NEAR(home.z, 1.0f, 1e-5);
  EXPECT_EQ(game::ClampLength1({0.3f, 0.4f, 0}), Vec3(0.3f, 0.4f, 0));  // no dead zone, no scaling
  EXPECT_NEAR(glm::length(game::ClampLength1({30, 40, 0})), 1.0f, 1e-6);
}

TEST(Steering, TouchJoystickShowsFollowsAndHides) {
  Yard y;
  game::FourWayTouch& t = y.AddTouch();
  y.Touch(TouchEventKind::Down, 2, kPad);
  y.Frame();
  EXPECT_EQ(t.FingerID, 2);
  EXPECT_TRUE(y.base->ActiveSelf());
  EXPECT_NEAR(glm::length(y.base->GetTransform().Position() - Yard::World(kPad)), 0.0f, 1e-3);
  y.Touch(TouchEventKind::Move, 2, kPad + Vec2{3, 4});
  y.Frame();
  y.Frame();
  // The thumb stops at length 1 from the base, at the joystick depth.
  const Vec3 thumb = y.thumb->GetTransform().Position() - Yard::World(kPad);
  EXPECT_NEAR(thumb.x, 0.6f, 1e-3);
  EXPECT_NEAR(thumb.y, 0.8f, 1e-3);
  EXPECT_NEAR(y.thumb->GetTransform().Position().z, game::kJoystickDepth, 1e-5);
  // Another finger lifting changes nothing; the steering finger's lifting hides the joystick.
  y.Touch(TouchEventKind::Down, 5, {4, 4});
  y.Frame();
  y.Touch(TouchEventKind::Up, 5, {4, 4});
  y.Frame();
  EXPECT_EQ(t.FingerID, 2);
  y.Touch(TouchEventKind::Up, 2, kPad);
  y.Frame();
  EXPECT_EQ(t.FingerID, -1);
  EXPECT_FALSE(y.base->ActiveSelf());
  const Vec3 still = y.body->GetTransform().Position();
  y.Frame();
  EXPECT_EQ(y.body->GetTransform().Position(), still);

  // A new steering touch that has not moved steers by the last one's finger point.
  const Vec3 lastB = t.pointB;
  y.Touch(TouchEventKind::Down, 1, kPad + Vec2{0.5f, 0.5f});
  y.Frame();
  EXPECT_EQ(t.FingerID, 1);
  EXPECT_EQ(t.pointB, lastB);
  y.Frame();
  EXPECT_NE(y.body->GetTransform().Position(), still);
}

TEST(Steering, PointerJoystickHidesOnEveryStepWithoutTheButton) {
  Yard y;
  game::FourWayJoyStick2& j = y.AddPointer();
  y.Touch(TouchEventKind::Down, 0, {1, 1});
  y.Frame();
  EXPECT_TRUE(j.touchStart);
  EXPECT_TRUE(y.base->ActiveSelf());
  y.Touch(TouchEventKind::Up, 0, {1, 1});
  y.Frame();
  EXPECT_FALSE(j.touchStart);
  y.Frame();
  EXPECT_FALSE(y.base->ActiveSelf());
  y.base->SetActive(true);  // shown by someone else: the next step hides it again
  y.Frame();
  EXPECT_FALSE(y.base->ActiveSelf());
}

}  // namespace
