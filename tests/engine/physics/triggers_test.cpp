// Trigger events through the engine frame: enter / stay / exit across moves, disabling,
// deactivation, destruction, re-enabling and spawning inside; delivery order and skipping.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/core/engine.h"
#include "engine/physics/colliders.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "tests/engine/physics/trigger_probe.h"

namespace {

using engine::Vec3;
using test::EventLog;
using test::TriggerProbe;

// Members are set up in order: the scene comes from the engine, so it must stay below it, and
// physics is installed in the constructor body, before a test can add objects.
struct Field {
  EventLog log;  // before the engine: teardown may still log
  engine::Engine engine;
  engine::Scene& scene = engine.CreateLooseScene("field");
  Field() { engine::PhysicsSystem::Install(engine); }

  /// A level volume: a static 2 x 2 x 2 trigger box.
  engine::Object& Volume(const std::string& name, Vec3 at) {
    // No Rigidbody is added, which is what makes the volume static. SetSize takes full lengths, so
    // the box reaches 1 unit each way from its position.
    auto& o = scene.CreateObject(name);
    o.SetLayer(engine::kLayerLevel);
    o.GetTransform().SetPosition(at);
    o.AddComponent<TriggerProbe>(log, name);
    auto& box = o.AddComponent<engine::BoxCollider>();
    box.SetSize({2, 2, 2});
    box.SetTrigger(true);
    return o;
  }
  /// A character body: a kinematic rigid body with a capsule trigger.
  engine::Object& Body(const std::string& name, Vec3 at) {
    auto& o = scene.CreateObject(name);
    o.SetLayer(engine::kLayerBody);
    o.GetTransform().SetPosition(at);
    o.AddComponent<TriggerProbe>(log, name);
    // The rigid body makes this a moving participant, so it can meet static volumes and other
    // bodies. It is kinematic, so the tests place it through its transform and gravity doesn't
    // move it.
    o.AddComponent<engine::Rigidbody>().SetKinematic(true);
    auto& c = o.AddComponent<engine::CapsuleCollider>();
    c.SetRadius(0.4f);
    c.SetHeight(1.8f);
    c.SetTrigger(true);
    return o;
  }
  // Dereferences the result directly, so the name must exist in the scene. Tests also use it to
  // switch inactive objects back on, so the lookup has to find those too.
  engine::Object& Get(const std::string& name) { return *scene.Find(name); }
  // The log is emptied before the frame, so anything logged while an action runs is lost and the
  // returned copy holds one step's events. A longer frame time could run several fixed steps and
  // mix their events.
  EventLog Step() {
    log.clear();
    engine.Frame(0.02f);  // exactly one fixed step
    return log;
  }
};

// The action is run first, then one step; expect is that step's whole log in order, so an extra
// event fails as surely as a missing one.
struct Action {
  const char* what;
  std::function<void(Field&)> act;
  EventLog expect;
};
// All steps of a case share one Field and build on each other, while setup doesn't step, so
// contacts it creates are first reported in the first action's step.
struct Case {
  const char* name;
  std::function<void(Field&)> setup;
  std::vector<Action> steps;
};

// With the volume reaching x = 1 and the body's radius 0.4, a body at 0.5 is well inside, and one
// at 5 starts at 4.6, far from touching.
const Vec3 kInside{0.5f, 0, 0}, kOutside{5, 0, 0};
auto Nothing = [](Field&) {};
// Returns a function rather than moving at once, because the tables are built before there is a
// Field; the object is looked up when the action runs.
auto MoveB(Vec3 to) {
  return [to](Field& f) { f.Get("B").GetTransform().SetPosition(to); };
}
// The name is captured as a pointer, so pass a string literal. Asking for the base Collider finds
// the box of a volume and the capsule of a body alike.
auto SetColliderEnabled(const char* name, bool on) {
  return [=](Field& f) { f.Get(name).GetComponent<engine::Collider>()->SetEnabled(on); };
}
auto SetActive(const char* name, bool on) {
  return [=](Field& f) { f.Get(name).SetActive(on); };
}
// The volume hears first in each of these because it is created before the body.
const EventLog kEnter{"V.Enter(B)", "B.Enter(V)"}, kStay{"V.Stay(B)", "B.Stay(V)"},
    kExit{"V.Exit(B)", "B.Exit(V)"};

TEST(Triggers, SequencesAsTable) {
  auto volumeThenBodyOutside = [](Field& f) {
    f.Volume("V", {0, 0, 0});
    f.Body("B", kOutside);
  };
  // The bodies overlap from the start, so cases using this begin with a step that only collects
  // the Enter.
  auto bodyInside = [](Field& f) {
    f.Volume("V", {0, 0, 0});
    f.Body("B", kInside);
  };
  const Case cases[] = {
      {"walk in, stay, walk out",
       volumeThenBodyOutside,
       {{"apart", Nothing, {}},
        {"in", MoveB(kInside), kEnter},
        {"still in", Nothing, kStay},
        {"out", MoveB(kOutside), kExit},
        {"apart again", Nothing, {}}}},
      {"spawned inside",
       [](Field& f) {
         // The body is left to the first action, so that it appears in a running scene already
         // overlapping the volume.
         f.Volume("V", {0, 0, 0});
       },
       {{"spawn", [](Field& f) { f.Body("B", kInside); }, kEnter}, {"", Nothing, kStay}}},
      {"volume collider disabled and re-enabled",
       bodyInside,
       {{"in", Nothing, kEnter},
        {"disable", SetColliderEnabled("V", false), kExit},  // its object is active: both are told
        {"disabled", Nothing, {}},
        {"enable", SetColliderEnabled("V", true), kEnter}}},
      {"pick-up deactivated and reactivated",
       bodyInside,
       {{"in", Nothing, kEnter},
        {"deactivate", SetActive("V", false), {"B.Exit(V)"}},  // an inactive object hears nothing
        {"inactive", Nothing, {}},
        {"reactivate", SetActive("V", true), kEnter}}},
      {"body deactivated",
       bodyInside,
       {{"in", Nothing, kEnter}, {"deactivate", SetActive("B", false), {"V.Exit(B)"}}, {"", Nothing, {}}}},
      {"disabled and re-enabled between two steps",
       bodyInside,
       {{"in", Nothing, kEnter},
        {"toggle",
         [](Field& f) {
           // Both switches happen before the step, so no step ever sees the collider disabled. The
           // contact must still end and begin again rather than carry on as a Stay.
           SetColliderEnabled("V", false)(f);
           SetColliderEnabled("V", true)(f);
         },
         {"V.Exit(B)", "B.Exit(V)", "V.Enter(B)", "B.Enter(V)"}}}},
      {"volume destroyed while inside",
       bodyInside,
       {{"in", Nothing, kEnter},
        {"destroy", [](Field& f) { engine::Destroy(f.Get("V")); }, {}},  // no Exit on either side
        {"gone", Nothing, {}}}},
      {"collider component destroyed while inside",
       bodyInside,
       {{"in", Nothing, kEnter},
        {"destroy", [](Field& f) { engine::Destroy(*f.Get("B").GetComponent<engine::Collider>()); }, {}},
        {"gone", Nothing, {}}}},
      {"trigger flag cleared on one side keeps the contact",
       bodyInside,
       {{"in", Nothing, kEnter},
        {"solid body", [](Field& f) { f.Get("B").GetComponent<engine::Collider>()->SetTrigger(false); },
         kStay}}},
      {"layer change out of the matrix ends the contact",
       bodyInside,
       {{"in", Nothing, kEnter},
        {"to Detection", [](Field& f) { f.Get("B").SetLayer(engine::kLayerDetection); }, kExit},
        {"back to Body", [](Field& f) { f.Get("B").SetLayer(engine::kLayerBody); }, kEnter}}},
  };
  // A new Field for each case keeps contacts and pending exits from reaching the next one.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Field f;
    c.setup(f);
    for (const Action& a : c.steps) {
      SCOPED_TRACE(a.what);
      a.act(f);
      EXPECT_EQ(f.Step(), a.expect);
    }
  }
}

