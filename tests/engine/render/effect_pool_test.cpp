// Short-lived effects: bursts age and go, a full pool gives way to the newest, and a frame draws a
// pool's particles instanced (blended ones per shape, solid ones with the opaque meshes) and its
// labels as text facing the camera.
#include "engine/render/effect_pool.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"

namespace {

using engine::EffectBurst;
using engine::EffectPool;
using engine::EffectShape;
using engine::Vec3;

struct Field {
  engine::Engine engine;
  engine::RenderSystem& render = engine.AddSystem(std::make_unique<engine::RenderSystem>());
  engine::Scene& scene = engine.CreateLooseScene("fx");
  EffectPool& pool = scene.CreateObject("effects").AddComponent<EffectPool>(64, 4);
  engine::Camera& camera = [this]() -> engine::Camera& {
    engine::Object& cam = scene.CreateObject("cam");
    cam.GetTransform().SetPosition({0, 8, -12});
    cam.GetTransform().LookAt({0, 0, 0});
    return cam.AddComponent<engine::Camera>();
  }();
};

EffectBurst Burst(EffectShape shape, int count, bool fade) {
  EffectBurst b;
  b.shape = shape;
  b.count = count;
  b.fade = fade;
  b.life = 0.5f;
  b.size = 0.3f;
  return b;
}

TEST(EffectPool, BurstFliesFallsAndIsGoneAfterItsLife) {
  Field f;
  EffectBurst b = Burst(EffectShape::Spark, 20, true);
  b.origin = {1, 2, 3};
  b.rise = 0;
  b.speed = 4;
  b.gravity = -10;
  f.pool.Emit(b);
  ASSERT_EQ(f.pool.LiveParticles(), 20);
  for (int i = 0; i < 10; ++i) f.pool.Advance(0.02f);
  float meanY = 0;
  for (const EffectPool::Particle& p : f.pool.Particles()) {
    EXPECT_GT(glm::length(p.position - b.origin), 0.3f);  // every one has flown out
    EXPECT_LT(EffectPool::AlphaOf(p), 1.0f);              // and begun to fade
    meanY += p.position.y / 20;
  }
  EXPECT_LT(meanY, 2.0f);       // gravity pulls the cloud down
  f.pool.Advance(0.5f * 1.2f);  // past the longest life (±20 %)
  EXPECT_EQ(f.pool.LiveParticles(), 0);
}

TEST(EffectPool, FullPoolGivesWayToTheNewestAndNeverGrows) {
  Field f;
  EffectBurst old = Burst(EffectShape::Ball, 64, true);
  old.color = {1, 0, 0, 1};
  f.pool.Emit(old);
  f.pool.Advance(0.2f);
  EffectBurst fresh = Burst(EffectShape::Ball, 10, true);
  fresh.color = {0, 0, 1, 1};
  f.pool.Emit(fresh);
  EXPECT_EQ(f.pool.LiveParticles(), 64);
  EXPECT_EQ(f.pool.Particles().capacity(), 64u);
  int blue = 0;
  for (const EffectPool::Particle& p : f.pool.Particles()) blue += p.color.b > 0.5f;
  EXPECT_EQ(blue, 10);
  for (int i = 0; i < 6; ++i) f.pool.EmitLabel("+50", {0, 1, 0}, {1, 1, 1, 1});
  EXPECT_EQ(f.pool.LiveLabels(), 4);
}

TEST(EffectPool, DrawsDoNotMoveTheSharedRandomSequence) {
  engine::Random::Seed(7);
  const std::uint32_t expected = engine::Random::NextU32();
  engine::Random::Seed(7);
  Field f;
  f.pool.Emit(Burst(EffectShape::Shard, 30, false));
  f.pool.Advance(0.1f);
  EXPECT_EQ(engine::Random::NextU32(), expected);
}

TEST(EffectPool, FrameBatchesParticlesByShapeAndLabelsAsText) {
  Field f;
  f.pool.Emit(Burst(EffectShape::Spark, 7, true));
  f.pool.Emit(Burst(EffectShape::Ring, 1, true));
  f.pool.Emit(Burst(EffectShape::Spark, 5, true));
  f.pool.Emit(Burst(EffectShape::Shard, 9, false));
  f.pool.EmitLabel("+50", {0, 1, 0}, {1, 0.8f, 0.2f, 1});
  f.pool.Advance(0.05f);
  const engine::FrameDraw& frame = f.render.BuildFrame();
  ASSERT_EQ(frame.passes.size(), 1u);
  const engine::CameraPass& pass = frame.passes[0];
  ASSERT_EQ(pass.opaque.size(), 1u);
  EXPECT_EQ(pass.opaque[0].mesh, engine::Meshes::Box().get());
  EXPECT_EQ(pass.opaque[0].count, 9u);
  int sparks = 0, rings = 0, textVertices = 0;
  for (const engine::DrawBatch& b : pass.transparent) {
    if (!b.mesh) textVertices += static_cast<int>(b.count);
    if (b.mesh == engine::Meshes::Quad().get()) sparks += static_cast<int>(b.count);
    if (b.mesh == engine::Meshes::Ring().get()) rings += static_cast<int>(b.count);
  }
  EXPECT_EQ(pass.transparent.size(), 3u);  // sparks, ring, text: one batch each
  EXPECT_EQ(sparks, 12);
  EXPECT_EQ(rings, 1);
  if (engine::Font::Default()) {
    EXPECT_EQ(textVertices, 3 * 6);  // a quad per glyph
  }
  // Effects are unlit, and a spark faces the camera: its local Z runs along the camera's forward.
  const Vec3 forward = glm::normalize(Vec3(0, 0, 0) - Vec3(0, 8, -12));
  for (const engine::DrawBatch& b : pass.transparent) {
    if (b.mesh != engine::Meshes::Quad().get()) continue;
    for (std::uint32_t i = b.first; i < b.first + b.count; ++i) {
      const engine::DrawInstance& inst = frame.instances[i];
      EXPECT_EQ(inst.emission.a, 1.0f);
      EXPECT_GT(glm::dot(glm::normalize(Vec3(inst.model[2])), forward), 0.999f);
    }
  }
}

TEST(EffectPool, EmptyPoolDrawsNothingAndLabelsKeepPrintableText) {
  Field f;
  EXPECT_TRUE(f.render.BuildFrame().passes[0].transparent.empty());
  f.pool.EmitLabel("a\tvery long label past the end", {0, 0, 0}, {1, 1, 1, 1});
  ASSERT_EQ(f.pool.LiveLabels(), 1);
  EXPECT_STREQ(f.pool.Labels()[0].text.data(), "a?very long lab");
  EffectBurst none = Burst(EffectShape::Spark, 5, true);
  none.life = 0;  // nothing to show: not stored
  f.pool.Emit(none);
  EXPECT_EQ(f.pool.LiveParticles(), 0);
}

}  // namespace
