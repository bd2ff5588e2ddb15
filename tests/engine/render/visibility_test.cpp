// Visibility events, headless: enter/leave as the camera or the object moves, several cameras,
// culling masks, deactivation, and the on-the-spot answer right after reactivation.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/renderer.h"
#include "tests/common/recorder.h"

namespace {

using engine::Vec3;

// Checks which visibility events reach an object by logging them as text and comparing the log one
// frame at a time. A test places a box through Target, changes the scene, then calls Step, which
// empties the log, runs one frame and hands back what arrived. VisibilityLog turns the two
// callbacks into "name.Visible" and "name.Invisible" in a log the fixture owns, so the order
// between objects can be compared too. Some tests also ask the renderer directly or read the
// render system's count, to check the state behind the events.
class VisibilityLog : public engine::Component {
 public:
  VisibilityLog(test::Log& log, std::string name) : log_(log), name_(std::move(name)) {}
  std::function<void()> onVisible;

 protected:
  void OnBecameVisible() override {
    log_.push_back(name_ + ".Visible");
    // Calling an empty std::function throws, so listeners without a handler need this check. The
    // name is logged first, so whatever the handler causes comes later in the log.
    if (onVisible) onVisible();
  }
  void OnBecameInvisible() override { log_.push_back(name_ + ".Invisible"); }

 private:
  test::Log& log_;
  std::string name_;
};

class VisibilityTest : public ::testing::Test {
 protected:
  VisibilityTest() {
    engine_.AddSystem(std::make_unique<engine::RenderSystem>());
    cameraObj_.GetTransform().SetPosition({0, 0, -10});  // looking along +Z at the origin
    camera_ = &cameraObj_.AddComponent<engine::Camera>();
  }
  engine::Object& Target(const std::string& name, Vec3 at) {
    engine::Object& o = scene_.CreateObject(name);
    o.GetTransform().SetPosition(at);
    o.AddComponent<engine::MeshRenderer>(engine::Meshes::Box(), nullptr);
    o.AddComponent<VisibilityLog>(log_, name);
    return o;
  }
  test::Log Step() {
    // Drops anything logged since the last Step, so the result holds this frame's events alone.
    log_.clear();
    engine_.Frame(0.02f);
    return log_;
  }

