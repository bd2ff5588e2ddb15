// Visibility markers: pointers that follow whether the target is on screen as the camera moves,
// the captured arrow switch, flag points taken and revived, submission effects, areas that count
// once whichever contact handler runs first, the two trigger helpers, and a runner's flag carried
// from a point to a submission point or back.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics_system.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/renderer.h"
#include "game/agents/runner_goals.h"
#include "game/agents/trigger_helpers.h"
#include "game/agents/visibility_markers.h"
#include "game/camera/direction_pointer.h"

namespace {

using engine::Vec3;

constexpr float kFrame = 0.02f;

// A camera at the origin looking along +z, and targets with a renderer and a pointer object.
struct Field {
  engine::Engine engine;
  engine::Scene& scene;
  engine::Object& camObj;
  Field()
      : scene((engine.AddSystem(std::make_unique<engine::RenderSystem>()),
               engine::PhysicsSystem::Install(engine), engine.CreateLooseScene("Field"))),
        camObj(scene.CreateObject("Camera")) {
    camObj.AddComponent<engine::Camera>().SetPerspective(60.0f);
  }
  template <class Marker>
  Marker& Target(Vec3 at, engine::Object*& pointer) {
    engine::Object& o = scene.CreateObject("Target");
    o.GetTransform().SetPosition(at);
    o.AddComponent<engine::MeshRenderer>(engine::Meshes::Box(), nullptr);
    pointer = &scene.CreateObject("DirPointer");
    pointer->SetActive(false);  // as the templates make it
    auto& m = o.AddComponent<Marker>();
    m.ItsDirPointerObj = *pointer;
    return m;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(kFrame);
  }
  void Look(Vec3 forward) { camObj.GetTransform().LookAt(forward); }
};

TEST(VisibilityMarkers, PointerOffWhileOnScreenOnWhileOffAsTheCameraTurns) {
  Field f;
  engine::Object *agentPointer, *areaPointer, *generalPointer;
  auto& agent = f.Target<game::IfAgentVisible>({0, 0, 10}, agentPointer);
  f.Target<game::IfAreaVisible>({0, 0, 10}, areaPointer);
  f.Target<game::IfVisibleInCam>({0, 0, 10}, generalPointer);
  // The organizer shows the pointers when it hooks them onto the player.
  for (engine::Object* p : {agentPointer, areaPointer, generalPointer}) p->SetActive(true);
  f.Look({0, 0, -1});  // away: none is on screen
  f.Frames(2);
  EXPECT_TRUE(agentPointer->ActiveSelf());  // the agent's marker waits for the organizer
  EXPECT_TRUE(areaPointer->ActiveSelf());
  EXPECT_TRUE(generalPointer->ActiveSelf());
  agent.DetectMe = true;
  struct Step {
    const char* what;
    Vec3 look;
    bool pointersOn;
  };
  const Step steps[] = {
      {"turned towards them", {0, 0, 1}, false},
      {"turned away again", {1, 0, -1}, true},
      {"back", {0, 0, 1}, false},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    f.Look(s.look);
    f.Frames(1);
    EXPECT_EQ(agentPointer->ActiveSelf(), s.pointersOn);
    EXPECT_EQ(areaPointer->ActiveSelf(), s.pointersOn);
    EXPECT_EQ(generalPointer->ActiveSelf(), s.pointersOn);
  }
  agent.DontDetectMe();  // turned chaser: off for good
  f.Look({0, 0, -1});
  f.Frames(2);
  EXPECT_FALSE(agentPointer->ActiveSelf());
}

TEST(VisibilityMarkers, TheCapturedArrowShowsOnlyWhileCapturedOutsideNormalChaser) {
  struct Case {
    bool normalMode;
    bool arrowAtStart, arrowCaptured, arrowReleased;
  };
  const Case cases[] = {{true, true, true, false}, {false, false, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.normalMode ? "NormalChaser" : "a capture mode");
    Field f;
    engine::Object* pointerObj;
    auto& marker = f.Target<game::IfAgentVisible>({0, 0, -10}, pointerObj);
    auto& pointer = pointerObj->AddComponent<game::DirectionPointer>();
    engine::Object& normal = f.scene.CreateObject("NormalArrow", pointerObj);
    engine::Object& captured = f.scene.CreateObject("CapturedArrow", pointerObj);
    captured.SetActive(false);
    marker.ItsDirPointerObjScript = pointer;
    marker.NormalArrow = normal;
    marker.CapturedArrow = captured;
    marker.AssignArrow(c.normalMode);
    EXPECT_EQ(normal.ActiveSelf(), c.normalMode);
    engine::Object& chosen = c.normalMode ? normal : captured;
    EXPECT_EQ(chosen.ActiveSelf(), c.arrowAtStart);
    EXPECT_EQ(pointer.PointerArrow.Get(), &chosen);
    marker.GotCaptured();
    EXPECT_EQ(chosen.ActiveSelf(), c.arrowCaptured);
    EXPECT_EQ(pointer.PointerArrow.Get(), &captured);
    marker.GotReleased();
    EXPECT_EQ(chosen.ActiveSelf(), c.arrowReleased);
    EXPECT_EQ(pointer.PointerArrow.Get(), &normal);
    // Outside "NormalChaser" a free runner has no arrow at all (the template builds the normal one on).
    if (!c.normalMode) {
      EXPECT_FALSE(normal.ActiveSelf());
    }
  }
}

TEST(VisibilityMarkers, AMissingArrowLeavesThePointersArrowAlone) {
  Field f;
  engine::Object* pointerObj;
  auto& marker = f.Target<game::IfAgentVisible>({0, 0, -10}, pointerObj);
  auto& pointer = pointerObj->AddComponent<game::DirectionPointer>();
  engine::Object& normal = f.scene.CreateObject("NormalArrow", pointerObj);
  pointer.PointerArrow = normal;
  marker.ItsDirPointerObjScript = pointer;
  marker.NormalArrow = normal;  // no captured arrow wired
  marker.AssignArrow(false);
  EXPECT_EQ(pointer.PointerArrow.Get(), &normal);
  marker.GotCaptured();
  EXPECT_EQ(pointer.PointerArrow.Get(), &normal);
  marker.GotReleased();
  EXPECT_EQ(pointer.PointerArrow.Get(), &normal);
}

TEST(VisibilityMarkers, AFlagPointRevivedOnScreenKeepsItsPointerOffUntilItLeaves) {
  Field f;
  f.Look({0, 0, 1});
  engine::Object* pointer;
  auto& point = f.Target<game::IfFlagCollectionVisible>({0, 0, 10}, pointer);
  point.ItsRenderer = point.GetObject().GetComponent<engine::Renderer>();
  f.Frames(1);
  EXPECT_TRUE(point.DoFlagCollection());
  EXPECT_FALSE(point.DoFlagCollection());  // one flag per standing point
  EXPECT_FALSE(point.GetObject().ActiveSelf());
  f.Look({0, 0, -1});
  f.Frames(2);
  EXPECT_FALSE(pointer->ActiveSelf());  // taken: its pointer went with it
  f.Look({0, 0, 1});
  point.GetObject().SetActive(true);
  point.ReviveThisPointAgain();
  EXPECT_FALSE(pointer->ActiveSelf());
  f.Frames(1);
  EXPECT_FALSE(pointer->ActiveSelf());
  f.Look({0, 0, -1});
  f.Frames(1);
  EXPECT_TRUE(pointer->ActiveSelf());
}

TEST(VisibilityMarkers, EachSubmissionShowsTheEffectForTwoSecondsNotLonger) {
  Field f;
  engine::Object* pointer;
  auto& point = f.Target<game::IfFlagSubmissionVisible>({0, 0, 10}, pointer);
  engine::Object& effect = f.scene.CreateObject("FlagSubmitEffect", &point.GetObject());
  effect.SetActive(false);
  point.FlagSubmitEffect = effect;
  point.DoFlagSubmission();
  EXPECT_TRUE(effect.ActiveSelf());
  f.Frames(50);  // 1 s
  point.DoFlagSubmission();
  f.Frames(51);  // 2 s after the first
  EXPECT_FALSE(effect.ActiveSelf());
  EXPECT_TRUE(point.GetObject().ActiveSelf());  // the point stays usable
  point.DoFlagSubmission();
  EXPECT_TRUE(effect.ActiveSelf());
}

// A runner that claims the area it touches, as the runner roles do.
class Claimer : public engine::Component {
 public:
  int claims = 0;