TEST(Triggers, PickUpSwitchedOffByTheFirstTakerIsNotDeliveredToTheSecond) {
  Field f;
  auto& v = f.Volume("V", {0, 0, 0});
  f.Body("B1", {0.7f, 0, 0});
  f.Body("B2", {-0.7f, 0, 0});
  // The bodies reach from 0.3 to 1.1 and from -1.1 to -0.3, so both touch V but not each other,
  // and V's pairs are the only ones.
  for (const char* name : {"B1", "B2"})
    f.Get(name).GetComponent<TriggerProbe>()->onEnter = [&](TriggerProbe&, engine::Collider& other) {
      if (&other.GetObject() == &v) v.SetActive(false);
    };
  // Pairs in creation order (V-B1, V-B1's mirror, V-B2...): B1 switches V off, so V-B2 is dropped.
  EXPECT_EQ(f.Step(), (EventLog{"V.Enter(B1)", "B1.Enter(V)"}));
  EXPECT_EQ(f.Step(), (EventLog{"B1.Exit(V)"}));  // B2 was never told, so it gets no Exit either
  // The handlers are still in place, so B1 takes V again, switches it off again, and B2 misses out
  // as before.
  v.SetActive(true);
  EXPECT_EQ(f.Step(), (EventLog{"V.Enter(B1)", "B1.Enter(V)"}));
}