  // Has to stay the first member: members are initialised in the order declared, and the scene and
  // the camera object below are made from it.
  engine::Engine engine_;
  engine::Scene& scene_ = engine_.CreateLooseScene("vis");
  engine::Object& cameraObj_ = scene_.CreateObject("camera");
  engine::Camera* camera_;
  test::Log log_;
};

TEST_F(VisibilityTest, EnterAndLeaveAsTheObjectOrTheCameraMoves) {
  engine::Object& box = Target("box", {0, 0, 0});
  struct Move {
    const char* what;
    std::function<void()> act;
    test::Log expected;
  };
  // The moves build on one another: each starts from the state the one before left, and an event
  // is expected only where visibility changes. With farClip at 5, the camera at z = -10 sees no
  // further than z = -5, so the box at z = 0 drops out without moving.
  const Move moves[] = {
      {"first frame in view", [] {}, {"box.Visible"}},
      {"stays in view", [] {}, {}},
      {"object moves far right",
       [&] {
         box.GetTransform().SetPosition({100, 0, 0});
       },
       {"box.Invisible"}},
      {"object comes back",
       [&] {
         box.GetTransform().SetPosition({1, 1, 0});
       },
       {"box.Visible"}},
      {"camera turns away",
       [&] {
         // Half a turn about Y points the camera along -Z, which leaves the box behind it.
         cameraObj_.GetTransform().SetEulerAngles({0, 180, 0});
       },
       {"box.Invisible"}},
      {"camera turns back",
       [&] {
         cameraObj_.GetTransform().SetEulerAngles({0, 0, 0});
       },
       {"box.Visible"}},
      {"behind the far plane", [&] { camera_->lens.farClip = 5; }, {"box.Invisible"}},
      {"far plane back", [&] { camera_->lens.farClip = 1000; }, {"box.Visible"}},
      {"partly in view still counts",
       [&] {
         // The box was visible at (1, 1, 0) and still is here with only a part of it in view, so
         // no event is due.
         box.GetTransform().SetPosition({10.5f, 0, 0});
       },
       {}},
  };
  for (const Move& m : moves) {
    SCOPED_TRACE(m.what);
    m.act();
    EXPECT_EQ(Step(), m.expected);
  }
  EXPECT_TRUE(box.GetComponent<engine::MeshRenderer>()->IsVisible());
}

TEST_F(VisibilityTest, InvisibleOnlyWhenNoCameraSeesIt) {
  engine::Object& box = Target("box", {0, 0, 0});
  engine::Object& second = scene_.CreateObject("second");
  // Stands to x = 50 as the first camera stands to the origin: 10 units back, looking along +Z.
  second.GetTransform().SetPosition({50, 0, -10});
  second.AddComponent<engine::Camera>();
  EXPECT_EQ(Step(), test::Log{"box.Visible"});
  box.GetTransform().SetPosition({50, 0, 0});  // out of the first camera, into the second
  // One camera loses the box and the other gains it between two passes. Events follow the answer
  // of all cameras together, which stayed "visible".
  EXPECT_EQ(Step(), test::Log{});
  second.SetActive(false);
  EXPECT_EQ(Step(), test::Log{"box.Invisible"});
}

TEST_F(VisibilityTest, CullingMaskAndZeroSizeViewportSeeNothing) {
  engine::Object& box = Target("box", {0, 0, 0});
  box.SetLayer(5);
  // All bits but bit 5, so the camera draws every layer except the box's own.
  camera_->cullingMask = ~(1u << 5);
  EXPECT_EQ(Step(), test::Log{});
  camera_->cullingMask = 1u << 5;
  EXPECT_EQ(Step(), test::Log{"box.Visible"});
  // One size of zero is enough to see nothing, even with the other at 0.5.
  camera_->SetViewport({0.2f, 0.2f, 0, 0.5f});
  EXPECT_EQ(Step(), test::Log{"box.Invisible"});
}

TEST_F(VisibilityTest, DeactivationAndReactivation) {
  engine::Object& box = Target("box", {0, 0, 0});
  auto* renderer = box.GetComponent<engine::MeshRenderer>();
  EXPECT_EQ(Step(), test::Log{"box.Visible"});

  // Deactivated: its own components are off, so nobody hears the invisible event; it reads invisible.
  box.SetActive(false);
  EXPECT_FALSE(renderer->IsVisible());
  EXPECT_EQ(Step(), test::Log{});

  // Reactivated on screen: reads visible at once (before any pass), and the event follows in the pass.
  box.SetActive(true);
  EXPECT_TRUE(renderer->IsVisible());
  EXPECT_EQ(Step(), test::Log{"box.Visible"});

  // Reactivated off screen: invisible at once, no event.
  box.SetActive(false);
  Step();
  // Moved while inactive, so the answer right after reactivation must be worked out from the new
  // place and not from the last pass that saw the box.
  box.GetTransform().SetPosition({0, 100, 0});
  box.SetActive(true);
  EXPECT_FALSE(renderer->IsVisible());
  EXPECT_EQ(Step(), test::Log{});
}

TEST_F(VisibilityTest, DisablingOnlyTheRendererSendsInvisibleToTheObject) {
  engine::Object& box = Target("box", {0, 0, 0});
  auto* renderer = box.GetComponent<engine::MeshRenderer>();
  Step();
  // The object and its listener stay active, so this time the invisible event has someone to hear
  // it, unlike after SetActive(false).
  renderer->SetEnabled(false);
  EXPECT_EQ(Step(), test::Log{"box.Invisible"});
  // Off and on again between two passes while in view: no flicker of events.
  renderer->SetEnabled(true);
  Step();
  renderer->SetEnabled(false);
  renderer->SetEnabled(true);
  // A pass compares its result with that of the pass before; switching off and on in between
  // leaves both at "visible".
  EXPECT_EQ(Step(), test::Log{});
}

TEST_F(VisibilityTest, AHandlerThatHidesAnotherTargetIsRespected) {
  engine::Object& a = Target("a", {-1, 0, 0});
  engine::Object& b = Target("b", {1, 0, 0});
  // Runs in the middle of the pass, after a's event and before b's. It relies on a, created first,
  // having its turn first.
  a.GetComponent<VisibilityLog>()->onVisible = [&] { b.SetActive(false); };
  EXPECT_EQ(Step(), test::Log{"a.Visible"});  // b was switched off before its turn
  b.SetActive(true);
  // a stayed in view, so it gets no second event and its handler does not switch b off again.
  EXPECT_EQ(Step(), test::Log{"b.Visible"});
}

TEST_F(VisibilityTest, DestroyedTargetsAreForgotten) {
  engine::Object& box = Target("box", {0, 0, 0});
  Step();
  engine::Destroy(box);
  EXPECT_EQ(Step(), test::Log{});
  EXPECT_EQ(Step(), test::Log{});
  // The count must drop too: a destroyed renderer left in the list could stay unnoticed in the
  // log, as its listener went with it.
  EXPECT_EQ(engine_.FindSystem<engine::RenderSystem>()->Stats().visibleRenderers, 0);
}

TEST_F(VisibilityTest, OnlyRenderersSomeoneListensToAreLookedAt) {
  Target("heard", {-1, 0, 0});
  engine::Object& unheard = scene_.CreateObject("unheard");
  unheard.AddComponent<engine::MeshRenderer>(engine::Meshes::Box(), nullptr);
  EXPECT_EQ(Step(), test::Log{"heard.Visible"});
  // Two boxes were created but one is counted, because a renderer without a listener is not tested
  // against the cameras.
  EXPECT_EQ(engine_.FindSystem<engine::RenderSystem>()->Stats().visibleRenderers, 1)
      << "the other was skipped";
}

TEST_F(VisibilityTest, AListenerAddedLaterHearsOnlyOfLaterChanges) {
  engine::Object& box = scene_.CreateObject("box");
  box.AddComponent<engine::MeshRenderer>(engine::Meshes::Box(), nullptr);
  Step();
  Step();
  box.AddComponent<VisibilityLog>(log_, "box");
  EXPECT_EQ(Step(), test::Log{}) << "already in view when the listener came";
  box.GetTransform().SetPosition({100, 0, 0});
  EXPECT_EQ(Step(), test::Log{"box.Invisible"});
  box.GetTransform().SetPosition({0, 0, 0});
  EXPECT_EQ(Step(), test::Log{"box.Visible"});
}

TEST_F(VisibilityTest, AListenerRemovedLeavesTheRendererUnlookedAtUntilAnotherComes) {
  engine::Object& box = Target("box", {0, 0, 0});
  auto visible = [&] { return engine_.FindSystem<engine::RenderSystem>()->Stats().visibleRenderers; };
  EXPECT_EQ(Step(), test::Log{"box.Visible"});
  engine::Destroy(*box.GetComponent<VisibilityLog>());
  Step();
  EXPECT_EQ(visible(), 0) << "nobody listens any more";
  // Moves out of view while nobody listens. The last event sent was Visible, yet the new listener
  // must not be told of a change that happened before it came.
  box.GetTransform().SetPosition({100, 0, 0});
  Step();
  box.AddComponent<VisibilityLog>(log_, "again");
  EXPECT_EQ(Step(), test::Log{}) << "out of view when the new listener came";
  box.GetTransform().SetPosition({0, 0, 0});
  EXPECT_EQ(Step(), test::Log{"again.Visible"});
  EXPECT_EQ(visible(), 1);
}

TEST_F(VisibilityTest, AskingIsVisibleKeepsTheRendererInEveryPass) {
  engine::Object& box = scene_.CreateObject("box");
  auto* renderer = &box.AddComponent<engine::MeshRenderer>(engine::Meshes::Box(), nullptr);
  Step();
  EXPECT_TRUE(renderer->IsVisible()) << "worked out on the spot the first time";
  Step();
  box.GetTransform().SetPosition({100, 0, 0});
  // Already moved to x = 100, but no pass has run since, so the stored answer still holds. Only
  // the first question is worked out on the spot.
  EXPECT_TRUE(renderer->IsVisible()) << "as of the last pass, which looked at it";
  Step();
  EXPECT_FALSE(renderer->IsVisible());
}

TEST_F(VisibilityTest, BoundsFollowTheObjectAndItsParents) {
  engine::Object& parent = scene_.CreateObject("parent");
  engine::Object& box = Target("box", {0, 0, 0});
  box.GetTransform().SetParent(&parent.GetTransform());
  EXPECT_EQ(Step(), test::Log{"box.Visible"});
  parent.GetTransform().SetPosition({100, 0, 0});  // only the parent moves
  EXPECT_EQ(Step(), test::Log{"box.Invisible"});
  parent.GetTransform().SetLocalScale(engine::Vec3(0.01f));  // shrinks the child's offset back in
  // Sets the place in the world, not the offset from the parent. With the parent at x = 100 and
  // scale 0.01, the box needs a local x of -10000: 100 + 0.01 * -10000 = 0.
  box.GetTransform().SetPosition({0, 0, 0});
  EXPECT_EQ(Step(), test::Log{"box.Visible"});
  auto* renderer = box.GetComponent<engine::MeshRenderer>();
  renderer->SetMesh(nullptr);  // what it draws changed: its bounds are a point now
  // No Step in between: the bounds must be right as soon as the mesh is changed.
  EXPECT_EQ(renderer->GetBounds().extents, engine::Vec3(0.0f));
}

}  // namespace
