// A character's effect objects set off bursts in the team colour when the rules show them, and
// running leaves dust where standing does not.
#include "game/looks/effect_cues.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/render_system.h"

namespace {

using engine::Object;
using engine::Vec3;

struct Character {
  engine::Engine engine;
  engine::Scene& scene = engine.CreateLooseScene("fx");
  engine::EffectPool& pool = scene.CreateObject("Effects").AddComponent<engine::EffectPool>(256, 4);
  Object& root = scene.CreateObject("Runner");
  std::shared_ptr<engine::Material> team = engine::Material::Opaque({0.2f, 0.4f, 0.9f});
  Object* effect(const char* holder, const char* name) {
    Object* parent = root.FindChild(holder);
    if (!parent) parent = &scene.CreateObject(holder, &root);
    Object& e = scene.CreateObject(name, parent);
    e.SetActive(false);
    return &e;
  }
  Character() {
    engine.AddSystem(std::make_unique<engine::RenderSystem>());
    root.AddComponent<engine::MeshRenderer>(engine::Meshes::Ring(), team);
  }
};

TEST(EffectCues, ShowingAnEffectBurstsInTheTeamColourAndLabelsPoints) {
  Character c;
  Object* catchFx = c.effect("Effects", "AgentCatchEffect");
  Object* hitFx = c.effect("Effects", "HitEffect");
  game::AddCharacterCues(c.root, c.pool, "+50");
  EXPECT_EQ(c.pool.LiveParticles(), 0);  // nothing until the rules show one
  catchFx->SetActive(true);
  ASSERT_GT(c.pool.LiveParticles(), 0);
  ASSERT_EQ(c.pool.LiveLabels(), 1);
  EXPECT_STREQ(c.pool.Labels()[0].text.data(), "+50");
  // The team colour as it is now: a runner turned chaser bursts in the chasers' colour.
  c.team->color = {0.9f, 0.2f, 0.2f, 1.0f};
  const int before = c.pool.LiveParticles();
  hitFx->SetActive(true);
  ASSERT_GT(c.pool.LiveParticles(), before);
  const engine::EffectPool::Particle& last = c.pool.Particles().back();
  EXPECT_GT(last.color.r, last.color.b);
  EXPECT_EQ(c.pool.LiveLabels(), 1);  // a hit scores nothing
}

// The rules show an effect for a few seconds and show it again on the next event even while it is
// still on (a second catch within the display): each show is its own burst, a lasting one is not.
TEST(EffectCues, EachShowBurstsAlsoWhileStillShown) {
  Character c;
  Object* catchFx = c.effect("Effects", "AgentCatchEffect");
  game::AddCharacterCues(c.root, c.pool, "+50");
  catchFx->SetActive(true);
  for (int f = 0; f < 30; ++f) c.engine.Frame(1.0f / 60);
  ASSERT_EQ(c.pool.LiveLabels(), 1);
  for (int f = 0; f < 120; ++f) c.engine.Frame(1.0f / 60);  // the first burst and label are gone
  ASSERT_EQ(c.pool.LiveLabels(), 0);
  catchFx->SetActive(true);  // the second catch, the object still on
  c.engine.Frame(1.0f / 60);
  EXPECT_EQ(c.pool.LiveLabels(), 1);
  EXPECT_GT(c.pool.LiveParticles(), 0);
  for (int f = 0; f < 150; ++f) c.engine.Frame(1.0f / 60);  // staying on is no new event
  EXPECT_EQ(c.pool.LiveLabels(), 0);
  EXPECT_EQ(c.pool.LiveParticles(), 0);
}

TEST(EffectCues, DustWhileRunningNotWhileStanding) {
  Character c;
  game::AddCharacterCues(c.root, c.pool, "+50");
  for (int f = 0; f < 60; ++f) c.engine.Frame(1.0f / 60);
  EXPECT_EQ(c.pool.LiveParticles(), 0);
  for (int f = 0; f < 60; ++f) {
    c.root.GetTransform().SetPosition({f * 0.1f, 0, 0});  // 6 units a second
    c.engine.Frame(1.0f / 60);
  }
  EXPECT_GT(c.pool.LiveParticles(), 0);
  for (const engine::EffectPool::Particle& p : c.pool.Particles())
    EXPECT_LT(p.position.y, 1.0f);  // at the feet
}

}  // namespace
