// Mini-map pointers (arrow placement clamped to the view's band), name plates that read the right
// way round from the main camera, neither touched when nothing draws, and anchoring of display
// elements to the screen's edges.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/renderer.h"
#include "engine/render/text_mesh.h"
#include "game/camera/direction_pointer.h"
#include "game/camera/main_cam_script.h"
#include "game/camera/mini_map_cam_script.h"
#include "game/camera/name_plate_script.h"
#include "game/camera/set_position6.h"

namespace {

using engine::Vec2;
using engine::Vec3;

constexpr float kFrame = 1.0f / 60;
// Pointers and plates are for the eye: they move only in an engine that draws.
constexpr engine::EngineSettings kDrawing{.headless = false};

TEST(DirectionPointer, ClampsEachAxisOnItsOwnToTheBandInsideTheView) {
  struct Case {
    Vec3 viewport, expected;
  };
  const Case cases[] = {
      {{0.5f, 0.5f, 40}, {0.5f, 0.5f, 40}},      // inside: its own spot
      {{0.0f, 0.5f, 40}, {0.05f, 0.5f, 40}},     // exactly on the left edge
      {{1.0f, 0.3f, 40}, {0.95f, 0.3f, 40}},     // exactly on the right edge
      {{0.5f, 1.3f, 40}, {0.5f, 0.95f, 40}},     // above
      {{-7.0f, -2.0f, 40}, {0.05f, 0.05f, 40}},  // far off the bottom-left corner
      {{9.0f, 0.99f, 40}, {0.95f, 0.99f, 40}},   // far right, just inside the top
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.viewport.x << ", " << c.viewport.y);
    EXPECT_EQ(game::DirectionPointer::ClampToView(c.viewport), c.expected);
  }
}

// A top-down orthographic mini-map over the origin, 16 units each side of its centre vertically,
// on a square screen, and one pointer at a target.
struct MiniMapRig {
  explicit MiniMapRig(engine::EngineSettings settings = kDrawing) : engine(settings) { Build(); }
  engine::Engine engine;
  engine::RenderSystem& render = engine.AddSystem(std::make_unique<engine::RenderSystem>());
  engine::Scene& scene = engine.CreateLooseScene("MiniMap");
  engine::Object& camObj = scene.CreateObject("MiniMapCamera");
  engine::Camera& cam = camObj.AddComponent<engine::Camera>();
  engine::Object& target = scene.CreateObject("Runner");
  engine::Object& pointerObj = scene.CreateObject("DirPointer");
  engine::Object& arrow = scene.CreateObject("NormalArrow", &pointerObj);
  game::DirectionPointer* pointer = nullptr;
  void Build() {
    render.SetScreenSize(800, 800);
    camObj.GetTransform().SetPosition({0, 40, 0});
    camObj.GetTransform().LookAt({0, 0, 0}, engine::kForward);
    cam.SetOrthographic(16.0f);
    camObj.AddComponent<game::MiniMapCamScript>().ThisTransform = camObj;
    pointer = &pointerObj.AddComponent<game::DirectionPointer>();
    pointer->ThisTransform = pointerObj;
    pointer->Target = target;
    pointer->PointerArrow = arrow;
  }
  Vec3 ArrowViewport() { return cam.WorldToViewportPoint(arrow.GetTransform().Position()); }
};

