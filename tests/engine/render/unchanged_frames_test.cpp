// Frames that show what the backend drew last are not drawn again when the window asks for it: a
// still screen costs no drawing; a move, a colour, a resize, an uncovered window or a resumed one
// draws again.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/render_backend.h"
#include "engine/render/render_system.h"

namespace {

struct CountingBackend : engine::RenderBackend {
  int* draws;
  explicit CountingBackend(int* d) : draws(d) {}
  int Draw(const engine::FrameDraw&) override {
    ++*draws;
    return 1;
  }
};

TEST(UnchangedFrames, OnlyChangedFramesAreDrawn) {
  engine::Engine engine;
  auto& render = engine.AddSystem(std::make_unique<engine::RenderSystem>());
  int draws = 0;
  render.SetBackend(std::make_unique<CountingBackend>(&draws));
  render.SetSkipUnchangedFrames(true);
  engine::Scene& scene = engine.CreateLooseScene("s");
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

}  // namespace
