// Draws a tiny fixture scene through a real window and GLES 3 context and checks the colours of a few
// regions (not a byte-exact image). Skips when no display can be opened.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/core/engine.h"
#include "engine/platform/window.h"
#include "engine/render/camera.h"
#include "engine/render/gl/gl_backend.h"
#include "engine/render/render_system.h"
#include "engine/render/text_mesh.h"

namespace {

using engine::Vec3;
using engine::Vec4;

constexpr int kW = 320, kH = 240;
constexpr int kMiniMapLayer = 3;

struct Rgb {
  int r, g, b;
};

class RenderGlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    engine::WindowSettings ws;
    ws.width = kW;
    ws.height = kH;
    ws.resizable = false;
    ws.vsync = false;
    window_ = engine::Window::Open(ws, error);
    if (!window_) GTEST_SKIP() << "no display: " << error;
    engine::EngineSettings es;
    es.headless = false;
    engine_ = std::make_unique<engine::Engine>(es);
    ASSERT_TRUE(window_->Attach(*engine_, error)) << error;
    render_ = engine::RenderSystem::Find(*engine_);
    BuildFixture(engine_->CreateLooseScene("fixture"));
  }
  void TearDown() override {
    if (window_) window_->Detach();
    engine_.reset();
    window_.reset();
  }

  static void BuildFixture(engine::Scene& scene) {
    engine::Object& cam = scene.CreateObject("main camera");
    cam.GetTransform().SetPosition({0, 0, -10});
    auto& main = cam.AddComponent<engine::Camera>();
    main.backgroundColor = {0, 0, 1, 1};
    main.cullingMask = ~(1u << kMiniMapLayer);

    // Centre: a flat red box; left: a lit green box; right: a see-through white quad over a red one.
    Box(scene, "red", {0, 0, 0}, {3, 3, 1}, engine::Material::Unlit({1, 0, 0, 1}));
    Box(scene, "green", {-4.5f, 0, 0}, {2, 2, 2}, engine::Material::Opaque({0, 1, 0}));
    // Lit like the small green box although scaled 300 wide (a floor-sized scale once overflowed
    // the lighting's precision and drew such objects darker).
    Box(scene, "wide green strip", {0, 3.6f, 0}, {300, 1, 1}, engine::Material::Opaque({0, 1, 0}));
    Box(scene, "red behind glass", {4.5f, 0, 1}, {2, 2, 1}, engine::Material::Unlit({1, 0, 0, 1}));
    engine::Object& glass = scene.CreateObject("glass");
    glass.GetTransform().SetPosition({4.5f, 0, -1});
    glass.GetTransform().SetLocalScale({2.5f, 2.5f, 1});
    glass.AddComponent<engine::MeshRenderer>(engine::Meshes::Quad(),
                                             engine::Material::Unlit({1, 1, 1, 0.5f}));
    // Only the mini-map sees this one (it would cover the centre otherwise).
    Box(scene, "mini-map only", {0, 0, -5}, {2, 2, 0.1f}, engine::Material::Unlit({1, 1, 1, 1}))
        .SetLayer(kMiniMapLayer);

    engine::Object& text = scene.CreateObject("label");
    text.GetTransform().SetPosition({0, -3.3f, 0});
    auto& label = text.AddComponent<engine::TextMesh>("HHHH", 1.2f);
    label.SetColor({1, 1, 1, 1});

    // Mini-map: top-right quarter, its own yellow clear, only its layer.
    engine::Object& mini = scene.CreateObject("mini camera");
    mini.GetTransform().SetPosition({0, 0, -20});
    auto& miniCam = mini.AddComponent<engine::Camera>();
    miniCam.SetOrthographic(4);
    miniCam.SetViewport({0.75f, 0.75f, 0.25f, 0.25f});
    miniCam.backgroundColor = {1, 1, 0, 1};
    miniCam.cullingMask = 1u << kMiniMapLayer;
    miniCam.depth = 1;
  }
  static engine::Object& Box(engine::Scene& scene, const char* name, Vec3 at, Vec3 size,
                             std::shared_ptr<engine::Material> m) {
    engine::Object& o = scene.CreateObject(name);
    o.GetTransform().SetPosition(at);
    o.GetTransform().SetLocalScale(size);
    o.AddComponent<engine::MeshRenderer>(engine::Meshes::Box(), std::move(m));
    return o;
  }

  Rgb At(Vec3 world) const {
    engine::Camera* main = render_->Cameras().front();
    const Vec3 s = main->WorldToScreenPoint(world);
    return Pixel(static_cast<int>(s.x), static_cast<int>(s.y));
  }
  Rgb Pixel(int x, int y) const {
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4;
    return {pixels_[i], pixels_[i + 1], pixels_[i + 2]};
  }
  void DrawFrame() {
    window_->PumpEvents();
    engine_->Frame(1.0f / 60);
    const engine::Vec2 d = window_->DrawableSize();
    width_ = static_cast<int>(d.x);
    height_ = static_cast<int>(d.y);
    ASSERT_TRUE(engine::gl::ReadPixels(width_, height_, pixels_));
  }

  std::unique_ptr<engine::Window> window_;
  std::unique_ptr<engine::Engine> engine_;
  engine::RenderSystem* render_ = nullptr;
  std::vector<std::uint8_t> pixels_;
  int width_ = 0, height_ = 0;
};

