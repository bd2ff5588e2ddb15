// The main camera's framing, descent and follow, and the mini-map camera, in game time.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "game/camera/main_cam_script.h"
#include "game/camera/mini_map_cam_script.h"

namespace {

using engine::Vec3;

constexpr float kFrame = 1.0f / 60;

// An engine with one target and both cameras. The members depend on their declaration order, since
// each reference is initialised from ones above it. The constructor links scripts, transforms and
// target before any frame runs.
struct Rig {
  engine::Engine engine;
  engine::Scene& scene = engine.CreateLooseScene("Cameras");
  engine::Object& target = scene.CreateObject("Player");
  engine::Object& mainObj = scene.CreateObject("MainCamera");
  engine::Object& miniObj = scene.CreateObject("MiniMapCamera");
  game::MainCamScript& main = mainObj.AddComponent<game::MainCamScript>();
  game::MiniMapCamScript& mini = miniObj.AddComponent<game::MiniMapCamScript>();
  Rig(Vec3 cameraAt, Vec3 targetAt) {
    main.ThisTransform = mainObj;
    mini.ThisTransform = miniObj;
    mainObj.GetTransform().SetPosition(cameraAt);
    miniObj.GetTransform().SetPosition({0, 40, 0});
    target.GetTransform().SetPosition(targetAt);
    main.Target = target;
    mini.Target = target;
  }
  void Seconds(float s) {
    // Adding 0.5 rounds to the nearest whole frame, so 0.45 s gives 27 frames even if the division
    // lands just below.
    for (int i = 0; i < static_cast<int>(s / kFrame + 0.5f); ++i) engine.Frame(kFrame);
  }
  Vec3 Cam() const { return mainObj.GetTransform().Position(); }
  // How far the camera's view line passes from the target.
  float OffCentre() const {
    // The cross product of two unit vectors has the sine of their angle as its length; times the
    // distance, that is the gap in world units. A target 10 away and 30 degrees off gives 5.
    const Vec3 to = target.GetTransform().Position() - Cam();
    return glm::length(glm::cross(glm::normalize(to), mainObj.GetTransform().Forward())) * glm::length(to);
  }
};

TEST(Cameras, BeforeTheStartTheCameraKeepsItsHeightButFramesThePlayer) {
  Rig rig({0, 23, 10}, {6, 0, -4});
  rig.Seconds(1.0f);
  EXPECT_FLOAT_EQ(rig.Cam().y, 23.0f);
  // The camera moves to the player's x and to 10 beyond its z: -4 + 10 = 6.
  EXPECT_NEAR(rig.Cam().x, 6.0f, 1e-4f);
  EXPECT_NEAR(rig.Cam().z, 6.0f, 1e-4f);
  EXPECT_NEAR(rig.OffCentre(), 0.0f, 1e-3f);
  EXPECT_FALSE(rig.main.GameStarted);
  // The mini-map already sits over the player, at its own height.
  EXPECT_EQ(rig.miniObj.GetTransform().Position(), (Vec3{6, 40, -4}));
}

TEST(Cameras, DescendsSevenUnitsInTwoSecondsTrackingThePlayerThenFollows) {
  Rig rig({0, 23, 10}, {0, 0, 0});
  rig.main.StartTheGame();
  rig.main.StartTheGame();  // a second call starts no second descent
  // Four steps of 0.45 s reach 1.8 s, short of the two-second descent from 23 to 16. The 0.25 s
  // after the loop carries it past the end.
  for (int i = 0; i < 4; ++i) {
    rig.target.GetTransform().Translate({0.5f, 0, 0});
    rig.Seconds(0.45f);
    EXPECT_NEAR(rig.OffCentre(), 0.0f, 0.05f);
    EXPECT_FALSE(rig.main.GameStarted);
    EXPECT_GT(rig.Cam().y, 16.0f);
  }
  rig.Seconds(0.25f);
  EXPECT_TRUE(rig.main.GameStarted);
  EXPECT_FLOAT_EQ(rig.Cam().y, 16.0f);

  rig.target.GetTransform().SetPosition({5, 0, -3});
  rig.Seconds(kFrame);
  // The follow offset is 16 up and 10 along z, so a target at (5, 0, -3) puts the camera at (5,
  // 16, 7).
  EXPECT_NEAR(glm::length(rig.Cam() - Vec3{5, 16, 7}), 0.0f, 1e-4f);
  EXPECT_NEAR(rig.OffCentre(), 0.0f, 1e-4f);
  EXPECT_NEAR(rig.mainObj.GetTransform().Right().y, 0.0f, 1e-5f);  // world up as up: no roll
}

TEST(Cameras, ACameraAtOrBelowTheFollowHeightFollowsAtOnce) {
  Rig rig({0, 12, 10}, {2, 0, 2});
  rig.main.StartTheGame();
  rig.Seconds(kFrame);
  EXPECT_TRUE(rig.main.GameStarted);
  // Starting at 12, below the follow height, the camera is lifted to 16 within a single frame.
  EXPECT_NEAR(glm::length(rig.Cam() - Vec3{2, 16, 12}), 0.0f, 1e-4f);
}

}  // namespace