 protected:
  void OnTriggerEnter(engine::Collider& other) override {
    if (auto* area = other.GetObject().GetComponent<game::IfAreaVisible>()) claims += area->SecureOnce();
  }
};

TEST(VisibilityMarkers, AnAreaCountsOnceWhicheverHandlerOfTheContactRunsFirst) {
  for (bool areaFirst : {true, false}) {
    SCOPED_TRACE(areaFirst ? "the area's handler first" : "the runner's handler first");
    Field f;
    engine::Object* pointer;
    auto& area = f.Target<game::IfAreaVisible>({0, 0, 10}, pointer);
    auto& areaVolume = area.GetObject().AddComponent<engine::BoxCollider>();
    areaVolume.SetTrigger(true);
    engine::Object& secured = f.scene.CreateObject("SecuredArea");  // beside the area, not under it
    secured.SetActive(false);
    area.ItsSecuredArea = secured;
    auto runner = [&](const char* tag) -> engine::Object& {
      engine::Object& r = f.scene.CreateObject("Runner");
      r.SetTag(tag);
      r.AddComponent<engine::CapsuleCollider>().SetTrigger(true);
      r.AddComponent<Claimer>();
      return r;
    };
    engine::Object& captive = runner("Captured");
    engine::Object& a = runner("Runner");
    engine::Object& b = runner("Runner");
    area.GetObject().SendTriggerEnter(*captive.GetComponent<engine::Collider>());
    EXPECT_TRUE(area.GetObject().ActiveSelf());  // a captured runner secures nothing
    // Two free runners in one step, each contact told to both sides.
    for (engine::Object* r : {&a, &b}) {
      engine::Collider& body = *r->GetComponent<engine::Collider>();
      auto toArea = [&] {
        if (area.GetObject().ActiveInHierarchy()) area.GetObject().SendTriggerEnter(body);
      };
      if (areaFirst) toArea();
      r->SendTriggerEnter(areaVolume);
      if (!areaFirst) toArea();
    }
    EXPECT_EQ(a.GetComponent<Claimer>()->claims + b.GetComponent<Claimer>()->claims, 1);
    EXPECT_EQ(a.GetComponent<Claimer>()->claims, 1);  // the first runner's
    EXPECT_FALSE(area.GetObject().ActiveSelf());
    EXPECT_TRUE(secured.ActiveInHierarchy());
    EXPECT_FALSE(pointer->ActiveSelf());
    EXPECT_FALSE(area.DetectMe);
  }
}

TEST(TriggerHelpers, FlagSubmitPointsSwitchTheirChildrensMarkersOnceCollected) {
  Field f;
  engine::Object& group = f.scene.CreateObject("FlagSubmitPoints");
  engine::Object& one = f.scene.CreateObject("Point", &group);
  engine::Object& plain = f.scene.CreateObject("Scenery", &group);  // no marker: skipped
  engine::Object& two = f.scene.CreateObject("Point", &group);
  auto& m1 = one.AddComponent<game::IfFlagSubmissionVisible>();
  auto& m2 = two.AddComponent<game::IfFlagSubmissionVisible>();
  auto& points = group.AddComponent<game::FlagSubmitPoints>();
  points.SetEnabled(false);  // before the first frame: nothing collected, nothing switched
  EXPECT_TRUE(m1.DetectMe && m2.DetectMe);
  points.SetEnabled(true);
  f.Frames(1);
  ASSERT_EQ(points.AllVisibilityScripts.size(), 3u);
  EXPECT_FALSE(points.AllVisibilityScripts[1]);
  (void)plain;
  points.SetEnabled(false);
  EXPECT_FALSE(m1.DetectMe || m2.DetectMe);
  points.SetEnabled(true);
  EXPECT_TRUE(m1.DetectMe && m2.DetectMe);
}

TEST(TriggerHelpers, SceneryTurnsBackAsSoonAsThePlayerLeavesWhateverElseIsInside) {
  Field f;
  engine::Object& wall = f.scene.CreateObject("Hedge");
  auto& volume = wall.AddComponent<engine::BoxCollider>();
  volume.SetTrigger(true);
  auto& look = wall.AddComponent<engine::MeshRenderer>(engine::Meshes::Box(), nullptr);
  auto& change = wall.AddComponent<game::ChangeMaterial>();
  change.NormalMaterial = engine::Material::Opaque({0.2f, 0.5f, 0.2f});
  change.TransparentMaterial = engine::Material::Unlit({0.2f, 0.5f, 0.2f, 0.3f});
  change.ThisRenderer = look;
  look.SetMaterial(change.NormalMaterial);
  auto body = [&](const char* name) -> engine::Collider& {
    engine::Object& o = f.scene.CreateObject(name);
    return o.AddComponent<engine::CapsuleCollider>();
  };
  engine::Collider& player = body("Player");
  engine::Collider& agent = body("Runner");
  wall.SendTriggerEnter(agent);
  EXPECT_EQ(look.GetMaterial(), change.NormalMaterial);
  wall.SendTriggerEnter(player);
  EXPECT_EQ(look.GetMaterial(), change.TransparentMaterial);
  wall.SendTriggerExit(player);  // the agent is still inside
  EXPECT_EQ(look.GetMaterial(), change.NormalMaterial);
  wall.SendTriggerExit(agent);
  EXPECT_EQ(look.GetMaterial(), change.NormalMaterial);
}

// A runner's goals without a role: what reaches the role's part, and when.
struct Goals : game::RunnerGoals {
  int flagsTaken = 0, flagsSecured = 0, areas = 0;
  void FlagCollected() override { ++flagsTaken; }
  void FlagSecured(game::IfFlagSubmissionVisible& point) override {
    SubmitFlag(point);
    ++flagsSecured;
  }
  void AreaSecured(engine::Object&) override { ++areas; }
};

TEST(RunnerGoals, OneFlagAPointCarriedToASubmissionOrSentBack) {
  Field f;
  engine::Object* pointer;
  auto& point = f.Target<game::IfFlagCollectionVisible>({0, 0, 10}, pointer);
  point.GetObject().SetTag("CollectFlag");
  auto& submission = f.Target<game::IfFlagSubmissionVisible>({0, 0, -10}, pointer);
  submission.GetObject().SetTag("SubmitFlag");
  engine::Object& notAPoint = f.scene.CreateObject("Rock");
  notAPoint.SetTag("CollectFlag");
  Goals first, second;
  engine::Object& flag = f.scene.CreateObject("Flag");
  flag.SetActive(false);
  first.FlagObject = flag;  // the second runner shows no flag: nothing to switch

  first.TakeGoal("FlagCapture", notAPoint, true);
  EXPECT_FALSE(first.CarryingFlag);
  first.TakeGoal("FlagCapture", point.GetObject(), false);  // captured: takes nothing
  EXPECT_FALSE(first.CarryingFlag);
  first.TakeGoal("FlagCapture", point.GetObject(), true);
  EXPECT_TRUE(first.CarryingFlag);
  EXPECT_EQ(first.flagsTaken, 1);
  EXPECT_TRUE(flag.ActiveSelf());
  EXPECT_FALSE(point.GetObject().ActiveSelf());
  second.TakeGoal("FlagCapture", point.GetObject(), true);  // arriving in the same step: taken
  EXPECT_FALSE(second.CarryingFlag);
  EXPECT_EQ(second.flagsTaken, 0);
  EXPECT_FALSE(second.LastFlagCollPoint);

  first.ReturnFlag();  // captured on the way
  EXPECT_FALSE(first.CarryingFlag);
  EXPECT_FALSE(flag.ActiveSelf());
  EXPECT_TRUE(point.GetObject().ActiveSelf());
  second.TakeGoal("FlagCapture", point.GetObject(), true);  // the point stands again
  ASSERT_TRUE(second.CarryingFlag);
  second.TakeGoal("AreaSecure", submission.GetObject(), true);  // another mode's goal
  EXPECT_TRUE(second.CarryingFlag);
  second.TakeGoal("FlagCapture", submission.GetObject(), true);
  EXPECT_FALSE(second.CarryingFlag);
  EXPECT_EQ(second.flagsSecured, 1);
  EXPECT_FALSE(point.GetObject().ActiveSelf());  // handed in: that flag does not come back
  EXPECT_EQ(first.areas + second.areas, 0);

  // Standing on the submission point already when a flag is taken up: handed in while staying,
  // by a free runner.
  auto& another = f.Target<game::IfFlagCollectionVisible>({5, 0, 10}, pointer);
  another.GetObject().SetTag("CollectFlag");
  first.TakeGoal("FlagCapture", another.GetObject(), true);
  ASSERT_TRUE(first.CarryingFlag);
  first.StayOnGoal("FlagCapture", another.GetObject(), true);
  first.StayOnGoal("FlagCapture", submission.GetObject(), false);
  EXPECT_TRUE(first.CarryingFlag);
  first.StayOnGoal("FlagCapture", submission.GetObject(), true);
  EXPECT_FALSE(first.CarryingFlag);
  EXPECT_EQ(first.flagsSecured, 1);
}

}  // namespace
