// Frames that show what the backend drew last are not drawn again when the window asks for it: a
// still screen costs no drawing; a move, a colour, a resize, an uncovered window or a resumed one
// draws again.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/render_backend.h"
#include "engine/render/render_system.h"
#include "engine/render/shown_frame.h"

namespace {

struct CountingBackend : engine::RenderBackend {
  int* draws;
  explicit CountingBackend(int* d) : draws(d) {}
  int Draw(const engine::FrameDraw&) override {
    ++*draws;
    return 1;
  }
};

// An engine whose render system draws through a counting backend, skipping unchanged frames.
struct Rig {
  engine::Engine engine;
  engine::RenderSystem& render = engine.AddSystem(std::make_unique<engine::RenderSystem>());
  int draws = 0;
  engine::Scene& scene = engine.CreateLooseScene("s");
  Rig() {
    render.SetBackend(std::make_unique<CountingBackend>(&draws));
    render.SetSkipUnchangedFrames(true);
  }
};

TEST(UnchangedFrames, OnlyChangedFramesAreDrawn) {
  Rig rig;
  auto& render = rig.render;
  int& draws = rig.draws;
  engine::Scene& scene = rig.scene;
  engine::Object& cam = scene.CreateObject("cam");
  cam.AddComponent<engine::Camera>();
  engine::Object& box = scene.CreateObject("box");
  box.GetTransform().SetPosition({0, 0, 5});
  auto& r =
      box.AddComponent<engine::MeshRenderer>(engine::Meshes::Box(), engine::Material::Opaque({1, 0, 0}));
  struct Step {
    const char* name;
    void (*change)(engine::RenderSystem&, engine::Object&, engine::MeshRenderer&);
    bool drawn;
  };
  const Step steps[] = {
      {"first frame", [](auto&, auto&, auto&) {}, true},
      {"nothing moved", [](auto&, auto&, auto&) {}, false},
      {"still nothing", [](auto&, auto&, auto&) {}, false},
      {"moved",
       [](auto&, engine::Object& o, auto&) {
         o.GetTransform().SetPosition({0, 1, 5});
       },
       true},
      // A pose standing still whose last bits wander (as a resting physics body's orientation does)
      // shows the same picture.
      {"wobbled in the last bits",
       [](auto&, engine::Object& o, auto&) {
         o.GetTransform().SetPositionAndRotation({std::nextafter(0.0f, 1.0f), std::nextafter(1.0f, 2.0f), 5},
                                                 glm::normalize(engine::Quat(1, 0, 3e-7f, 0)));
       },
       false},
      {"and back",
       [](auto&, engine::Object& o, auto&) {
         o.GetTransform().SetPositionAndRotation({0, 1, 5}, engine::Quat(1, 0, 0, 0));
       },
       false},
      {"recoloured",
       [](auto&, auto&, engine::MeshRenderer& m) {
         m.SetMaterial(engine::Material::Opaque({0, 1, 0}));
       },
       true},
      {"resized", [](engine::RenderSystem& rs, auto&, auto&) { rs.SetScreenSize(640, 480); }, true},
      {"uncovered", [](engine::RenderSystem& rs, auto&, auto&) { rs.InvalidateDrawnFrame(); }, true},
      {"hidden", [](engine::RenderSystem& rs, auto&, auto&) { rs.SetSuspended(true); }, false},
      {"shown again", [](engine::RenderSystem& rs, auto&, auto&) { rs.SetSuspended(false); }, true},
      {"and still", [](auto&, auto&, auto&) {}, false},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    s.change(render, box, r);
    const int before = draws;
    render.Render();
    EXPECT_EQ(draws - before, s.drawn ? 1 : 0);
    EXPECT_EQ(render.DrewLastFrame(), s.drawn);
  }
  // Off (screenshots, tests), every frame is drawn.
  render.SetSkipUnchangedFrames(false);
  const int before = draws;
  render.Render();
  render.Render();
  EXPECT_EQ(draws - before, 2);
}

// The slowest motion is drawn too: steps each within a hair add up against the frame drawn last.
TEST(UnchangedFrames, CreepingMotionIsDrawnOnceItAddsUp) {
  Rig rig;
  rig.scene.CreateObject("cam").AddComponent<engine::Camera>();
  engine::Object& box = rig.scene.CreateObject("box");
  box.AddComponent<engine::MeshRenderer>(engine::Meshes::Box(), engine::Material::Opaque({1, 0, 0}));
  const float z = 5, step = 0.4f * engine::ShownFrame::kHair * (1 + z);  // of the model's z
  std::string drawn;
  for (int i = 0; i < 8; ++i) {
    box.GetTransform().SetPosition({0, 0, z + step * static_cast<float>(i)});
    const int before = rig.draws;
    rig.render.Render();
    drawn += rig.draws > before ? 'D' : '.';
  }
  EXPECT_EQ(drawn, "D..D..D.");
}

// Water moves with the drawing time alone: time passing redraws a screen that shows water, never one
// that shows none, and a held time keeps even water still until it is released.
TEST(UnchangedFrames, TimeRedrawsOnlyWhatMovesWithIt) {
  Rig rig;
  auto& render = rig.render;
  int& draws = rig.draws;
  engine::Scene& scene = rig.scene;
  scene.CreateObject("cam").AddComponent<engine::Camera>();
  engine::Object& pool = scene.CreateObject("pool");
  pool.GetTransform().SetPosition({0, 0, 5});
  auto water = engine::Material::Opaque({0.2f, 0.4f, 0.8f});
  water->surface = engine::Surface::Water;
  auto& r =
      pool.AddComponent<engine::MeshRenderer>(engine::Meshes::Box(), engine::Material::Opaque({1, 0, 0}));
  struct Step {
    const char* name;
    float seconds;  // drawing time that passes before the frame
    bool hold;
    bool water;
    bool drawn;
  };
  const Step steps[] = {
      {"first frame", 0.0f, false, false, true},
      {"time passes, nothing moves with it", 0.5f, false, false, false},
      {"water appears", 0.0f, false, true, true},
      {"time passes over water", 0.5f, false, true, true},
      {"and again", 0.1f, false, true, true},
      {"no time passes", 0.0f, false, true, false},
      {"time held", 0.5f, true, true, false},
      {"still held", 0.5f, true, true, false},
      {"released", 0.1f, false, true, true},
      {"water gone", 0.1f, false, false, true},
      {"time passes again", 0.5f, false, false, false},
  };
  float heldAt = 0;
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    render.HoldSurfaceTime(s.hold);
    r.SetMaterial(s.water ? water : engine::Material::Opaque({1, 0, 0}));
    render.BeginFrame(s.seconds);
    const int before = draws;
    render.Render();
    EXPECT_EQ(draws - before, s.drawn ? 1 : 0);
    if (s.hold) {
      EXPECT_EQ(render.BuildFrame().time, heldAt);  // water goes on from where it stood
    }
    heldAt = render.BuildFrame().time;
  }
}

}  // namespace
