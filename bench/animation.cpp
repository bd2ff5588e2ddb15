// One frame of animation for a full field: 61 characters with the game's controllers (in a spread
// of states, some cross-fading) and 6 clip players (obstruction-like clips), against the floor of
// writing the same channels of the same transforms directly. Prints µs per frame for both, their
// ratio, and the heap allocations made per animated frame (the goal is none).
#include <benchmark/benchmark.h>

#include <atomic>
#include <bit>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <new>
#include <string>
#include <vector>

#include "engine/anim/animation_system.h"
#include "engine/anim/animator.h"
#include "engine/anim/clip_player.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/render/material.h"
#include "game/looks/character_clips.h"
#include "game/looks/character_look.h"

namespace {
std::atomic<long long> g_allocations{0};
}  // namespace

// Counts every heap allocation in the process (the benchmark reads the count around its loop).
// GCC sees the free() in the replaced delete pair with an inlined new and warns of a mismatch that
// cannot happen here: both sides of the pair are replaced together.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void* operator new(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using engine::Vec3;

constexpr int kCharacters = 61;
constexpr int kClipPlayers = 6;
constexpr float kFrame = 1.0f / 60;

struct Field {
  engine::Engine engine;
  engine::Scene& scene = engine.CreateLooseScene("bench");
  engine::AnimationSystem& system = engine::AnimationSystem::Install(engine);
  std::vector<engine::Animator*> animators;
  std::vector<engine::ClipPlayer*> players;

  Field() {
    const auto colour = engine::Material::Opaque({0.2f, 0.45f, 0.9f});
    const char* const triggers[] = {game::kTriggerRun,    game::kTriggerIdle,   game::kTriggerTiredRun,
                                    game::kTriggerHitRun, game::kTriggerCaught, game::kTriggerTiredIdle,
                                    game::kTriggerHitIdle};
    const auto controllers = game::CharacterControllers();
    for (int i = 0; i < kCharacters; ++i) {
      engine::Object& o = scene.CreateObject("Character");
      o.GetTransform().SetPosition({static_cast<float>(i % 8) * 3, 0, static_cast<float>(i / 8) * 3});
      auto& a =
          game::BuildCharacterLook(o, colour, controllers[static_cast<std::size_t>(i) % controllers.size()]);
      a.SetTrigger(triggers[i % 7]);
      animators.push_back(&a);
    }
    auto spin = engine::AnimationClip::Make("obstruction", 3.0f, true);
    spin->AddTrack("Arm", engine::TrackProperty::Rotation,
                   {{0, Vec3{0}}, {1.5f, Vec3{0, 180, 0}}, {3.0f, Vec3{0, 360, 0}}},
                   engine::Interpolation::Linear);
    spin->AddTrack("Arm/Hammer", engine::TrackProperty::Position,
                   {{0, Vec3{0}}, {1.5f, Vec3{0, 1, 0}}, {3.0f, Vec3{0}}});
    for (int i = 0; i < kClipPlayers; ++i) {
      engine::Object& o = scene.CreateObject("Obstruction");
      engine::Object& arm = scene.CreateObject("Arm", &o);
      scene.CreateObject("Hammer", &arm);
      auto& p = o.AddComponent<engine::ClipPlayer>(spin);
      p.Play();
      players.push_back(&p);
    }
    // Warm up: bindings, pose buffers and the first cross-fades are made here, not in the loop.
    for (int i = 0; i < 30; ++i) system.AfterUpdate(kFrame);
  }

  /// Keeps some of the field switching state, as a match does.
  void Churn(long long frame) {
    engine::Animator& a = *animators[static_cast<std::size_t>(frame % kCharacters)];
    a.ResetAllTriggers();
    a.SetTrigger(frame % 2 ? game::kTriggerRun : game::kTriggerTiredIdle);
  }
};

void BM_AnimationFrame(benchmark::State& state) {
  Field field;
  long long frame = 0;
  const long long before = g_allocations.load();
  for (auto _ : state) {
    field.Churn(frame++);
    field.system.AfterUpdate(kFrame);
  }
  const long long allocations = g_allocations.load() - before;
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frame);
  state.counters["components"] = field.system.Count();
}

// The floor: the same channels of the same transforms, written with values that change each frame.
void BM_BareTransformWrites(benchmark::State& state) {
  Field field;
  struct Write {
    engine::Transform* t;
    std::uint8_t channels;
  };
  std::vector<Write> writes;
  auto collect = [&](engine::Object& root, const engine::BindingLayout& layout) {
    for (const auto& target : layout.Targets()) {
      engine::Transform* t =
          target.path.empty() ? &root.GetTransform() : root.GetTransform().Find(target.path);
      if (t) writes.push_back({t, static_cast<std::uint8_t>(target.channels & 7)});
    }
  };
  for (engine::Animator* a : field.animators) collect(a->GetObject(), a->Controller()->Layout());
  engine::BindingLayout obstruction;
  obstruction.AddClip(*field.players.front()->clip);
  for (engine::ClipPlayer* p : field.players) collect(p->GetObject(), obstruction);

  int channels = 0;
  for (const Write& w : writes) channels += std::popcount(w.channels);
  float phase = 0;
  for (auto _ : state) {
    phase += kFrame;
    const Vec3 p{0, phase * 0.01f, 0};
    const engine::Quat q = engine::FromEuler({phase, 0, 0});
    const Vec3 s{1.0f + phase * 0.001f};
    for (const Write& w : writes) {
      if (w.channels & engine::kChannelPosition) w.t->SetLocalPosition(p);
      if (w.channels & engine::kChannelRotation) w.t->SetLocalRotation(q);
      if (w.channels & engine::kChannelScale) w.t->SetLocalScale(s);
    }
    benchmark::DoNotOptimize(writes.data());
  }
  state.counters["channels"] = channels;
}

BENCHMARK(BM_AnimationFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareTransformWrites)->Unit(benchmark::kMicrosecond);

// Prints the usual table, then the animated frame's ratio to the bare writes.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs)
      if (!r.error_occurred && r.iterations > 0 &&
          (r.run_type != Run::RT_Aggregate || r.aggregate_name == "median")) {
        std::string name = r.benchmark_name();
        times_[name.substr(0, name.find('/'))] = r.GetAdjustedRealTime();
      }
    ConsoleReporter::ReportRuns(runs);
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    const auto anim = times_.find("BM_AnimationFrame"), bare = times_.find("BM_BareTransformWrites");
    if (anim == times_.end() || bare == times_.end() || bare->second <= 0) return;
    std::printf("BM_AnimationFrame / BM_BareTransformWrites = %.2f\n", anim->second / bare->second);
  }

 private:
  std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
