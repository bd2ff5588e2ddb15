// Steering from touches on the real HUD: which finger steers, the heading it sets, the joystick's
// reach, the movement each physics step, the animation calls on the way, and walls on real physics.
#include <gtest/gtest.h>

#include <vector>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/rigidbody.h"
#include "tests/game/player/player_field.h"

namespace {

using engine::TouchEventKind;
using engine::Vec2;
using engine::Vec3;

// Touch scripts written as tables are played on the HUD through Run, which hands each step to the
// fixture's Touch, so every event gets a frame of its own. The tests then read back the player's
// steering finger, heading and speed, and the body's position in the simulation. Movement needs
// Start first; touches made before it are ignored. The animation table skips the touches and sets
// the player's flags directly. Time passes in frames of 0.02 s, so distances can be worked out
// from speed times seconds.
struct Step {
  TouchEventKind kind;
  int finger;
  Vec2 offset;  // pixels from the middle of the screen
  bool onBoostButton = false;
};

class PlayerSteering : public test::PlayerField {
 protected:
  // Offsets count from the middle of the screen, not from the finger's previous place: Down at
  // {100, 0} then Move to {100, -20} is a drag of 20 pixels down. A step on the boost button
  // ignores its offset.
  void Run(const std::vector<Step>& steps) {
    for (const Step& s : steps) {
      const Vec2 at = s.onBoostButton ? ScreenOf(Hud("LeftBoostButt")) : kPadPoint + s.offset;
      Touch(s.kind, s.finger, at);
    }
  }
};

TEST_F(PlayerSteering, TouchesSetTheSteeringFingerAndHeading) {
  constexpr auto D = TouchEventKind::Down, M = TouchEventKind::Move, U = TouchEventKind::Up,
                 C = TouchEventKind::Cancel;
  // A touchId of -1 means that no finger steers. The heading's y is not compared.
  struct Case {
    const char* name;
    bool joystick;
    std::vector<Step> steps;
    int touchId;
    Vec3 direction;
    bool running;
  };
  // The camera stands at z 10 and looks at the origin, so up the screen is world -z. A swipe gives
  // the drag in pixels with both signs turned: {0, 40} becomes z -40. After a lift the last
  // heading remains and just the speed drops. With the joystick the heading is in world units: the
  // view is 10 units high over 720 pixels, so 10 pixels give 0.139, and 400 pixels would give 5.56
  // but are held at 1.
  const Case cases[] = {
      {"first touch: no heading yet", false, {{D, 0, {0, 0}}}, 0, {0, 0, 0}, true},
      {"swipe up heads away from the camera", false, {{D, 0, {0, 0}}, {M, 0, {0, 40}}}, 0, {0, 0, -40}, true},
      {"swipe right heads to world -x", false, {{D, 0, {0, 0}}, {M, 0, {25, 0}}}, 0, {-25, 0, 0}, true},
      {"a stationary finger keeps the heading",
       false,
       {{D, 0, {0, 0}}, {M, 0, {0, 40}}, {M, 0, {0, 40}}, {M, 0, {0, 40}}},
       0,
       {0, 0, -40},
       true},
      {"lifting stops", false, {{D, 0, {0, 0}}, {M, 0, {10, 0}}, {U, 0, {10, 0}}}, -1, {-10, 0, 0}, false},
      {"a cancelled touch stops", false, {{D, 0, {0, 0}}, {C, 0, {0, 0}}}, -1, {0, 0, 0}, false},
      {"a second finger takes over; the first lifting changes nothing",
       false,
       {{D, 0, {0, 0}}, {D, 1, {100, 0}}, {M, 0, {0, 30}}, {U, 0, {0, 30}}, {M, 1, {100, -20}}},
       1,
       {0, 0, 20},
       true},
      {"a touch that begins on a button does not steer",
       false,
       {{D, 0, {}, true}, {M, 0, {0, 30}}},
       -1,
       {0, 0, 0},
       false},
      {"joystick: the heading is the thumb's offset",
       true,
       {{D, 0, {0, 0}}, {M, 0, {-10, 0}}},
       0,
       {0.139f, 0, 0},
       true},
      {"joystick: the thumb stops at radius 1",
       true,
       {{D, 0, {0, 0}}, {M, 0, {0, -400}}},
       0,
       {0, 0, 1},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new engine per case keeps a finger or heading of the last case out of this one. BuildField
    // must follow, since the fixture's scene and player pointers still lead into the engine just
    // destroyed.
    MakeEngine();
    BuildField();
    player_->UsingJoyStick = c.joystick;
    Start();
    Run(c.steps);
    EXPECT_EQ(player_->TouchID, c.touchId);
    EXPECT_NEAR(player_->Direction.x, c.direction.x, 0.01f);
    EXPECT_NEAR(player_->Direction.z, c.direction.z, 0.01f);
    EXPECT_EQ(player_->CurrSpeed > 0, c.running);
    if (c.joystick) {
      const Vec3 base = Hud("Joystick").GetTransform().Position();
      const Vec3 thumb = Hud("JoystickThumb").GetTransform().Position();
      // Vec2 drops the depth, so the reach is measured in the HUD's plane; the small margin allows
      // for float rounding at exactly 1.
      EXPECT_LE(glm::length(Vec2(thumb - base)), 1.0f + 1e-4f);
      EXPECT_TRUE(Hud("Joystick").ActiveSelf());
    }
  }
}

TEST_F(PlayerSteering, RunsAlongItsFacingAndTurnsTowardsTheHeading) {
  Start();
  EXPECT_TRUE(Hud("TouchToStartInfo").ActiveSelf());
  Down(0, kPadPoint);
  EXPECT_FALSE(Hud("TouchToStartInfo").ActiveSelf());
  EXPECT_EQ(player_->PlayerAnimator->CurrentStateName(), "Run");
  // The frame run by Down has already consumed the trigger, so none may be left to fire a second
  // transition later.
  EXPECT_EQ(player_->PlayerAnimator->PendingTriggerCount(), 0);
  // 50 frames at speed 3 make 3 units; the margin of 0.15 takes in the extra frame or two around
  // the touch, 0.06 units each.
  Seconds(1.0f);
  // No heading yet: it faces world +z and runs 3 units a second that way.
  EXPECT_NEAR(PlayerPos().z, 3.0f, 0.15f);
  EXPECT_NEAR(PlayerPos().x, 0.0f, 0.01f);
  EXPECT_NEAR(PlayerPos().y, 0.0f, 1e-4f);
  Move(0, kPadPoint + Vec2{30, 0});  // heading world -x
  Seconds(2.0f);
  // The turn eases in instead of snapping: after two seconds the facing is within about 18 degrees
  // of the heading (cosine 0.95) but not yet exactly on it.
  EXPECT_LT(glm::dot(player_->GetTransform().Forward(), Vec3{-1, 0, 0}), 1.0f);
  EXPECT_GT(glm::dot(player_->GetTransform().Forward(), Vec3{-1, 0, 0}), 0.95f);
  EXPECT_NEAR(player_->GetTransform().Up().y, 1.0f, 1e-4f);  // turns only about the vertical
  Up(0, kPadPoint);
  EXPECT_EQ(player_->CurrSpeed, 0.0f);
  EXPECT_EQ(player_->PlayerAnimator->CurrentStateName(), "Idle");
  // Taken after the frame that saw the lift. The margin of 0.02 below is smaller than one running
  // step of 0.06, so a single step too many would show.
  const Vec3 stopped = PlayerPos();
  Seconds(0.5f);
  EXPECT_NEAR(glm::length(PlayerPos() - stopped), 0.0f, 0.02f);
}

// Calls SetAnimAccordingly directly and runs no frame, so the triggers it sets stay pending and
// can be counted.
TEST_F(PlayerSteering, FlagsSetSpeedTriggerAndSoundsThroughTheAnimationCalls) {
  struct Case {
    const char* name;
    bool captured, hitted, tired, boosted, steering;
    float speed;
    const char* trigger;
    float pitch, rotation;  // footsteps and turning rate (unchanged when captured)
  };
  // The rows fix the precedence: captured beats hit, and hit beats tired. A boost raises the speed
  // from 3 to 4 while running and does nothing for a standing player. Standing rows, like captured
  // ones, leave footstep pitch and turning rate as they were.
  const Case cases[] = {
      {"normal, running", false, false, false, false, true, 3, "GoToRun", 1, 7},
      {"boosted, running", false, false, false, true, true, 4, "GoToRun", 1.4f, 7},
      {"tired, running", false, false, true, false, true, 1.5f, "GoToTiredRun", 0.6f, 3},
      {"hit, running", false, true, true, false, true, 1, "GoToHitRun", 0.6f, 3},
      {"captured, running", true, true, false, true, true, 0, "GoToCaught", 0.5f, 2},
      {"normal, standing", false, false, false, true, false, 0, "GoToIdle", 0.5f, 2},
      {"tired, standing", false, false, true, false, false, 0, "GoToTiredIdle", 0.5f, 2},
      {"hit, standing", false, true, true, false, false, 0, "GoToHitIdle", 0.5f, 2},
      {"captured, standing", true, false, false, false, false, 0, "GoToCaught", 0.5f, 2},
  };
  player_->UsingJoyStick = true;
  engine::Animator& anim = *player_->PlayerAnimator;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // 0.5 and 2 match no value that a running row sets, so finding them afterwards proves the call
    // left them alone.
    player_->FootStepNoise->pitch = 0.5f;
    player_->RotationSpeed = 2;
    anim.SetTrigger("GoToRun");  // left over from before: reset by the call
    player_->Captured = c.captured;
    player_->Hitted = c.hitted;
    player_->Tired = c.tired;
    player_->Boosted = c.boosted;
    player_->TouchID = c.steering ? 0 : -1;
    player_->SetAnimAccordingly();
    EXPECT_FLOAT_EQ(player_->CurrSpeed, c.speed);
    EXPECT_TRUE(anim.IsTriggerSet(c.trigger));
    // A count of 1 shows that both the GoToRun set above and the trigger left pending by the
    // previous row were cleared.
    EXPECT_EQ(anim.PendingTriggerCount(), 1);
    EXPECT_FLOAT_EQ(player_->FootStepNoise->pitch, c.pitch);
    EXPECT_FLOAT_EQ(player_->RotationSpeed, c.rotation);
    if (!c.captured) {
      EXPECT_EQ(player_->FootStepNoise->IsPlaying(), c.steering);
      EXPECT_FLOAT_EQ(player_->TiredEffectNoise->pitch, c.steering ? 1.0f : 0.8f);
    }
  }
}

TEST_F(PlayerSteering, WallsStopTheBody) {
  // A wall across the way 3 units ahead, as the level's walls are built (solid, level layer).
  engine::Object& wall = scene_->CreateObject("Wall");
  wall.SetLayer(engine::kLayerLevel);
  // With a depth of 1 the near face lies at z 3.0, and with a height of 2 the wall stands on the
  // floor's top at y 0.
  wall.GetTransform().SetPosition({0, 1, 3.5f});
  wall.AddComponent<engine::BoxCollider>().SetSize({10, 2, 1});
  Start();
  Down(0, kPadPoint);
  Seconds(4.0f);  // 12 units of running
  // The body's centre must halt one radius before the face, give or take 0.05 for contact overlap.
  // The lower bound of 2.0 shows that it did run up to the wall.
  EXPECT_LT(PlayerPos().z, 3.0f - game::kBodyRadius + 0.05f);
  EXPECT_GT(PlayerPos().z, 2.0f);
  EXPECT_NEAR(PlayerPos().y, 0.0f, 1e-4f);
}

TEST_F(PlayerSteering, NothingMovesBeforeTheStartAndWhilePaused) {
  Down(0, kPadPoint);  // before StartTheGame
  Seconds(0.5f);
  EXPECT_EQ(player_->TouchID, -1);
  EXPECT_NEAR(glm::length(PlayerPos()), 0.0f, 1e-4f);
  // Ends the ignored touch, so the second half starts with no finger on the screen.
  Up(0, kPadPoint);

  // Joystick mode lets the end of the test check that the stick is hidden again as well.
  player_->UsingJoyStick = true;
  Start();
  Down(1, kPadPoint);
  Move(1, kPadPoint + Vec2{0, 30});
  player_->SetGameStatus(true);
  const Vec3 at = PlayerPos();
  // Frames go on during the pause, so the input system passes this lift while the player is not
  // looking. Keeping finger 1 as the steering finger would leave the player running after the
  // resume.
  Up(1, kPadPoint);  // lifted during the pause: never seen to end
  Seconds(0.5f);
  EXPECT_NEAR(glm::length(PlayerPos() - at), 0.0f, 0.02f);
  player_->SetGameStatus(false);
  // The steering touch was dropped with the pause: no running on without a finger.
  EXPECT_EQ(player_->TouchID, -1);
  EXPECT_EQ(player_->CurrSpeed, 0.0f);
  EXPECT_FALSE(Hud("Joystick").ActiveSelf());
  Seconds(0.5f);
  EXPECT_NEAR(glm::length(PlayerPos() - at), 0.0f, 0.02f);
}

TEST_F(PlayerSteering, WithoutAnAnimatorTheSpeedStaysZero) {
  // The fixture gives the player an animator when the template has none, so it has to be taken
  // away here. The speed is set along with the animation triggers, so without an animator a
  // steering touch moves nothing.
  player_->PlayerAnimator = nullptr;
  Start();
  Down(0, kPadPoint);
  Seconds(0.5f);
  EXPECT_EQ(player_->CurrSpeed, 0.0f);
  EXPECT_NEAR(glm::length(PlayerPos()), 0.0f, 1e-3f);
}

}  // namespace
