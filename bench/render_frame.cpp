// Frame time of a full level view against a clear-only frame, in one window and one run.
//
// Three level views: the game's own level 37 scene (its map, 61 participants, both cameras and the
// controls layer, as built by game/panels) before the start panel is pressed and 7 s into the match
// (the autoplay bot playing), and a fixed
// synthetic field that does not change as the game grows. The synthetic field: 61 capsule participants (each
// with a blob shadow, a name plate and a stamina bar), a floor, 48 wall blocks, a few see-through areas, the
// main camera, the mini-map camera in a corner, and the controls layer (an orthographic camera with buttons,
// labels and a joystick). The baseline clears the same window with one camera and draws nothing. Each
// iteration runs a whole engine frame (visibility and drawing), waits for the GL to finish and swaps. Under
// Xvfb this is Mesa llvmpipe.
//
//   bench_render_frame [--screen WxH] [--screenshot FILE.png] [benchmark flags]   (default 1280x720)
// --screenshot writes the level 37 mid-match frame as measured, to see what the figures are of.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <map>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/input/input_system.h"
#include "engine/platform/persistence.h"
#include "engine/platform/sdl/window.h"
#include "engine/render/camera.h"
#include "engine/render/gl/gl_backend.h"
#include "engine/render/render_system.h"
#include "engine/render/text_mesh.h"
#include "game/app/autoplay.h"
#include "game/base/level_tables.h"
#include "game/progress/player_data_setup.h"
#include "game/scenes/scenes.h"

