// ClipPlayer: play from the start, stop rewinds to the first frame, held stays put, once clips end on
// their last frame, length; and a clip that moves a child collider moves its trigger volume in real physics,
// headless.
#include "engine/anim/clip_player.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/colliders.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody.h"
#include "tests/engine/physics/trigger_probe.h"

namespace {

using engine::AnimationClip;
using engine::ClipPlayer;
using engine::Interpolation;
using engine::TrackProperty;
using engine::Vec3;

// Child "Arm" slides from x = 0 to x = 4 in one second.
std::shared_ptr<AnimationClip> Slide(bool loop) {
  auto clip = AnimationClip::Make("slide", 1.0f, loop);
  clip->AddTrack("Arm", TrackProperty::Position, {{0, Vec3{0}}, {1, Vec3{4, 0, 0}}}, Interpolation::Linear);
  return clip;
}

struct Rig {
  engine::Engine engine;
  engine::Scene& scene = engine.CreateLooseScene("s");
  engine::Object& root = scene.CreateObject("Obstruction");
  engine::Object& arm = scene.CreateObject("Arm", &root);
  ClipPlayer& player = root.AddComponent<ClipPlayer>();
  float X() const { return arm.GetTransform().LocalPosition().x; }
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) engine.Frame(0.02f);
  }
};

TEST(ClipPlayer, PlayStopAndLength) {
  struct Case {
    const char* name;
    bool loop;
    std::function<void(Rig&)> act;
    float x;
    bool playing;
  };
  const Case cases[] = {
      {"does nothing until played", true, [](Rig& r) { r.Run(10); }, 0, false},
      {"plays from the start", true, [](Rig& r) { r.player.Play(), r.Run(25); }, 2, true},
      {"a looping clip wraps", true, [](Rig& r) { r.player.Play(), r.Run(60); }, 0.8f, true},
      {"a once clip stops on its last frame", false, [](Rig& r) { r.player.Play(), r.Run(60); }, 4, false},
      {"stop rewinds to the first frame", true,
       [](Rig& r) {
         r.player.Play();
         r.Run(25);
         r.player.Stop();
         r.Run(5);
       },
       0, false},
      {"play again starts over", false,
       [](Rig& r) {
         r.player.Play();
         r.Run(60);
         r.player.Play();
         r.Run(10);
       },
       0.8f, true},
      {"held stays where it is", true,
       [](Rig& r) {
         r.player.Play();
         r.Run(25);
         r.player.held = true;
         r.Run(30);
       },
       2, true},
      {"released goes on from where it stood", true,
       [](Rig& r) {
         r.player.Play();
         r.Run(25);
         r.player.held = true;
         r.Run(30);
         r.player.held = false;
         r.Run(10);
       },
       2.8f, true},
      {"speed scales playback", true,
       [](Rig& r) {
         r.player.speed = 0.5f;
         r.player.Play();
         r.Run(25);
       },
       1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rig rig;
    rig.player.clip = Slide(c.loop);
    EXPECT_FLOAT_EQ(rig.player.Length(), 1.0f);
    c.act(rig);
    EXPECT_NEAR(rig.X(), c.x, 1e-4f);
    EXPECT_EQ(rig.player.IsPlaying(), c.playing);
  }
}

// Prepared ahead (on enable, for a first Play mid-match that allocates nothing), the player still
// takes the rest pose at that Play: a target moved in between goes back to where it was moved to
// when another clip takes over, and the new clip's own layout is used.
TEST(ClipPlayer, APreparedClipReadsItsRestPoseAtTheFirstPlay) {
  Rig rig;
  rig.player.clip = Slide(false);
  rig.player.Prepare();
  rig.arm.GetTransform().SetLocalPosition(Vec3{7, 0, 0});
  rig.player.Play();
  rig.Run(25);
  EXPECT_NEAR(rig.X(), 9, 1e-4f) << "half the slide on top of the rest read at Play (7), not at Prepare (0)";
  auto grow = AnimationClip::Make("grow", 1.0f, false);
  grow->AddTrack("Arm", TrackProperty::Scale, {{0, Vec3{1}}, {1, Vec3{3}}}, Interpolation::Linear);
  rig.player.clip = grow;
  rig.player.Play();
  rig.Run(25);
  EXPECT_NEAR(rig.X(), 7, 1e-4f) << "the slide's rest, as it stood at its first Play";
  EXPECT_NEAR(rig.arm.GetTransform().LocalScale().x, 2, 1e-4f);
}

TEST(ClipPlayer, WithoutAClipNothingPlays) {
  Rig rig;
  EXPECT_FALSE(rig.player.Play());
  EXPECT_FALSE(rig.player.IsPlaying());
  EXPECT_EQ(rig.player.Length(), 0.0f);
  rig.player.Stop();
  rig.Run(3);
}

TEST(ClipPlayer, ClipMovingAChildColliderMovesItsTriggerVolume) {
  test::EventLog log;
  Rig rig;
  engine::PhysicsSystem::Install(rig.engine);
  rig.arm.SetLayer(engine::kLayerLevel);
  rig.arm.SetTag("Hit");
  auto& box = rig.arm.AddComponent<engine::BoxCollider>();
  box.SetTrigger(true);
  box.SetSize(Vec3{1});
  rig.arm.AddComponent<test::TriggerProbe>(log, "Arm");

  engine::Object& body = rig.scene.CreateObject("Body");
  body.SetLayer(engine::kLayerBody);
  body.GetTransform().SetPosition({4, 0, 0});
  body.AddComponent<engine::Rigidbody>().SetKinematic(true);
  auto& capsule = body.AddComponent<engine::CapsuleCollider>();
  capsule.SetRadius(0.4f);
  capsule.SetTrigger(true);
  body.AddComponent<test::TriggerProbe>(log, "Body");

  rig.player.clip = Slide(false);
  rig.Run(5);
  EXPECT_TRUE(log.empty());  // standing still at x = 0: far from the body
  rig.player.Play();
  rig.Run(60);  // slides to x = 4, into the body
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.front(), "Arm.Enter(Body)");
  EXPECT_NE(std::find(log.begin(), log.end(), "Body.Enter(Arm)"), log.end());

  log.clear();
  rig.player.Stop();  // back to x = 0: the volume leaves
  rig.Run(2);
  EXPECT_NE(std::find(log.begin(), log.end(), "Body.Exit(Arm)"), log.end());
}

}  // namespace