TEST(Triggers, VolumeThatSwitchesItselfOffStillTellsTheToucher) {
  Field f;
  auto& v = f.Volume("V", {0, 0, 0});
  f.Body("B", kInside);
  // V's handler runs before B's turn, so V is already inactive when B is to be told. A pair whose
  // delivery has begun is finished; compare the test above, where the pair still waiting is
  // dropped.
  v.GetComponent<TriggerProbe>()->onEnter = [&](TriggerProbe&, engine::Collider&) { v.SetActive(false); };
  EXPECT_EQ(f.Step(), kEnter);  // an area secured by a touch: the runner still scores it
  EXPECT_EQ(f.Step(), (EventLog{"B.Exit(V)"}));
}

TEST(Triggers, DestroyedFromAHandlerStopsFurtherEvents) {
  Field f;
  auto& v = f.Volume("V", {0, 0, 0});
  f.Body("B", kInside);
  // C is 0.7 from B, less than the two radii of 0.4 together, so these two meet each other as well
  // as V.
  f.Body("C", {-0.2f, 0, 0});
  // The handler runs again for B's contact with C, after V is gone. The handle tests false by
  // then, where a plain reference would dangle.
  engine::Handle<engine::Object> hv(v);
  f.Get("B").GetComponent<TriggerProbe>()->onStay = [hv](TriggerProbe&, engine::Collider&) {
    if (hv) engine::Destroy(*hv);
  };
  EXPECT_EQ(f.Step(),
            (EventLog{"V.Enter(B)", "B.Enter(V)", "V.Enter(C)", "C.Enter(V)", "B.Enter(C)", "C.Enter(B)"}));
  // B's Stay destroys V: V-C's Stay is dropped, B-C goes on.
  EXPECT_EQ(f.Step(), (EventLog{"V.Stay(B)", "B.Stay(V)", "B.Stay(C)", "C.Stay(B)"}));
  // V was destroyed, not switched off, so neither B nor C gets an Exit from it.
  EXPECT_EQ(f.Step(), (EventLog{"B.Stay(C)", "C.Stay(B)"}));
}