TEST_F(RenderGlTest, RegionsShowTheirObjects) {
  DrawFrame();
  struct Region {
    const char* name;
    Rgb pixel;
    Rgb min, max;
  };
  const Region regions[] = {
      {"background", At({-6, 2.3f, 0}), {0, 0, 240}, {15, 15, 255}},
      {"unlit red box", At({0, 0, -0.5f}), {240, 0, 0}, {255, 15, 15}},
      {"lit green box (front face, light from above)", At({-4.5f, 0, -1}), {0, 90, 0}, {20, 255, 20}},
      {"red through half-transparent white", At({4.5f, 0, -1}), {240, 110, 110}, {255, 145, 145}},
      {"glass over background", At({4.5f, 1.15f, -1}), {110, 110, 240}, {145, 145, 255}},
      {"mini-map clear colour", Pixel(width_ - 3, height_ - 3), {240, 240, 0}, {255, 255, 15}},
      {"mini-map sees its layer", Pixel(width_ * 7 / 8, height_ * 7 / 8), {240, 240, 240}, {255, 255, 255}},
  };
  for (const Region& r : regions) {
    SCOPED_TRACE(r.name);
    EXPECT_GE(r.pixel.r, r.min.r);
    EXPECT_LE(r.pixel.r, r.max.r);
    EXPECT_GE(r.pixel.g, r.min.g);
    EXPECT_LE(r.pixel.g, r.max.g);
    EXPECT_GE(r.pixel.b, r.min.b);
    EXPECT_LE(r.pixel.b, r.max.b);
  }
  const Rgb small = At({-4.5f, 0, -1}), wide = At({-4.5f, 3.6f, -0.5f});
  EXPECT_NEAR(wide.g, small.g, 3) << "a large scale changes the lighting";
  // The label: some white glyph pixels in its strip, and the blue background between the letters.
  engine::Camera* main = render_->Cameras().front();
  const Vec3 left = main->WorldToScreenPoint({-1.5f, -3.3f, 0}),
             right = main->WorldToScreenPoint({1.5f, -3.3f, 0});
  int white = 0, blue = 0;
  for (int x = static_cast<int>(left.x); x < static_cast<int>(right.x); ++x) {
    const Rgb p = Pixel(x, static_cast<int>(left.y));
    white += p.r > 200 && p.g > 200 && p.b > 200;
    blue += p.r < 40 && p.b > 200;
  }
  EXPECT_GT(white, 4);
  EXPECT_GT(blue, 4);
  // Two cameras: per camera one batch of boxes, one glass quad, one text run, and the mini-map's box.
  EXPECT_GE(render_->Stats().drawCalls, 4);
  EXPECT_LE(render_->Stats().drawCalls, 6);
}

TEST_F(RenderGlTest, ScreenshotIsAPngOfTheDrawable) {
  DrawFrame();
  const auto path = std::filesystem::temp_directory_path() / "tagfield_render_test.png";
  std::string error;
  ASSERT_TRUE(window_->SaveScreenshot(path.string(), error)) << error;
  std::ifstream in(path, std::ios::binary);
  char header[24] = {};
  in.read(header, sizeof header);
  EXPECT_EQ(std::string(header + 1, 3), "PNG");
  auto be32 = [&](int at) {
    return (static_cast<unsigned char>(header[at]) << 24) |
           (static_cast<unsigned char>(header[at + 1]) << 16) |
           (static_cast<unsigned char>(header[at + 2]) << 8) | static_cast<unsigned char>(header[at + 3]);
  };
  EXPECT_EQ(be32(16), static_cast<unsigned>(width_));
  EXPECT_EQ(be32(20), static_cast<unsigned>(height_));
  std::filesystem::remove(path);
  EXPECT_FALSE(window_->SaveScreenshot("/nonexistent-dir/x.png", error));
  EXPECT_NE(error.find("/nonexistent-dir/x.png"), std::string::npos);
}

}  // namespace
