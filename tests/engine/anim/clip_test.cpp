// Clip sampling: values at and between keys, smooth easing, looping wrap and once clamp, events
// passed by playback (including across a loop), and how relative tracks sit on the rest pose.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/anim/pose_binding.h"
#include "engine/core/engine.h"

namespace {

using engine::AnimationClip;
using engine::Interpolation;
using engine::Keyframe;
using engine::TrackProperty;
using engine::Vec3;

TEST(AnimationClip, SamplesAtAndBetweenKeys) {
  engine::Track linear{"",
                       TrackProperty::Position,
                       Interpolation::Linear,
                       true,
                       {{0.0f, Vec3{0, 0, 0}}, {1.0f, Vec3{10, 0, 0}}, {2.0f, Vec3{10, 4, 0}}}};
  engine::Track smooth = linear;
  smooth.interpolation = Interpolation::Smooth;
  struct Case {
    const engine::Track* track;
    float time;
    Vec3 expect;
  };
  const Case cases[] = {
      {&linear, -1.0f, {0, 0, 0}},        // before the first key: the first
      {&linear, 0.0f, {0, 0, 0}},         // at a key
      {&linear, 0.25f, {2.5f, 0, 0}},     // a quarter of the way
      {&linear, 1.0f, {10, 0, 0}},        // at an inner key
      {&linear, 1.5f, {10, 2, 0}},        // second segment
      {&linear, 9.0f, {10, 4, 0}},        // after the last: the last
      {&smooth, 0.25f, {1.5625f, 0, 0}},  // eased: slower near the key (3w² − 2w³ at w = 0.25)
      {&smooth, 0.5f, {5, 0, 0}},         // and meets the line half way
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "t=" << c.time);
    const Vec3 v{c.track->Sample(c.time)};
    EXPECT_NEAR(v.x, c.expect.x, 1e-4f);
    EXPECT_NEAR(v.y, c.expect.y, 1e-4f);
  }
}

TEST(AnimationClip, LoopingWrapsAndOnceClamps) {
  AnimationClip looping("l", 0.5f, true), once("o", 0.5f, false);
  struct Case {
    const AnimationClip* clip;
    double playTime;
    float expect;
  };
  const Case cases[] = {
      {&looping, 0.2, 0.2f}, {&looping, 0.5, 0.0f},   // the end is the start again
      {&looping, 1.3, 0.3f}, {&looping, -0.1, 0.4f},  // backwards wraps too
      {&once, 0.2, 0.2f},    {&once, 0.5, 0.5f},      // a once clip reaches its end...
      {&once, 3.0, 0.5f},    {&once, -1.0, 0.0f},     // ...and stays inside
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.clip->Name() << " " << c.playTime);
    EXPECT_NEAR(c.clip->LocalTime(c.playTime), c.expect, 1e-5f);
  }
}

TEST(AnimationClip, LengthDefaultsToTheLastKeyAndKeysAreSorted) {
  AnimationClip clip("c");
  clip.AddTrack("A", TrackProperty::Scale, {{0.8f, Vec3{2}}, {0.0f, Vec3{1}}}, Interpolation::Linear);
  EXPECT_FLOAT_EQ(clip.Length(), 0.8f);
  EXPECT_FLOAT_EQ(clip.Tracks()[0].keys.front().time, 0.0f);
  EXPECT_NEAR(clip.Tracks()[0].Sample(0.4f).x, 1.5f, 1e-5f);
}

