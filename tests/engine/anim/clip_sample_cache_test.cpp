// Animators that share a controller share their samples within a pass: every one of them must still
// show, bit for bit, the pose it shows alone, whether it plays in step with others, out of step,
// from another rest pose, in the middle of a cross-fade, or after the pass ran out of shared slots.
#include "engine/anim/clip_sample_cache.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/core/float_bits.h"

namespace {

using engine::AnimationClip;
using engine::AnimatorController;
using engine::Keyframe;
using engine::TrackProperty;
using engine::Vec3;

std::shared_ptr<const AnimatorController> Controller() {
  auto c = AnimatorController::Make();
  auto sway = AnimationClip::Make("sway", 1.0f, true);
  sway->AddTrack("A", TrackProperty::Rotation,
                 {{0, Vec3{0, 0, -10}}, {0.5f, Vec3{20, 0, 10}}, {1, Vec3{0, 0, -10}}});
  sway->AddTrack("A", TrackProperty::Scale, {{0, Vec3{1}}, {0.5f, Vec3{1.1f, 1.2f, 1.1f}}, {1, Vec3{1}}});
  sway->AddTrack("A/B", TrackProperty::Position, {{0, Vec3{0}}, {0.3f, Vec3{0, 0.4f, 0}}, {1, Vec3{0}}});
  auto turn = AnimationClip::Make("turn", 0.8f, true);
  turn->AddTrack("A/B", TrackProperty::Rotation, {{0, Vec3{0, -45, 0}}, {0.8f, Vec3{0, 45, 0}}});
  const int a = c->AddState("Sway", sway);
  const int b = c->AddState("Turn", turn);
  c->AddTransition(a, "Go", b, 0.1f);
  return c;
}

struct Figure {
  engine::Object* root = nullptr;
  engine::Animator* animator = nullptr;
  engine::Transform* a = nullptr;
  engine::Transform* b = nullptr;
};

struct Member {
  float speed;
  Vec3 restTurn;  // of A, degrees
  int goAt;       // frame of the trigger, -1 for none
};

Figure Make(engine::Scene& scene, const std::shared_ptr<const AnimatorController>& c, const Member& s) {
  Figure f;
  f.root = &scene.CreateObject("Root");
  engine::Object& a = scene.CreateObject("A", f.root);
  engine::Object& b = scene.CreateObject("B", &a);
  a.GetTransform().SetLocalEulerAngles(s.restTurn);
  b.GetTransform().SetLocalPosition({0, 1, 0});
  f.a = &a.GetTransform();
  f.b = &b.GetTransform();
  f.animator = &f.root->AddComponent<engine::Animator>();
  f.animator->SetController(c);
  f.animator->speed = s.speed;
  return f;
}

// The local pose of A and B as raw bits.
std::vector<std::uint32_t> Bits(const Figure& f) {
  std::vector<std::uint32_t> out;
  for (const engine::Transform* t : {f.a, f.b}) {
    const engine::Quat q = t->LocalRotation();
    for (float v : {q.w, q.x, q.y, q.z}) out.push_back(engine::FloatBits(v));
    for (int i = 0; i < 3; ++i) out.push_back(engine::FloatBits(t->LocalPosition()[i]));
    for (int i = 0; i < 3; ++i) out.push_back(engine::FloatBits(t->LocalScale()[i]));
  }
  return out;
}

TEST(ClipSampleCache, SharedSamplesGiveEveryAnimatorItsOwnPose) {
  const Member kinds[] = {
      {1.0f, Vec3{0}, -1},         // the plain crowd member
      {1.0f, Vec3{0, 90, 0}, -1},  // in step, turned differently at rest
      {1.0f, Vec3{0}, 7},          // in step until it cross-fades away
      {0.5f, Vec3{5, 0, 0}, 12},   // out of step
      {-1.0f, Vec3{0}, -1},        // backwards
  };
  const auto c = Controller();
  std::vector<Member> crowd;
  for (int copy = 0; copy < 3; ++copy)
    for (const Member& s : kinds) crowd.push_back(s);
  // More distinct times than the pass shares: the rest sample for themselves.
  for (std::size_t i = 0; i < engine::ClipSampleCache::kCapacity + 2; ++i)
    crowd.push_back({0.6f + 0.05f * static_cast<float>(i), Vec3{0}, -1});

  engine::Engine together;
  engine::Scene& scene = together.CreateLooseScene("crowd");
  std::vector<Figure> figures;
  for (const Member& s : crowd) figures.push_back(Make(scene, c, s));
  struct Alone {
    std::unique_ptr<engine::Engine> engine = std::make_unique<engine::Engine>();
    Figure figure;
  };
  std::vector<Alone> alone(crowd.size());
  for (std::size_t i = 0; i < crowd.size(); ++i)
    alone[i].figure = Make(alone[i].engine->CreateLooseScene("alone"), c, crowd[i]);

  for (int frame = 0; frame < 40; ++frame) {
    for (std::size_t i = 0; i < crowd.size(); ++i)
      if (crowd[i].goAt == frame) {
        figures[i].animator->SetTrigger("Go");
        alone[i].figure.animator->SetTrigger("Go");
      }
    together.Frame(0.02f);
    for (Alone& a : alone) a.engine->Frame(0.02f);
    for (std::size_t i = 0; i < crowd.size(); ++i)
      ASSERT_EQ(Bits(figures[i]), Bits(alone[i].figure)) << "figure " << i << ", frame " << frame;
  }
}

}  // namespace
