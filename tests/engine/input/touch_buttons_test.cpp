// The shared button helper against real physics: nearest collider only, first frame only, touches one
// after another with each press in effect for the next.
#include "engine/input/touch_buttons.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/input/input_system.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics_system.h"
#include "engine/render/camera.h"
#include "engine/render/clip_camera.h"
#include "engine/render/render_system.h"

namespace {

constexpr float kRayLength = 30.0f;  // world units, far past the test's buttons

using engine::Vec2;
using engine::Vec3;

class TouchButtonsTest : public ::testing::Test {
 protected:
  TouchButtonsTest() {
    input_ = &engine_.AddSystem(std::make_unique<engine::InputSystem>());
    engine::PhysicsSystem::Install(engine_);
    engine_.AddSystem(std::make_unique<engine::RenderSystem>());
    input_->SetScreenSize({1280, 720});
    engine::Object& cam = scene_.CreateObject("controls camera");
    camera_ = &cam.AddComponent<engine::Camera>();
    camera_->SetOrthographic(5, 0.3f, 100);  // looking along +Z from the origin
    panel_ = &scene_.CreateObject("panel");
  }
  // A trigger button of 2×2 units centred on the screen point, `depth` in front of the camera.
  engine::BoxCollider& Button(const char* name, Vec2 screen, float depth, engine::Object* parent = nullptr) {
    engine::Object& o = scene_.CreateObject(name, parent);
    o.GetTransform().SetPosition(camera_->ScreenToWorldPoint({screen.x, screen.y, depth}));
    auto& c = o.AddComponent<engine::BoxCollider>();
    c.SetSize({2, 2, 0.2f});
    c.SetTrigger(true);
    return c;
  }
  std::vector<std::string> Press(float rayLength = kRayLength, const engine::Component* owner = nullptr,
                                 std::function<void(engine::Collider&)> then = {}) {
    std::vector<std::string> pressed;
    engine::TouchButtons::ForEachPress(
        *camera_, rayLength,
        [&](engine::Collider& hit, const engine::Touch& t) {
          pressed.push_back(std::to_string(t.fingerId) + ":" + hit.GetObject().Name());
          if (then) then(hit);
        },
        owner);
    return pressed;
  }
  void Down(int finger, Vec2 at) { input_->Push({engine::TouchEventKind::Down, finger, at}); }