TEST(Triggers, ChildVolumeEventsReachTheRigidBodyObjectAndTagsAreReadAtEventTime) {
  Field f;
  auto child = [&](const std::string& parent, const std::string& name) -> engine::Object& {
    auto& d = f.scene.CreateObject(name, &f.Get(parent));
    d.SetLayer(engine::kLayerDetection);
    d.AddComponent<TriggerProbe>(f.log, name).withTag = true;
    auto& box = d.AddComponent<engine::BoxCollider>();
    // The boxes reach 2 units each way: DA up to x = 2 and DB from x = 1, while the bodies 3 units
    // apart need to be within 0.8 to touch.
    box.SetSize({4, 1, 4});
    box.SetTrigger(true);
    return d;
  };
  f.Body("A", {0, 0, 0});
  f.Body("B", {3, 0, 0});  // bodies apart, detection boxes overlapping
  child("A", "DA").SetTag("ChaserDetected");
  child("B", "DB").SetTag("RunnerDetected");
  f.Get("A").GetComponent<TriggerProbe>()->withTag = true;
  f.Get("B").GetComponent<TriggerProbe>()->withTag = true;
  // Each detection box hears first and its parent body straight after, before the other side is
  // told.
  EXPECT_EQ(f.Step(), (EventLog{"DA.Enter(DB:RunnerDetected)", "A.Enter(DB:RunnerDetected)",
                                "DB.Enter(DA:ChaserDetected)", "B.Enter(DA:ChaserDetected)"}));
  // Only the tag changes, so the contact goes on as a Stay, and the listeners must read the new
  // tag from the object instead of one kept since the Enter.
  f.Get("DB").SetTag("CaptureDetected");
  EXPECT_EQ(f.Step(), (EventLog{"DA.Stay(DB:CaptureDetected)", "A.Stay(DB:CaptureDetected)",
                                "DB.Stay(DA:ChaserDetected)", "B.Stay(DA:ChaserDetected)"}));
  f.Get("DB").SetActive(false);  // the detection box goes: its body still hears the Exit
  EXPECT_EQ(f.Step(), (EventLog{"DA.Exit(DB:CaptureDetected)", "A.Exit(DB:CaptureDetected)",
                                "B.Exit(DA:ChaserDetected)"}));
  // A body never meets its own detection box, nor a detection box a body (layers).
  f.Get("B").GetTransform().SetPosition({0.5f, 0, 0});
  // B now stands 0.5 from A, so the bodies touch too. DB comes back as a new contact and gives
  // Enter, although DA never went away.
  f.Get("DB").SetActive(true);
  EXPECT_EQ(f.Step(), (EventLog{"A.Enter(B:Untagged)", "B.Enter(A:Untagged)", "DA.Enter(DB:CaptureDetected)",
                                "A.Enter(DB:CaptureDetected)", "DB.Enter(DA:ChaserDetected)",
                                "B.Enter(DA:ChaserDetected)"}));
}

TEST(Triggers, ColliderFollowsAMovingParent) {
  Field f;
  f.Volume("V", {10, 0, 0});
  auto& holder = f.scene.CreateObject("holder");
  auto& b = f.Body("B", {0, 0, 0});
  b.GetTransform().SetParent(&holder.GetTransform());
  EXPECT_EQ(f.Step(), EventLog{});
  // Only the holder moves; B's own local position is untouched. Its world position becomes 9.5,
  // half a unit from V's centre, as kInside is in the other tests.
  holder.GetTransform().SetPosition({9.5f, 0, 0});
  EXPECT_EQ(f.Step(), kEnter);
}

TEST(Triggers, ConfiguredMatrixReachesEveryWorld) {
  Field f;
  f.Volume("V", {0, 0, 0});
  f.Body("B", kInside);
  EXPECT_EQ(f.Step(), kEnter);
  engine::CollisionMatrix m = engine::CollisionMatrix::Defaults();
  m.SetCollides(engine::kLayerBody, engine::kLayerLevel, false);
  // Setting the matrix on the system must change worlds that exist already, ending their contacts
  // at the next step, and also be what the scene created below starts with.
  f.engine.FindSystem<engine::PhysicsSystem>()->SetCollisionMatrix(m);
  EXPECT_EQ(f.Step(), kExit);
  engine::Scene& other = f.engine.CreateLooseScene("other");
  EXPECT_FALSE(
      engine::PhysicsWorld::Of(other).GetCollisionMatrix().Collides(engine::kLayerBody, engine::kLayerLevel));
  engine::PhysicsWorld::Of(f.scene).SetCollisionMatrix(
      engine::CollisionMatrix::Defaults());  // one world differs
  // The world's own matrix lets the layers meet again, so the standing overlap comes back as an
  // Enter without either object moving.
  EXPECT_EQ(f.Step(), kEnter);
}