TEST(DirectionPointer, PutsTheArrowOnTheTargetOrOnTheBandTowardsIt) {
  MiniMapRig rig;
  struct Case {
    const char* what;
    Vec3 target;
    Vec2 expected;  // viewport
  };
  const Case cases[] = {
      {"on the map", {4, 0, 8}, {0.625f, 0.75f}},
      {"far to the east", {300, 0, 2}, {0.95f, 0.5625f}},
      {"far to the south-west", {-90, 0, -70}, {0.05f, 0.05f}},
      {"just north of the edge", {0, 0, 16.5f}, {0.5f, 0.95f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    rig.target.GetTransform().SetPosition(c.target);
    rig.engine.Frame(kFrame);
    const Vec3 v = rig.ArrowViewport();
    EXPECT_NEAR(v.x, c.expected.x, 1e-4f);
    EXPECT_NEAR(v.y, c.expected.y, 1e-4f);
    EXPECT_NEAR(v.z, 40.0f, 1e-3f);  // at the target's depth: drawn on the map's plane
  }
}

TEST(DirectionPointer, ATargetBehindAPerspectiveCameraGetsTheArrowOnTheBandItsSideInFront) {
  MiniMapRig rig;
  rig.cam.SetPerspective(60.0f);
  rig.camObj.GetTransform().SetPosition({0, 0, 0});
  rig.camObj.GetTransform().LookAt({0, 0, 10});  // along +z: +x is screen right
  struct Case {
    const char* what;
    Vec3 target;
    Vec2 expected;
  };
  const Case cases[] = {
      {"in front, on screen", {0, 0, 10}, {0.5f, 0.5f}},
      {"behind, to the right", {5, 0, -10}, {0.95f, 0.5f}},
      {"behind, to the left and up", {-5, 5, -10}, {0.05f, 0.95f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    rig.target.GetTransform().SetPosition(c.target);
    rig.engine.Frame(kFrame);
    const Vec3 v = rig.ArrowViewport();
    EXPECT_NEAR(v.x, c.expected.x, 1e-3f);
    EXPECT_NEAR(v.y, c.expected.y, 1e-3f);
    EXPECT_GT(v.z, 0.0f);  // in front of the camera, where it is drawn
  }
}

TEST(DirectionPointer, TakesTheMiniMapCameraAndKeepsItsArrowWithoutATarget) {
  MiniMapRig rig;
  EXPECT_FALSE(rig.pointer->MiniMapCamera);
  rig.engine.Frame(kFrame);
  EXPECT_EQ(rig.pointer->MiniMapCamera.Get(), &rig.cam);  // from the mini-map follower, first frame
  engine::Destroy(rig.target);
  rig.engine.Frame(kFrame);  // gone at the end of this frame
  rig.arrow.GetTransform().SetPosition({1, 2, 3});
  rig.engine.Frame(kFrame);
  EXPECT_EQ(rig.arrow.GetTransform().Position(), (Vec3{1, 2, 3}));
}

// Where the text's left and right ends fall on the camera's screen: a plate reads right when its
// start is left of its end and its top above its bottom.
TEST(NamePlateScript, ReadsLeftToRightAndUprightFromTheMainCameraWhereverItLooksFrom) {
  struct Case {
    const char* what;
    Vec3 camera, lookAt;
  };
  const Case cases[] = {
      {"the follow pose", {0, 16, 10}, {0, 0, 0}},
      {"straight down", {0, 30, 0.001f}, {0, 0, 0}},
      {"from the side", {-12, 6, 0}, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::Engine engine{kDrawing};
    engine.AddSystem(std::make_unique<engine::RenderSystem>());
    engine::Scene& scene = engine.CreateLooseScene("Plates");
    engine::Object& camObj = scene.CreateObject("MainCamera");
    camObj.GetTransform().SetPosition(c.camera);
    camObj.GetTransform().LookAt(c.lookAt);
    auto& cam = camObj.AddComponent<engine::Camera>();
    camObj.AddComponent<game::MainCamScript>().ThisTransform = camObj;
    engine::Object& plate = scene.CreateObject("StaminaAndName");
    plate.GetTransform().SetPosition({0, 2.6f, 0});
    plate.AddComponent<game::NamePlateScript>();  // no camera wired: it takes the main camera itself
    engine.Frame(kFrame);
    const engine::Transform& t = plate.GetTransform();
    const Vec3 left = cam.WorldToScreenPoint(t.TransformPoint({-1, 0, 0}));
    const Vec3 right = cam.WorldToScreenPoint(t.TransformPoint({1, 0, 0}));
    const Vec3 top = cam.WorldToScreenPoint(t.TransformPoint({0, 1, 0}));
    const Vec3 bottom = cam.WorldToScreenPoint(t.TransformPoint({0, -1, 0}));
    EXPECT_LT(left.x, right.x);
    EXPECT_NEAR(left.y, right.y, 0.5f);
    EXPECT_GT(top.y, bottom.y);
    // The plate faces the camera: text reads from a camera looking along the text's +z.
    EXPECT_GT(glm::dot(t.Forward(), camObj.GetTransform().Forward()), 0.999f);
  }
}

// A headless run draws nothing, so the arrows and the plates' turn, which only the eye reads, are left
// as they are (their cost is all window work).
TEST(WindowWork, AHeadlessEngineLeavesPointersAndPlatesAlone) {
  for (const bool drawing : {true, false}) {
    SCOPED_TRACE(drawing ? "drawing" : "headless");
    MiniMapRig rig{engine::EngineSettings{.headless = !drawing}};
    engine::Object& plate = rig.scene.CreateObject("StaminaAndName");
    plate.AddComponent<game::NamePlateScript>().MainCam = rig.camObj;
    rig.target.GetTransform().SetPosition({4, 0, 8});
    rig.engine.Frame(kFrame);
    EXPECT_EQ(rig.arrow.GetTransform().Position() != Vec3(0.0f), drawing);
    EXPECT_EQ(plate.GetTransform().Rotation() == rig.camObj.GetTransform().Rotation(), drawing);
    EXPECT_EQ(rig.pointerObj.GetTransform().Rotation() != engine::Quat(1, 0, 0, 0), drawing);
  }
}

TEST(SetPosition6, AnchorPointsFollowTheTable) {
  using P = game::SelectedPosition6;
  const Vec2 screen{1000, 500}, size{100, 60}, current{123, 321};
  struct Case {
    P where;
    Vec2 expected;
  };
  // Margins 2 % of the height: 10 px on either axis.
  const Case cases[] = {
      {P::TopLeft, {60, 460}},       {P::TopRight, {940, 460}},    {P::BottomLeft, {60, 40}},
      {P::BottomRight, {940, 40}},   {P::InTheMiddle, {500, 250}}, {P::BottomMiddle, {500, 40}},
      {P::TopMiddle, {500, 460}},    {P::LeftMiddle, {60, 250}},   {P::RightMiddle, {940, 250}},
      {static_cast<P>(42), current},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.where));
    EXPECT_EQ(game::SetPosition6::AnchorPoint(c.where, size, current, screen, 2.0f, 2.0f), c.expected);
  }
}

// An element 1 x 0.6 units in front of an orthographic controls camera showing 10 units vertically.
struct AnchorRig {
  engine::Engine engine;
  engine::RenderSystem& render = engine.AddSystem(std::make_unique<engine::RenderSystem>());
  engine::Scene& scene = engine.CreateLooseScene("Hud");
  engine::Object& camObj = scene.CreateObject("ControlsCamera");
  engine::Camera& cam = camObj.AddComponent<engine::Camera>();
  engine::Object* element = nullptr;
  game::SetPosition6* anchor = nullptr;
  AnchorRig() {
    render.SetScreenSize(1000, 500);
    camObj.GetTransform().SetPosition({0, 0, -10});
    cam.SetOrthographic(5.0f);
  }
  void Add(game::SelectedPosition6 where, bool active = true) {
    scene.Instantiate([&](engine::Scene& s) {
      element = &s.CreateObject("Element");
      element->GetTransform().SetLocalScale({1.0f, 0.6f, 0.1f});
      element->AddComponent<engine::MeshRenderer>(engine::Meshes::Box(), nullptr);
      anchor = &element->AddComponent<game::SetPosition6>();
      anchor->ControlsCam = cam;
      anchor->SelectPosition6 = where;
      element->SetActive(active);
      return 0;
    });
  }
  Vec2 Centre() const {
    const Vec3 p = cam.WorldToScreenPoint(element->GetTransform().Position());
    return {p.x, p.y};
  }
};

TEST(SetPosition6, AnchorsWhenCreatedAndAgainAtOnceWhenTheScreenChanges) {
  AnchorRig rig;
  rig.Add(game::SelectedPosition6::TopRight);
  // 1 unit = 50 px: the element is 50 x 30 px, the margins 10 px.
  EXPECT_NEAR(rig.Centre().x, 1000 - 25 - 10, 0.01f);
  EXPECT_NEAR(rig.Centre().y, 500 - 15 - 10, 0.01f);
  EXPECT_FLOAT_EQ(rig.element->GetTransform().Position().z, 0.0f);  // its depth is kept

  rig.render.SetScreenSize(540, 960);  // turned to portrait: 1 unit = 96 px, margins 19.2 px
  rig.engine.Frame(kFrame);
  EXPECT_NEAR(rig.Centre().x, 540 - 48 - 19.2f, 0.01f);
  EXPECT_NEAR(rig.Centre().y, 960 - 28.8f - 19.2f, 0.01f);
}

TEST(SetPosition6, AnElementSwitchedOffDuringAResizeCatchesUpWhenShown) {
  AnchorRig rig;
  rig.Add(game::SelectedPosition6::BottomLeft, false);
  rig.engine.Frame(kFrame);
  rig.render.SetScreenSize(2000, 1000);  // 1 unit = 100 px, margins 20 px
  rig.engine.Frame(kFrame);
  rig.element->SetActive(true);
  EXPECT_NEAR(rig.Centre().x, 50 + 20, 0.01f);
  EXPECT_NEAR(rig.Centre().y, 30 + 20, 0.01f);
}

}  // namespace
