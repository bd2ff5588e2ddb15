// Heap allocations in a steady frame of the game's level 37, headless and (with a display) windowed.
// Every malloc-family call and operator new of the process is counted; in the windowed frame each
// one is put down to the code that asked for it: ours (this program with the engine and game,
// the C++ runtime, Bullet, Detour) or the platform (the GL driver, SDL, X, the C library's own).
// The figures are the "*_per_frame" counters; the goal for ours is 0.
#include <benchmark/benchmark.h>
#include <dlfcn.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>
#include <new>
#include <sstream>
#include <string>

#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/input/input_system.h"
#include "engine/platform/headless/scratch_data_dir.h"
#include "engine/platform/persistence.h"
#include "engine/platform/sdl/window.h"
#include "engine/render/gl/gl_backend.h"
#include "engine/render/render_system.h"
#include "game/app/trace_writer.h"
#include "game/base/level_tables.h"
#include "game/base/pref_keys.h"
#include "game/progress/player_data_setup.h"
#include "game/scenes/scenes.h"

extern "C" {
// glibc's own allocator entry points, declared by hand. The replacements below must call these,
// because calling malloc from inside the replaced malloc would recurse without end.
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
void* __libc_memalign(std::size_t, std::size_t);
void __libc_free(void*);
}

namespace {

std::atomic<long long> g_ours{0}, g_platform{0};
// Off until Reset, so loading and warm-up frames are not counted.
bool g_counting = false;
// One flag per thread, so a thread busy inside the counter does not hide the allocations of
// another.
thread_local bool t_inside = false;  // dladdr or our own operator new is already on the stack

// Finds the loaded module that holds the caller's address and compares its base with the base of
// the module holding this function. Other modules are matched by a piece of their file name, so a
// path ending in libstdc++.so.6 counts as ours. An address that dladdr cannot place counts as
// platform.
bool IsOurs(const void* caller) {
  static const void* selfBase = [] {
    Dl_info self{};
    dladdr(reinterpret_cast<const void*>(&IsOurs), &self);
    return self.dli_fbase;
  }();
  Dl_info info{};
  if (!dladdr(caller, &info) || !info.dli_fname) return false;
  if (info.dli_fbase == selfBase) return true;
  for (const char* lib : {"libstdc++", "libBullet", "libLinearMath", "libDetour", "libRecast"})
    if (std::strstr(info.dli_fname, lib)) return true;
  return false;
}

void Count(const void* caller) {
  if (!g_counting || t_inside) return;
  // Raised before IsOurs runs: if dladdr allocates, that call comes back through malloc to Count,
  // which must return at once and not recurse or count it.
  t_inside = true;
  (IsOurs(caller) ? g_ours : g_platform).fetch_add(1, std::memory_order_relaxed);
  t_inside = false;
}

// Shared by the throwing forms of new. The caller's address is taken in the operator and passed
// in, because a return address read here could point into the operator, which lies in this
// program, and would put every allocation down to ours.
void* New(std::size_t n, const void* caller) {
  Count(caller);
  t_inside = true;  // the malloc below is this allocation, already counted
  void* p = __libc_malloc(n ? n : 1);
  t_inside = false;
  if (!p) throw std::bad_alloc();
  return p;
}

}  // namespace

extern "C" {
// Defined in the program, this takes the place of the C library's malloc for shared libraries too.
// The return address lies in the code that made the call, which is what IsOurs needs to tell the
// modules apart.
void* malloc(std::size_t n) {
  Count(__builtin_return_address(0));
  return __libc_malloc(n);
}
void* calloc(std::size_t n, std::size_t size) {
  Count(__builtin_return_address(0));
  return __libc_calloc(n, size);
}
// Each call counts as one allocation, whether the block grows, shrinks or stays where it is.
void* realloc(void* p, std::size_t n) {
  Count(__builtin_return_address(0));
  return __libc_realloc(p, n);
}
// Frees are not counted. Every replacement here draws on the glibc heap, so one release function
// serves them all.
void free(void* p) { __libc_free(p); }
void* memalign(std::size_t align, std::size_t n) {
  Count(__builtin_return_address(0));
  return __libc_memalign(align, n);
}
void* aligned_alloc(std::size_t align, std::size_t n) {
  Count(__builtin_return_address(0));
  return __libc_memalign(align, n);
}
int posix_memalign(void** out, std::size_t align, std::size_t n) {
  Count(__builtin_return_address(0));
  *out = __libc_memalign(align, n);
  // The failure is told by the return value, as this function's contract asks, with null left in
  // out.
  return *out ? 0 : ENOMEM;
}
}

void* operator new(std::size_t n) { return New(n, __builtin_return_address(0)); }
void* operator new[](std::size_t n) { return New(n, __builtin_return_address(0)); }
// Does not go through New, which throws on failure: an exception leaving a noexcept function would
// end the program. Null is returned instead.
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  Count(__builtin_return_address(0));
  t_inside = true;
  void* p = __libc_malloc(n ? n : 1);
  t_inside = false;
  return p;
}
void operator delete(void* p) noexcept { __libc_free(p); }
void operator delete[](void* p) noexcept { __libc_free(p); }
void operator delete(void* p, std::size_t) noexcept { __libc_free(p); }
void operator delete[](void* p, std::size_t) noexcept { __libc_free(p); }

