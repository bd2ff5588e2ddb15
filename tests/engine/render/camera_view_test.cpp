// The Camera component's view keeps up with every change of what it is built from (it keeps the
// last one it built while nothing changes): pose, a parent's pose, lens, viewport, screen size.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string_view>

#include "engine/core/engine.h"
#include "engine/core/float_bits.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"

namespace {

using engine::Vec3;

bool SameBits(const engine::Mat4& a, const engine::Mat4& b) {
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r)
      if (engine::FloatBits(a[c][r]) != engine::FloatBits(b[c][r])) return false;
  return true;
}

TEST(CameraView, FollowsEveryChangeBitForBit) {
  engine::Engine engine;
  engine::RenderSystem& render = engine.AddSystem(std::make_unique<engine::RenderSystem>());
  engine::Scene& scene = engine.CreateLooseScene("cam");
  engine::Object& rig = scene.CreateObject("rig");
  engine::Object& cam = scene.CreateObject("cam");
  cam.GetTransform().SetParent(&rig.GetTransform());
  auto& camera = cam.AddComponent<engine::Camera>();
  engine.Frame(0.02f);

  struct Case {
    const char* what;
    std::function<void()> change;
  };
  const Case cases[] = {
      {"nothing", [] {}},
      {"moved",
       [&] {
         cam.GetTransform().SetLocalPosition({1, 2, 3});
       }},
      {"turned",
       [&] {
         cam.GetTransform().SetLocalRotation(engine::FromEuler({30, 10, 0}));
       }},
      {"parent moved",
       [&] {
         rig.GetTransform().SetPosition({-4, 0, 9});
       }},
      {"parent turned",
       [&] {
         rig.GetTransform().SetRotation(engine::FromEuler({0, 90, 0}));
       }},
      {"field of view", [&] { camera.lens.fieldOfView = 40; }},
      {"horizontal limit", [&] { camera.lens.maxHorizontalFieldOfView = 50; }},
      {"clip planes", [&] { camera.SetPerspective(40, 1, 50); }},
      {"orthographic", [&] { camera.SetOrthographic(8); }},
      {"orthographic size", [&] { camera.lens.orthographicSize = 3; }},
      {"viewport",
       [&] {
         camera.SetViewport({0.7f, 0.05f, 0.25f, 0.3f});
       }},
      {"screen size", [&] { render.SetScreenSize(720, 1280); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const engine::CameraView before = camera.View();
    c.change();
    engine.Frame(0.02f);
    const engine::Transform& t = cam.GetTransform();
    const engine::CameraView fresh(camera.lens, t.Position(), t.Rotation(), camera.ScreenSize());
    const engine::CameraView kept = camera.View();
    EXPECT_TRUE(SameBits(kept.ViewProjection(), fresh.ViewProjection()));
    EXPECT_TRUE(SameBits(kept.View(), fresh.View()));
    EXPECT_EQ(kept.PixelRect().width, fresh.PixelRect().width);
    EXPECT_EQ(kept.PixelRect().x, fresh.PixelRect().x);
    if (std::string_view(c.what) != "nothing") {
      EXPECT_FALSE(SameBits(before.ViewProjection(), kept.ViewProjection()));
    }
  }
}

}  // namespace