namespace {

using engine::Material;
using engine::Meshes;
using engine::Vec3;

constexpr int kBodyLayer = 8, kPointerLayer = 9, kControlsLayer = 5;

engine::Window* g_window = nullptr;
const char* g_screenshot = nullptr;

engine::Object& Thing(engine::Scene& s, const char* name, Vec3 at, Vec3 scale,
                      std::shared_ptr<const engine::Mesh> mesh, std::shared_ptr<Material> material,
                      engine::Object* parent = nullptr) {
  engine::Object& o = s.CreateObject(name, parent);
  o.GetTransform().SetLocalPosition(at);
  o.GetTransform().SetLocalScale(scale);
  o.AddComponent<engine::MeshRenderer>(std::move(mesh), std::move(material));
  return o;
}

void BuildLevel(engine::Scene& s) {
  const float half = 30;
  Thing(s, "Floor", {0, -0.5f, 0}, {2 * half, 1, 2 * half}, Meshes::Box(),
        Material::Opaque({0.45f, 0.62f, 0.4f}));
  auto wall = Material::Opaque({0.55f, 0.5f, 0.45f});
  for (int i = 0; i < 12; ++i) {
    const float t = -half + 2.5f + static_cast<float>(i) * 5;
    Thing(s, "Wall", {t, 1, -half}, {5, 2, 1}, Meshes::Box(), wall);
    Thing(s, "Wall", {t, 1, half}, {5, 2, 1}, Meshes::Box(), wall);
    Thing(s, "Wall", {-half, 1, t}, {1, 2, 5}, Meshes::Box(), wall);
    Thing(s, "Wall", {half, 1, t}, {1, 2, 5}, Meshes::Box(), wall);
  }
  for (int i = 0; i < 4; ++i)
    Thing(s, "Area", {-15.0f + static_cast<float>(i) * 10, 0.05f, 12}, {4, 0.1f, 4}, Meshes::Cylinder(),
          Material::Transparent({0.6f, 0.3f, 0.9f, 0.55f}));

  auto chaser = Material::Opaque({0.9f, 0.25f, 0.2f}), runner = Material::Opaque({0.2f, 0.45f, 0.95f});
  auto stamina = Material::Unlit({0.3f, 0.9f, 0.3f, 1}), arrow = Material::Unlit({1, 0.9f, 0.2f, 1});
  for (int i = 0; i < 61; ++i) {
    const Vec3 at{static_cast<float>(i % 9) * 6 - 24, 0, static_cast<float>(i / 9) * 7 - 21};
    engine::Object& body =
        Thing(s, "Participant", at + Vec3(0, 1, 0), {1, 1, 1}, Meshes::Capsule(), i < 20 ? chaser : runner);
    body.SetLayer(kBodyLayer);
    body.GetComponent<engine::MeshRenderer>()->castBlobShadow = true;
    engine::Object& plate = s.CreateObject("Plate", &body);
    plate.GetTransform().SetLocalPosition({0, 1.6f, 0});
    plate.GetTransform().SetRotation(engine::FromEuler({60, 0, 0}));
    engine::Object& name = s.CreateObject("Name", &plate);
    name.GetTransform().SetLocalPosition({0, 0.35f, 0});
    name.AddComponent<engine::TextMesh>("Runner" + std::to_string(i), 0.45f);
    Thing(s, "Stamina", {0, 0, 0}, {1.2f, 0.15f, 0.05f}, Meshes::Box(), stamina, &plate);
    Thing(s, "Pointer", {0, 3, 0}, {2, 2, 2}, Meshes::Arrow(), arrow, &body).SetLayer(kPointerLayer);
  }

  engine::Object& mainCam = s.CreateObject("MainCamera");
  mainCam.GetTransform().SetPosition({0, 16, -10});
  mainCam.GetTransform().LookAt({0, 0, 0});
  auto& main = mainCam.AddComponent<engine::Camera>();
  main.cullingMask = ~((1u << kPointerLayer) | (1u << kControlsLayer));

  engine::Object& miniCam = s.CreateObject("MiniMapCamera");
  miniCam.GetTransform().SetPosition({0, 40, 0});
  miniCam.GetTransform().SetEulerAngles({90, 0, 0});
  auto& mini = miniCam.AddComponent<engine::Camera>();
  mini.SetOrthographic(half);
  mini.SetViewport({0.74f, 0.6f, 0.25f, 0.38f});
  mini.clearFlags = engine::ClearFlags::DepthOnly;
  mini.depth = 1;
  mini.cullingMask = ~(1u << kControlsLayer);

  // The controls layer far below the field, seen only by its own camera.
  engine::Object& controlsCam = s.CreateObject("ControlsCamera");
  controlsCam.GetTransform().SetPosition({0, -500, 0});
  auto& controls = controlsCam.AddComponent<engine::Camera>();
  controls.SetOrthographic(5, 0.3f, 50);
  controls.clearFlags = engine::ClearFlags::DepthOnly;
  controls.depth = 2;
  controls.cullingMask = 1u << kControlsLayer;
  auto button = Material::Unlit({0.95f, 0.95f, 0.95f, 0.85f});
  for (int i = 0; i < 6; ++i) {
    engine::Object& b = Thing(s, "Button", {-7.5f + static_cast<float>(i) * 3, -500 + 4, 10}, {2.4f, 0.8f, 1},
                              Meshes::Quad(), button);
    b.SetLayer(kControlsLayer);
    engine::Object& label = s.CreateObject("Label", &b);
    label.SetLayer(kControlsLayer);
    label.GetTransform().SetLocalPosition({0, 0, -0.01f});
    label.GetTransform().SetLocalScale({1 / 2.4f, 1 / 0.8f, 1});
    label.AddComponent<engine::TextMesh>("Button", 0.4f).SetColor({0.1f, 0.1f, 0.1f, 1});
  }
  Thing(s, "JoystickBase", {-6, -500 - 3, 10}, {2.5f, 0.05f, 2.5f}, Meshes::Cylinder(), button)
      .SetLayer(kControlsLayer);
  Thing(s, "JoystickThumb", {-6, -500 - 3, 9.1f}, {1, 1, 1}, Meshes::Sphere(),
        Material::Unlit({0.3f, 0.3f, 0.3f, 1}))
      .SetLayer(kControlsLayer);
}

void BuildClearOnly(engine::Scene& s) { s.CreateObject("MainCamera").AddComponent<engine::Camera>(); }

// The game's level 37 scene, loaded as the program loads it (player data in a scratch directory).
bool LoadLevel37(engine::Engine& engine, std::string& error) {
  const auto dir = std::filesystem::temp_directory_path() / "tagfield-bench-render";
  if (!game::SetUpPlayerData(engine, dir.string(), std::cerr)) {
    error = "cannot open a scratch data directory";
    return false;
  }
  engine::Persistence::Find(engine)->GetPrefs().SetInt("LevelSettingsSeq", 37);
  if (!game::RegisterGameScenes(engine, &error)) return false;
  engine.Scenes().LoadScene(game::MapOfLevel(37));
  engine.EndFrameNow();
  return true;
}

// Plays level 37 for a while (the autoplay bot presses PLAY and steers), so the frame is one of a
// running match: participants spread out and running, effects, the HUD counting.
void PlayIntoTheMatch(engine::Engine& engine) {
  engine::Random::Seed(37);
  engine::InputSystem::Find(engine)->AddSource(std::make_unique<game::AutoplayBot>(engine));
  for (int i = 0; i < 200; ++i) engine.Frame(0.05f);  // 10 s: the countdown and 7 s of play
}

void RunFrames(benchmark::State& state, void (*build)(engine::Scene&), bool midMatch = false) {
  engine::EngineSettings settings;
  settings.headless = false;
  engine::Engine engine(settings);
  std::string error;
  if (!g_window->Attach(engine, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  if (build) {
    build(engine.CreateLooseScene("bench"));
  } else if (!LoadLevel37(engine, error)) {
    state.SkipWithError(error.c_str());
    g_window->Detach();
    return;
  }
  if (midMatch) PlayIntoTheMatch(engine);
  auto* render = engine::RenderSystem::Find(engine);
  for (int i = 0; i < 5; ++i) engine.Frame(1.0f / 60);  // uploads, JIT warm-up
  for (auto _ : state) {
    g_window->PumpEvents();
    engine.Frame(1.0f / 60);
    engine::gl::Finish();
    g_window->Present();
  }
  if (g_screenshot && midMatch) {
    engine.Frame(1.0f / 60);
    std::string why;
    if (!g_window->SaveScreenshot(g_screenshot, why))
      std::fprintf(stderr, "bench_render_frame: %s\n", why.c_str());
  }
  state.counters["draw_calls"] = render->Stats().drawCalls;
  state.counters["cameras"] = render->Stats().cameras;
  state.counters["instances"] = render->Stats().instances;
  g_window->Detach();
}

void BM_ClearOnlyFrame(benchmark::State& state) { RunFrames(state, BuildClearOnly); }
void BM_SyntheticLevelFrame(benchmark::State& state) { RunFrames(state, BuildLevel); }
void BM_Level37Frame(benchmark::State& state) { RunFrames(state, nullptr); }
void BM_Level37MidMatchFrame(benchmark::State& state) { RunFrames(state, nullptr, true); }
BENCHMARK(BM_ClearOnlyFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_SyntheticLevelFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_Level37Frame)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_Level37MidMatchFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Prints the usual table, then each level frame's ratio to the clear-only frame.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs)
      // With repetitions, the median stands for the benchmark (other aggregates are not times).
      if (!r.error_occurred && r.iterations > 0 &&
          (r.run_type != Run::RT_Aggregate || r.aggregate_name == "median")) {
        std::string name = r.benchmark_name();
        name = name.substr(0, name.find('/'));
        times_[name] = r.GetAdjustedRealTime();
      }
    ConsoleReporter::ReportRuns(runs);
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    auto clear = times_.find("BM_ClearOnlyFrame");
    if (clear == times_.end() || clear->second <= 0) return;
    for (const char* level : {"BM_SyntheticLevelFrame", "BM_Level37Frame", "BM_Level37MidMatchFrame"})
      if (auto it = times_.find(level); it != times_.end())
        std::printf("%s / BM_ClearOnlyFrame = %.2f\n", level, it->second / clear->second);
  }

 private:
  std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
  engine::WindowSettings ws;
  ws.title = "Tagfield render benchmark";
  ws.vsync = false;  // measure the work, not the display
  ws.resizable = false;
  std::vector<char*> rest;
  for (int i = 0; i < argc; ++i) {
    const bool screen = std::strcmp(argv[i], "--screen") == 0,
               shot = std::strcmp(argv[i], "--screenshot") == 0;
    if (!screen && !shot) {
      rest.push_back(argv[i]);
      continue;
    }
    if (i + 1 >= argc || (screen && std::sscanf(argv[i + 1], "%dx%d", &ws.width, &ws.height) != 2)) {
      std::fprintf(stderr, "bench_render_frame: %s wants %s\n", argv[i], screen ? "WxH" : "a file name");
      return 2;
    }
    if (shot) g_screenshot = argv[i + 1];
    ++i;
  }
  int restCount = static_cast<int>(rest.size());
  benchmark::Initialize(&restCount, rest.data());
  std::string error;
  auto window = engine::Window::Open(ws, error);
  if (!window) {
    std::fprintf(stderr, "bench_render_frame: skipped, no display (%s)\n", error.c_str());
    return 0;
  }
  g_window = window.get();
  std::printf("%s, %dx%d\n", window->Description().c_str(), static_cast<int>(window->DrawableSize().x),
              static_cast<int>(window->DrawableSize().y));
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  g_window = nullptr;
  return 0;
}
