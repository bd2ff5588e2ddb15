// One headless frame of the game's level 37 (its map, every participant standing before the start
// panel is pressed, both cameras and the controls layer) against the libraries doing the bare work
// of that frame: dtCrowd::update with the same agents on the same navigation mesh, and one Bullet
// step (with the overlap read-out) of the same bodies. Both sides frame by frame in one loop, so
// machine noise hits them alike. Read the "ratio" counter of BM_Level37FrameRatio.
#include <DetourCrowd.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/input/input_system.h"
#include "engine/nav/crowd.h"
#include "engine/nav/nav_world.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics_space.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/headless/scratch_data_dir.h"
#include "engine/platform/persistence.h"
#include "engine/render/render_system.h"
#include "game/content/scenes.h"
#include "game/match/level_tables.h"
#include "game/progress/player_data_setup.h"
#include "game/progress/pref_keys.h"

namespace {

constexpr float kFrame = 0.02f;  // the headless frame time: one physics step a frame
constexpr int kLevel = 37;

// The program's headless set-up: input, audio (silent), render (visibility), then the level.
struct EngineSide {
  engine::ScratchDataDir dir{"tagfield-bench-frame"};
  engine::Engine engine;
  bool ok = false;
  EngineSide() {
    engine::Random::Seed(37);
    engine.AddSystem(std::make_unique<engine::InputSystem>());
    engine.AddSystem(std::make_unique<engine::AudioSystem>());
    engine.AddSystem(std::make_unique<engine::RenderSystem>());
    std::ostringstream err;
    if (!game::SetUpPlayerData(engine, dir.Path(), err)) return;
    engine::Persistence::Find(engine)->GetPrefs().SetInt(game::kPrefLevelSettingsSeq, kLevel);
    std::string error;
    if (!game::RegisterGameScenes(engine, &error)) return;
    engine.Scenes().LoadScene(game::MapOfLevel(kLevel));
    engine.EndFrameNow();
    ok = engine.Scenes().ActiveScene() != nullptr;
  }
  engine::Scene& Scene() { return *engine.Scenes().ActiveScene(); }
  void Frame() { engine.Frame(kFrame); }
};

// The same agents in a crowd of their own, and the same bodies in a Bullet world of their own.
struct BareSide {
  std::unique_ptr<engine::nav::Crowd> crowd;
  engine::physics::Space space;
  std::vector<engine::physics::Overlap> overlaps;
  int agents = 0, bodies = 0;

  explicit BareSide(engine::Scene& scene) {
    engine::NavWorld& nav = engine::NavWorld::Of(scene);
    if (engine::nav::Crowd* from = nav.GetCrowd()) {
      crowd = std::make_unique<engine::nav::Crowd>(nav.GetNavMesh(), from->Capacity(), 1.0f);
      dtCrowd& src = from->Raw();
      for (int i = 0; i < src.getAgentCount(); ++i) {
        const dtCrowdAgent* a = src.getAgent(i);
        if (!a->active) continue;
        crowd->Raw().addAgent(a->npos, &a->params);
        ++agents;
      }
    }
    space.SetWorldGravity({0, -9.81f, 0});
    std::map<const engine::Rigidbody*, std::uint32_t> owners;
    for (const auto& o : scene.Objects()) {
      for (const auto& c : o->Components()) {
        auto* col = dynamic_cast<engine::Collider*>(c.get());
        if (!col || !col->IsActiveAndEnabled()) continue;
        engine::physics::BodyDesc d;
        if (!ShapeOf(*col, d.shape)) continue;
        const engine::Transform& t = col->GetTransform();
        d.pose = {t.Position() + t.Rotation() * (col->Center() * t.LossyScale()), t.Rotation()};
        d.trigger = col->IsTrigger();
        d.layer = o->Layer();
        if (const engine::Rigidbody* rb = col->AttachedRigidbody()) {
          d.motion = engine::physics::Motion::Kinematic;
          auto [it, fresh] = owners.emplace(rb, static_cast<std::uint32_t>(owners.size() + 1));
          d.owner = it->second;
        }
        space.SetInWorld(space.Create(d), true);
        ++bodies;
      }
    }
  }
  static bool ShapeOf(const engine::Collider& c, engine::physics::Shape& s) {
    const engine::Vec3 a = glm::abs(c.GetTransform().LossyScale());
    using engine::physics::ShapeType;
    if (auto* b = dynamic_cast<const engine::BoxCollider*>(&c)) {
      s.type = ShapeType::Box;
      s.halfExtents = glm::abs(b->Size() * a) * 0.5f;
    } else if (auto* sp = dynamic_cast<const engine::SphereCollider*>(&c)) {
      s.type = ShapeType::Sphere;
      s.radius = sp->Radius() * std::max({a.x, a.y, a.z});
    } else if (auto* cap = dynamic_cast<const engine::CapsuleCollider*>(&c)) {
      s.type = ShapeType::Capsule;
      s.radius = cap->Radius() * std::max(a.x, a.z);
      s.halfSegment = std::max(cap->Height() * a.y, 2 * s.radius) * 0.5f - s.radius;
    } else if (auto* m = dynamic_cast<const engine::MeshCollider*>(&c)) {
      s.type = ShapeType::Mesh;
      s.mesh = m->Mesh();
      s.meshScale = c.GetTransform().LossyScale();
    } else {
      return false;
    }
    return true;
  }
  void Frame() {
    if (crowd) crowd->Raw().update(kFrame, nullptr);
    space.Step(kFrame);
    space.CollectOverlaps(overlaps);
    benchmark::DoNotOptimize(overlaps.data());
  }
};

void BM_Level37FrameEngine(benchmark::State& state) {
  EngineSide e;
  if (!e.ok) return state.SkipWithError("level 37 did not load");
  for (int i = 0; i < 100; ++i) e.Frame();
  for (auto _ : state) e.Frame();
}
BENCHMARK(BM_Level37FrameEngine)->Unit(benchmark::kMicrosecond);

void BM_Level37FrameBare(benchmark::State& state) {
  EngineSide e;
  if (!e.ok) return state.SkipWithError("level 37 did not load");
  BareSide b(e.Scene());
  for (int i = 0; i < 100; ++i) b.Frame();
  for (auto _ : state) b.Frame();
}
BENCHMARK(BM_Level37FrameBare)->Unit(benchmark::kMicrosecond);

void BM_Level37FrameRatio(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  EngineSide e;
  if (!e.ok) return state.SkipWithError("level 37 did not load");
  BareSide b(e.Scene());
  for (int i = 0; i < 100; ++i) {
    e.Frame();
    b.Frame();
  }
  double engineNs = 0, bareNs = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    e.Frame();
    const auto t1 = Clock::now();
    b.Frame();
    const auto t2 = Clock::now();
    engineNs += std::chrono::duration<double, std::nano>(t1 - t0).count();
    bareNs += std::chrono::duration<double, std::nano>(t2 - t1).count();
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["engine_us"] = engineNs / n / 1000;
  state.counters["bare_us"] = bareNs / n / 1000;
  state.counters["ratio"] = bareNs > 0 ? engineNs / bareNs : 0;
  state.counters["agents"] = b.agents;
  state.counters["bodies"] = b.bodies;
}
BENCHMARK(BM_Level37FrameRatio)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
