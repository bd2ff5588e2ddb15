// Where a headless run allocates, by the match's phase: every operator new and malloc-family call of
// the process is counted with its call stack once the run has begun, each put down to what its
// frame was: "before" (set-up and countdown), "first" (the frame the match starts in), "running"
// (every later frame of play), "paused", or "end" (the frame of the decision and all after it).
// Takes tagfield's own options and prints the run's summary, then on stderr one block per call
// stack: "stack new|malloc PHASE=N ..." and a line per frame (module+offset), for
// scripts/match_allocs.sh to put names to. Mid-match, a tick is meant to allocate nothing.
#include <dlfcn.h>
#include <execinfo.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/standard_output.h"
#include "game/app/command_line.h"
#include "game/app/program.h"
#include "game/match/level_organizer.h"

extern "C" {
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
void* __libc_memalign(std::size_t, std::size_t);
void __libc_free(void*);
}

namespace {

enum Phase { kOff, kBefore, kFirst, kRunning, kPaused, kEnd, kPhases };
constexpr std::array<const char*, kPhases> kPhaseNames = {"off",     "before", "first",
                                                          "running", "paused", "end"};

constexpr int kDepth = 28;
constexpr int kSkip = 2;  // Record and the operator itself
struct Stack {
  std::uint64_t hash = 0;
  bool malloc = false;  // from the C library's malloc family, not operator new
  int depth = 0;
  long long pending = 0;    // this frame's, put down to a phase once the frame is over
  std::size_t largest = 0;  // bytes of the largest allocation seen here
  std::array<void*, kDepth> frames{};
  std::array<long long, kPhases> counts{};
};
// A fixed table: the hook itself must not allocate.
constexpr std::size_t kStacks = 1 << 14;
Stack g_stacks[kStacks];
std::size_t g_used = 0;
long long g_dropped = 0;

Phase g_phase = kOff;  // where the match stood when this frame began (kOff: not counting)
std::array<long long, kPhases> g_frames{};
// Stacks with pending counts this frame; a frame that touches more puts the rest down at once.
constexpr std::size_t kTouched = 4096;
std::array<Stack*, kTouched> g_touched{};
std::size_t g_touchedCount = 0;
thread_local bool t_inside = false;

std::uint64_t HashOf(void* const* frames, int n) {
  std::uint64_t h = 1469598103934665603ull;
  for (int i = 0; i < n; ++i) {
    h ^= reinterpret_cast<std::uintptr_t>(frames[i]);
    h *= 1099511628211ull;
  }
  return h ? h : 1;
}

void Record(bool fromMalloc, std::size_t bytes) {
  if (g_phase == kOff || t_inside) return;
  t_inside = true;
  void* frames[kDepth + kSkip];
  const int n = backtrace(frames, kDepth + kSkip);
  void* const* from = frames + (n > kSkip ? kSkip : 0);
  const int depth = n > kSkip ? n - kSkip : n;
  const std::uint64_t h = HashOf(from, depth) ^ (fromMalloc ? 0x9e3779b97f4a7c15ull : 0);
  for (std::size_t i = h % kStacks, tries = 0; tries < kStacks; i = (i + 1) % kStacks, ++tries) {
    Stack& s = g_stacks[i];
    if (s.hash == 0) {
      if (g_used * 4 > kStacks * 3) break;  // keep the table fast: drop what does not fit
      s.hash = h;
      s.malloc = fromMalloc;
      s.depth = depth;
      std::memcpy(s.frames.data(), from, sizeof(void*) * static_cast<std::size_t>(depth));
      ++g_used;
    }
    if (s.hash == h) {
      s.largest = std::max(s.largest, bytes);
      if (s.pending > 0) {
        ++s.pending;
      } else if (g_touchedCount < kTouched) {
        g_touched[g_touchedCount++] = &s;
        s.pending = 1;
      } else {
        ++s.counts[g_phase];
      }
      t_inside = false;
      return;
    }
  }
  ++g_dropped;
  t_inside = false;
}

void* New(std::size_t n) {
  Record(false, n);
  if (void* p = __libc_malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void* NewAligned(std::size_t n, std::align_val_t a) {
  Record(false, n);
  if (void* p = __libc_memalign(static_cast<std::size_t>(a), n ? n : 1)) return p;
  throw std::bad_alloc();
}

// The frame just run is put down to a phase from where the match stood before and after it.
Phase FramePhase(Phase began, std::string_view now) {
  if (now == "running") return began == kBefore ? kFirst : kRunning;
  if (now == "paused") return kPaused;
  if (now == "setup" || now == "countdown") return kBefore;
  return began == kOff ? kBefore : kEnd;  // decided: won, lost, or the player on neither side
}

// The most trigger contacts and colliders seen at once (what the lists of a step must hold).
int g_peakContacts = 0, g_peakColliders = 0;

void Watch(engine::Engine& e) {
  if (engine::Scene* scene = e.Scenes().ActiveScene()) {
    t_inside = true;  // looking is not the game's allocation
    engine::PhysicsWorld& world = engine::PhysicsWorld::Of(*scene);
    g_peakContacts = std::max(g_peakContacts, world.ContactCount());
    g_peakColliders = std::max(g_peakColliders, world.ColliderCount());
    t_inside = false;
  }
  const game::LevelOrganizer* org = game::LevelOrganizer::LevOrgScript.Get();
  const char* phase = org ? org->MatchPhase() : nullptr;
  const std::string_view now = org ? (phase ? phase : "decided") : "setup";
  const Phase frame = g_phase == kOff ? kBefore : FramePhase(g_phase, now);
  ++g_frames[frame];
  for (std::size_t i = 0; i < g_touchedCount; ++i) {
    g_touched[i]->counts[frame] += g_touched[i]->pending;
    g_touched[i]->pending = 0;
  }
  g_touchedCount = 0;
  // What the next frame starts from (a decided match stays at its end until the next set-up).
  g_phase = frame == kFirst ? kRunning : frame;
  if (now == "setup" || now == "countdown") g_phase = kBefore;
}

void PrintFrame(void* address) {
  Dl_info info{};
  if (dladdr(address, &info) && info.dli_fname) {
    // The return address is just past the call: step back into it for the line that called.
    const auto offset =
        reinterpret_cast<std::uintptr_t>(address) - reinterpret_cast<std::uintptr_t>(info.dli_fbase) - 1;
    std::fprintf(stderr, "  %s+0x%zx\n", info.dli_fname, static_cast<std::size_t>(offset));
  } else {
    std::fprintf(stderr, "  ?+%p\n", address);
  }
}

void PrintReport() {
  std::fprintf(stderr, "frames");
  for (int p = kBefore; p < kPhases; ++p) std::fprintf(stderr, " %s=%lld", kPhaseNames[p], g_frames[p]);
  std::fprintf(stderr, " dropped=%lld peak_contacts=%d peak_colliders=%d\n", g_dropped, g_peakContacts,
               g_peakColliders);
  for (const Stack& s : g_stacks) {
    if (s.hash == 0) continue;
    std::fprintf(stderr, "stack %s largest=%zu", s.malloc ? "malloc" : "new", s.largest);
    for (int p = kBefore; p < kPhases; ++p)
      if (s.counts[p]) std::fprintf(stderr, " %s=%lld", kPhaseNames[p], s.counts[p]);
    std::fprintf(stderr, "\n");
    for (int i = 0; i < s.depth; ++i) PrintFrame(s.frames[i]);
  }
}

}  // namespace

void* operator new(std::size_t n) { return New(n); }
void* operator new[](std::size_t n) { return New(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  Record(false, n);
  return __libc_malloc(n ? n : 1);
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
  Record(false, n);
  return __libc_malloc(n ? n : 1);
}
void* operator new(std::size_t n, std::align_val_t a) { return NewAligned(n, a); }
void* operator new[](std::size_t n, std::align_val_t a) { return NewAligned(n, a); }
void operator delete(void* p) noexcept { __libc_free(p); }
void operator delete[](void* p) noexcept { __libc_free(p); }
void operator delete(void* p, std::size_t) noexcept { __libc_free(p); }
void operator delete[](void* p, std::size_t) noexcept { __libc_free(p); }
void operator delete(void* p, std::align_val_t) noexcept { __libc_free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { __libc_free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { __libc_free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { __libc_free(p); }

// Bullet's and Detour's own allocations, and anything else that asks the C library.
extern "C" {
void* malloc(std::size_t n) {
  Record(true, n);
  return __libc_malloc(n);
}
void* calloc(std::size_t count, std::size_t n) {
  Record(true, count * n);
  return __libc_calloc(count, n);
}
void* realloc(void* p, std::size_t n) {
  Record(true, n);
  return __libc_realloc(p, n);
}
}

int main(int argc, char** argv) {
  engine::KeepStandardStreamsOpen();
  {  // the unwinder loads itself on its first use, with allocations of its own
    void* warm[4];
    backtrace(warm, 4);
  }
  std::vector<std::string> args(argv + 1, argv + argc);
  const game::ParseResult parsed = game::ParseCommandLine(args, std::cout, std::cerr);
  if (!parsed.options) return parsed.exitCode;
  const int status = game::RunProgram(*parsed.options, std::cout, std::cerr, &Watch);
  g_phase = kOff;
  std::string why;
  engine::FinishStandardOutput(why);
  PrintReport();
  return status;
}