TEST(AnimationClip, EventsFireOncePerPassIncludingAcrossTheLoop) {
  AnimationClip clip("c", 1.0f, true);
  clip.AddEvent(0.5f, "half");
  clip.AddEvent(0.0f, "start");
  struct Case {
    double from, to;
    bool loop;
    std::vector<std::string> expect;
  };
  const Case cases[] = {
      {0.0, 0.1, true, {"start"}},  // the start is passed on the first step
      {0.4, 0.5, true, {}},         // [from, to): 0.5 belongs to the next step
      {0.5, 0.6, true, {"half"}},  {0.9, 1.6, true, {"start", "half"}},  // second loop
      {0.6, 0.6, true, {}},                                              // no time passed
      {0.9, 1.2, false, {}},                                             // once: nothing after the end...
      {0.2, 0.7, false, {"half"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << ".." << c.to);
    std::vector<std::string> fired;
    clip.ForEachEventBetween(c.from, c.to, c.loop,
                             [&](const engine::ClipEvent& e) { fired.push_back(e.name); });
    EXPECT_EQ(fired, c.expect);
  }
  AnimationClip once("o", 1.0f, false);
  once.AddEvent(1.0f, "end");
  std::vector<std::string> fired;
  once.ForEachEventBetween(0.9, 1.0, false, [&](const engine::ClipEvent& e) { fired.push_back(e.name); });
  EXPECT_EQ(fired, std::vector<std::string>{"end"});  // ...but its very end counts
}

// The rotations worked out once must be the ones FromEuler gives for the interpolated angles, at
// keys, between them and outside them, whichever angles change (a swing past 180 degrees too,
// which a shortest-way blend of the key rotations would get wrong).
TEST(RotationKeys, SampleAsFromEulerOfTheInterpolatedAngles) {
  struct Case {
    const char* what;
    std::vector<Keyframe> keys;
    Interpolation interpolation;
  };
  const Case cases[] = {
      {"one key", {{0, Vec3{10, 20, 30}}}, Interpolation::Smooth},
      {"x only",
       {{0, Vec3{-40, 0, -10}}, {0.5f, Vec3{40, 0, -10}}, {1, Vec3{-40, 0, -10}}},
       Interpolation::Smooth},
      {"y only, past 180", {{0, Vec3{0, -150, 0}}, {1, Vec3{0, 150, 0}}}, Interpolation::Linear},
      {"z only", {{0, Vec3{5, 0, -12}}, {1, Vec3{5, 0, 12}}}, Interpolation::Smooth},
      {"every angle",
       {{0, Vec3{-30, 10, -70}}, {0.4f, Vec3{30, -20, -40}}, {1, Vec3{0}}},
       Interpolation::Smooth},
      {"held, then a turn",
       {{0, Vec3{-70, 0, 0}}, {0.5f, Vec3{-70, 0, 0}}, {1, Vec3{0, 90, 0}}},
       Interpolation::Linear},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AnimationClip clip("c");
    const engine::Track& track = clip.AddTrack("", TrackProperty::Rotation, c.keys, c.interpolation);
    const engine::RotationKeys keys(track);
    ASSERT_TRUE(keys.Fits(track));
    for (float t = -0.25f; t <= 1.25f; t += 0.05f) {
      SCOPED_TRACE(t);
      const engine::Quat expect = engine::FromEuler(Vec3(track.Sample(t)));
      const engine::Quat got = keys.Sample(track, t);
      for (int i = 0; i < 4; ++i) EXPECT_NEAR(got[i], expect[i], 1e-6f);
    }
  }
  // A track given keys after its clip was laid out is turned as it stands, not as it was.
  engine::Engine engine;
  engine::Object& root = engine.CreateLooseScene("s").CreateObject("Root");
  AnimationClip clip("c", 1.0f);
  engine::Track& track =
      clip.AddTrack("", TrackProperty::Rotation, {{0, Vec3{0}}}, Interpolation::Linear, false);
  engine::BindingLayout layout;
  const int index = layout.AddClip(clip);
  track.keys.emplace_back(1.0f, Vec3{0, 90, 0});
  engine::PoseBinding binding;
  binding.Bind(root, layout);
  engine::Pose pose;
  binding.Reset(pose);
  binding.Sample(pose, clip, layout, index, 0.5f);
  EXPECT_NEAR(std::abs(glm::dot(pose[0].rotation, engine::FromEuler({0, 45, 0}))), 1.0f, 1e-5f);
}

TEST(PoseBinding, RelativeTracksSitOnTheRestPoseAndMissingTargetsAreSkipped) {
  engine::Engine engine;
  engine::Scene& scene = engine.CreateLooseScene("s");
  engine::Object& root = scene.CreateObject("Root");
  engine::Object& arm = scene.CreateObject("Arm", &root);
  arm.GetTransform().SetLocalPosition({5, 1, 0});
  arm.GetTransform().SetLocalScale(Vec3{2});

  AnimationClip clip("c", 1.0f);
  clip.AddTrack("Arm", TrackProperty::Position, {{0, Vec3{0, 1, 0}}}, Interpolation::Linear, true);
  clip.AddTrack("Arm", TrackProperty::Scale, {{0, Vec3{0.5f}}}, Interpolation::Linear, true);
  clip.AddTrack("Arm", TrackProperty::Rotation, {{0, Vec3{0, 90, 0}}}, Interpolation::Linear, false);
  clip.AddTrack("Gone", TrackProperty::Position, {{0, Vec3{9}}});
  engine::BindingLayout layout;
  const int index = layout.AddClip(clip);
  ASSERT_EQ(layout.Targets().size(), 2u);  // one target per path, channels merged

  engine::PoseBinding binding;
  binding.Bind(root, layout);
  engine::Pose pose;
  binding.Reset(pose);
  binding.Sample(pose, clip, layout.TrackTargets(index), 0);
  binding.Apply(pose);
  const engine::Transform& t = arm.GetTransform();
  EXPECT_EQ(t.LocalPosition(), (Vec3{5, 2, 0}));  // rest + offset
  EXPECT_EQ(t.LocalScale(), Vec3{1});             // rest × factor
  EXPECT_NEAR(glm::dot(t.LocalRotation(), engine::FromEuler({0, 90, 0})), 1.0f, 1e-5f);

  binding.Unbind();  // back to rest
  EXPECT_EQ(t.LocalPosition(), (Vec3{5, 1, 0}));
  EXPECT_EQ(t.LocalScale(), Vec3{2});
}

}  // namespace