TEST(Triggers, SameRunSameOrder) {
  // Builds a whole new engine per run, so nothing carries over; objects may land at other
  // addresses the second time, and the event order must not depend on that.
  auto run = [] {
    Field f;
    for (int i = 0; i < 6; ++i) f.Volume("V" + std::to_string(i), {i * 3.0f, 0, 0});
    for (int i = 0; i < 8; ++i) f.Body("B" + std::to_string(i), {0, 0, i * 0.7f});
    EventLog all;
    for (int step = 0; step < 120; ++step) {
      for (int i = 0; i < 8; ++i) {
        auto& t = f.Get("B" + std::to_string(i)).GetTransform();
        // Each body has its own speed, from 0.1 to 0.31 a step, and wraps at 18, so overtaking and
        // jumps back to the start keep making and breaking contacts.
        t.SetPosition({std::fmod(step * (0.1f + 0.03f * i), 18.0f), 0, i * 0.7f});
      }
      EventLog log = f.Step();
      all.insert(all.end(), log.begin(), log.end());
    }
    return all;
  };
  const EventLog first = run();
  // Two empty logs would be equal as well, so this makes sure there is an order to compare.
  EXPECT_GT(first.size(), 200u);
  EXPECT_EQ(run(), first);
}

}  // namespace

TEST(Triggers, ReenteredContactsComeAsExitAndEnterToTheAskerOnceAndItsRigidBodyObjectToo) {
  Field f;
  f.Volume("V", {0, 0, 0});
  f.Volume("W", {3, 0, 0});
  auto& b = f.Body("B", kInside);
  // D sits at B's place and covers x from 0 to 1. DE, 11 wide around x = 6, starts at 0.5, so the
  // two detection boxes overlap while the bodies B and E stay far apart.
  auto& d = f.scene.CreateObject("D", &b);  // a detection box on a child: its events reach B too
  d.SetLayer(engine::kLayerDetection);
  d.AddComponent<TriggerProbe>(f.log, "D");
  auto& box = d.AddComponent<engine::BoxCollider>();
  box.SetSize({1, 1, 1});
  box.SetTrigger(true);
  auto& e = f.Body("E", {6, 0, 0});
  auto& de = f.scene.CreateObject("DE", &e);
  de.SetLayer(engine::kLayerDetection);
  de.AddComponent<TriggerProbe>(f.log, "DE");
  auto& boxE = de.AddComponent<engine::BoxCollider>();
  boxE.SetSize({11, 1, 1});
  boxE.SetTrigger(true);
  // This step only uses up the Enter events; the next one gives the steady state the later logs
  // are compared with.
  f.Step();
  const EventLog stays = f.Step();
  EXPECT_EQ(stays,
            (EventLog{"V.Stay(B)", "B.Stay(V)", "D.Stay(DE)", "B.Stay(DE)", "DE.Stay(D)", "E.Stay(D)"}));

  auto& physics = engine::PhysicsWorld::Of(f.scene);
  // Only B asks, so only B's lines turn from Stay into Exit and Enter, including those it hears
  // through its child D. The others in the same contacts go on with Stay.
  physics.ReenterContacts(b);
  physics.ReenterContacts(b);                        // asked twice before the step: still once
  f.Get("W").GetTransform().SetPosition({1, 0, 0});  // a contact that begins in that very step
  // B hears just Enter for W: a contact that is new in this step has nothing to exit from.
  EXPECT_EQ(f.Step(), (EventLog{"V.Stay(B)", "B.Exit(V)", "B.Enter(V)", "W.Enter(B)", "B.Enter(W)",
                                "D.Stay(DE)", "B.Exit(DE)", "B.Enter(DE)", "DE.Stay(D)", "E.Stay(D)"}));
  // The request is used up by one step, so everything is back to Stay.
  EXPECT_EQ(f.Step(), (EventLog{"V.Stay(B)", "B.Stay(V)", "W.Stay(B)", "B.Stay(W)", "D.Stay(DE)",
                                "B.Stay(DE)", "DE.Stay(D)", "E.Stay(D)"}));

  // An asker switched off by its own exit handler is not told the enter; its exit is owed no more.
  physics.ReenterContacts(b);
  b.GetComponent<TriggerProbe>()->onExit = [&](TriggerProbe&, engine::Collider&) { b.SetActive(false); };
  const EventLog off = f.Step();
  EXPECT_EQ(std::count(off.begin(), off.end(), "B.Enter(V)"), 0);
  // V's Stay comes first, which puts B's Exit at index 1; at() fails the test by throwing if the
  // log is shorter.
  EXPECT_EQ(off.at(1), "B.Exit(V)");
}