namespace {

constexpr int kLevel = 37;
constexpr int kWarmFrames = 200;

// Borrowed from main, which owns the window; null when none could be opened.
engine::Window* g_window = nullptr;

// Adds no systems itself: the headless benchmarks add theirs first, and the windowed one attaches
// the window first. The level number must be in the prefs before the scene loads.
bool LoadLevel(engine::Engine& engine, const std::string& dir) {
  std::ostringstream err;
  if (!game::SetUpPlayerData(engine, dir, err)) return false;
  engine::Persistence::Find(engine)->GetPrefs().SetInt(game::kPrefLevelSettingsSeq, kLevel);
  std::string error;
  if (!game::RegisterGameScenes(engine, &error)) return false;
  engine.Scenes().LoadScene(game::MapOfLevel(kLevel));
  engine.EndFrameNow();
  return engine.Scenes().ActiveScene() != nullptr;
}

void Report(benchmark::State& state, bool windowed) {
  const double n = static_cast<double>(state.iterations());
  // Stops the count before the counters are filled, since adding entries to them allocates.
  g_counting = false;
  if (windowed) {
    state.counters["ours_per_frame"] = static_cast<double>(g_ours.load()) / n;
    state.counters["platform_per_frame"] = static_cast<double>(g_platform.load()) / n;
  } else {
    // Without a window the split is not reported, and both sums go into one figure.
    state.counters["ours_per_frame"] = static_cast<double>(g_ours.load() + g_platform.load()) / n;
  }
}

// Clears both sums before switching counting on; call it after the warm-up, just before the loop.
void Reset() {
  g_ours = 0;
  g_platform = 0;
  g_counting = true;
}

void BM_AllocsHeadless(benchmark::State& state) {
  // Declared before the engine, so it is destroyed after it and the directory outlasts whatever
  // the engine still does with its files.
  engine::ScratchDataDir dir("tagfield-bench-allocs");
  engine::Random::Seed(37);
  engine::Engine engine;
  engine.AddSystem(std::make_unique<engine::InputSystem>());
  engine.AddSystem(std::make_unique<engine::AudioSystem>());
  engine.AddSystem(std::make_unique<engine::RenderSystem>());
  if (!LoadLevel(engine, dir.Path())) return state.SkipWithError("level 37 did not load");
  // Lets 200 * 0.02 = 4 seconds of game time pass first, so that one-time allocations stay out of
  // the steady figure.
  for (int i = 0; i < kWarmFrames; ++i) engine.Frame(0.02f);
  Reset();
  for (auto _ : state) engine.Frame(0.02f);
  Report(state, false);
}
// The fixed number of iterations makes each run cover the same stretch of play, 1000 * 0.02 = 20
// seconds, instead of a length chosen from the machine's speed.
BENCHMARK(BM_AllocsHeadless)->Iterations(1000)->Unit(benchmark::kMicrosecond);

// The same frames with --trace's writer: a line every 25 frames must not add allocations (compare
// ours_per_frame and the time with BM_AllocsHeadless).
void BM_AllocsHeadlessTraced(benchmark::State& state) {
  engine::ScratchDataDir dir("tagfield-bench-allocs");
  engine::Random::Seed(37);
  engine::Engine engine;
  engine.AddSystem(std::make_unique<engine::InputSystem>());
  engine.AddSystem(std::make_unique<engine::AudioSystem>());
  engine.AddSystem(std::make_unique<engine::RenderSystem>());
  std::string error;
  auto writer = game::TraceWriter::Open(engine, dir.Path() + "/trace.jsonl", error);
  if (!writer) return state.SkipWithError(error.c_str());
  // The engine takes ownership; the reference is kept for Finish and is good only while the engine
  // lives.
  game::TraceWriter& trace = engine.AddSystem(std::move(writer));
  if (!LoadLevel(engine, dir.Path())) return state.SkipWithError("level 37 did not load");
  for (int i = 0; i < kWarmFrames; ++i) engine.Frame(0.02f);
  Reset();
  for (auto _ : state) engine.Frame(0.02f);
  Report(state, false);
  // Comes after Report has switched counting off, so closing the trace adds nothing to the
  // figures.
  if (!trace.Finish(error)) state.SkipWithError(error.c_str());
}
BENCHMARK(BM_AllocsHeadlessTraced)->Iterations(1000)->Unit(benchmark::kMicrosecond);

void BM_AllocsWindowed(benchmark::State& state) {
  if (!g_window) return state.SkipWithError("no display");
  engine::ScratchDataDir dir("tagfield-bench-allocs");
  engine::Random::Seed(37);
  engine::EngineSettings settings;
  settings.headless = false;
  engine::Engine engine(settings);
  std::string error;
  if (!g_window->Attach(engine, error)) return state.SkipWithError(error.c_str());
  if (!LoadLevel(engine, dir.Path())) {
    // The window belongs to main and outlives this local engine, so each way out after a
    // successful Attach must detach it first.
    g_window->Detach();
    return state.SkipWithError("level 37 did not load");
  }
  for (int i = 0; i < kWarmFrames; ++i) {
    g_window->PumpEvents();
    engine.Frame(1.0f / 60);
    g_window->Present();
  }
  Reset();
  // Events, frame and presentation all lie inside the counted span, so the platform's figure
  // covers the whole windowed frame.
  for (auto _ : state) {
    g_window->PumpEvents();
    engine.Frame(1.0f / 60);
    engine::gl::Finish();
    g_window->Present();
  }
  Report(state, true);
  g_window->Detach();
}
BENCHMARK(BM_AllocsWindowed)->Iterations(300)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  engine::WindowSettings ws;
  ws.title = "Tagfield allocation count";
  // With vsync on, presenting could wait for the display and the times would show its refresh
  // rate.
  ws.vsync = false;
  ws.resizable = false;
  std::string error;
  auto window = engine::Window::Open(ws, error);
  // A missing display is no error: the headless benchmarks still run, and the windowed one skips
  // itself on the null pointer.
  if (!window) std::fprintf(stderr, "bench_frame_allocs: windowed frame skipped (%s)\n", error.c_str());
  g_window = window.get();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // Cleared before the owning pointer destroys the window on return.
  g_window = nullptr;
  return 0;
}