  engine::Engine engine_;
  engine::Scene& scene_ = engine_.CreateLooseScene("menu");
  engine::InputSystem* input_;
  engine::Camera* camera_;
  engine::Object* panel_;
};

TEST_F(TouchButtonsTest, NearestOfTwoOverlappingCollidersOnly) {
  Button("far", {640, 360}, 8);
  Button("near", {640, 360}, 5);
  Down(0, {640, 360});
  engine_.Frame(0.02f);
  EXPECT_EQ(Press(), std::vector<std::string>{"0:near"});
  // Out of reach: a 4-unit ray stops short of both.
  EXPECT_EQ(Press(4), std::vector<std::string>{});
}

TEST_F(TouchButtonsTest, OnlyTheFirstFrameOfATouchPresses) {
  Button("play", {200, 200}, 5);
  Down(0, {200, 200});
  Down(1, {900, 600});  // touches nothing
  engine_.Frame(0.02f);
  EXPECT_EQ(Press(), std::vector<std::string>{"0:play"});
  engine_.Frame(0.02f);  // still held: Stationary
  EXPECT_EQ(Press(), std::vector<std::string>{});
}

TEST_F(TouchButtonsTest, EachTouchSeesWhatThePreviousPressDid) {
  // Finger 0 presses "close" on a panel; finger 1 was on a button of that same panel, in front of a
  // button of the panel behind it. Closing the first panel leaves the second finger to the one behind.
  Button("close", {300, 300}, 5, panel_);
  Button("panel button", {900, 300}, 5, panel_);
  Button("behind", {900, 300}, 9);
  Down(0, {300, 300});
  Down(1, {900, 300});
  engine_.Frame(0.02f);
  EXPECT_EQ(Press(kRayLength, nullptr,
                  [&](engine::Collider& hit) {
                    if (hit.GetObject().Name() == "close") panel_->SetActive(false);
                  }),
            (std::vector<std::string>{"0:close", "1:behind"}));
}

TEST_F(TouchButtonsTest, StopsWhenTheOwningPanelCloses) {
  auto& owner = panel_->AddComponent<engine::BoxCollider>();  // any component of the panel
  Button("close", {300, 300}, 5, panel_);
  Button("other", {900, 300}, 5);
  Down(0, {300, 300});
  Down(1, {900, 300});
  engine_.Frame(0.02f);
  EXPECT_EQ(Press(kRayLength, &owner, [&](engine::Collider&) { panel_->SetActive(false); }),
            std::vector<std::string>{"0:close"});
}

TEST_F(TouchButtonsTest, AWindowCameraPressesOnlyInsideItsWindowAndMapsLikeItsSource) {
  // A list window 4×2 units round (0, 1) on the controls camera's plane; the list's buttons sit on
  // layer 3, drawn and pressed only through the window camera.
  engine::Object& w = scene_.CreateObject("window");
  auto& windowCam = w.AddComponent<engine::Camera>();
  windowCam.SetOrthographic(5, 0.3f, 100);
  auto& clip = w.AddComponent<engine::ClipCamera>();
  clip.Source = *camera_;
  clip.WorldCentre = {0, 1, 5};
  clip.WorldSize = {4, 2};
  clip.Refresh();
  // Same pixel for a point inside the window through either camera.
  for (Vec3 p : {Vec3(0, 1, 5), Vec3(1.5f, 0.3f, 5), Vec3(-1.9f, 1.9f, 7)}) {
    const Vec3 a = camera_->WorldToScreenPoint(p), b = windowCam.WorldToScreenPoint(p);
    EXPECT_NEAR(a.x, b.x, 0.05f);
    EXPECT_NEAR(a.y, b.y, 0.05f);
    EXPECT_NEAR(a.z, b.z, 0.001f);
  }
  const engine::Rect r = windowCam.PixelRect();
  EXPECT_NEAR(r.height, 720.0f * 2 / 10, 0.5f);
  EXPECT_NEAR(r.width, 720.0f * 4 / 10, 0.5f);
  // An entry inside the window is pressed; one scrolled above it is not, though a ray would hit it.
  const Vec2 inside{640, 360 + 72};
  const Vec2 outside{640, 360 + 72 * 3};
  engine::BoxCollider& in = Button("in", inside, 5);
  engine::BoxCollider& out = Button("out", outside, 5);
  in.GetObject().SetLayer(3);
  out.GetObject().SetLayer(3);
  EXPECT_EQ(engine::TouchButtons::Pick(windowCam, inside, 30, 1u << 3), &in);
  EXPECT_EQ(engine::TouchButtons::Pick(windowCam, outside, 30, 1u << 3), nullptr);
  EXPECT_EQ(engine::TouchButtons::Pick(*camera_, outside, 30, 1u << 3), &out);
}

}  // namespace

TEST_F(TouchButtonsTest, AnOverlayTakesEveryTouchAndKeyUntilItIsGone) {
  Button("behind the overlay", {640, 360}, 5);
  input_->SetOverlay(true);
  Down(0, {640, 360});
  input_->PushKey(engine::Key::Right, true);
  engine_.Frame(0.02f);
  EXPECT_EQ(Press(), std::vector<std::string>{}) << "nothing behind an overlay is pressed";
  EXPECT_EQ(input_->TouchCount(), 0);
  EXPECT_FALSE(input_->GetMouseButton(0));
  EXPECT_FALSE(input_->GetKey(engine::Key::Right));
  EXPECT_EQ(input_->GetAxis("Horizontal"), 0.0f);
  std::vector<std::string> overlay;
  engine::TouchButtons::ForEachOverlayPress(
      *camera_, kRayLength,
      [&](engine::Collider& hit, const engine::Touch&) { overlay.push_back(hit.GetObject().Name()); });
  EXPECT_EQ(overlay, std::vector<std::string>{"behind the overlay"}) << "the overlay's own reading sees it";
  input_->SetOverlay(false);
  EXPECT_EQ(input_->TouchCount(), 1) << "the held touch is still tracked";
  EXPECT_TRUE(input_->GetKey(engine::Key::Right));
}
