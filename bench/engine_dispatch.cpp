// Per-frame cost of the engine's Update dispatch against a bare loop of virtual calls doing the same
// work, and the cost of waking routines against bare coroutines; the *Ratio benchmarks time each
// pair side by side in one loop.
#include <benchmark/benchmark.h>

#include <exception>
#include <memory>
#include <vector>

#include "bench/common/side_by_side.h"
#include "engine/core/coroutine.h"
#include "engine/core/engine.h"

// The baseline's entry point lives outside the anonymous namespace, so the compiler cannot prove the
// only implementation and turn the virtual calls into direct ones. It extends the component's own
// vtable, so a bare call reads the same vtable pointer the engine's Update call reads.
struct Tickable : engine::Component {
  virtual void Tick() = 0;
};

namespace {

constexpr int kDefaultObjects = 10000;

// The small fixed piece of work both sides do per object.
inline void Work(float& state) { state = state * 0.999f + 0.5f; }

struct Spinner : Tickable {
  float state = 1;
  void Update() override { Work(state); }
  void Tick() override { Work(state); }
};

// An object with no Update must cost nothing per frame: half the objects here have none.
struct Idle : engine::Component {};

void BM_EngineUpdateDispatch(benchmark::State& state) {
  const int kObjects = static_cast<int>(state.range(0));
  engine::Engine engine;
  engine::Scene& scene = engine.CreateLooseScene("bench");
  for (int i = 0; i < kObjects; ++i) {
    engine::Object& o = scene.CreateObject("o");
    o.AddComponent<Spinner>();
    o.AddComponent<Idle>();
  }
  engine.Frame(0.001f);  // Starts; fixed steps stay off (dt below the fixed step)
  engine.Frame(0.001f);
  engine.SetFixedDeltaTime(1e9f);
  for (auto _ : state) engine.Frame(0.001f);
  state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_EngineUpdateDispatch)->Arg(0)->Arg(1000)->Arg(kDefaultObjects)->Unit(benchmark::kMicrosecond);

// Baseline: the same components, laid out in memory the same way, called by a bare loop of virtual
// calls, so the difference is the engine's own bookkeeping. Each call reads what the engine's does
// (the vtable pointer at the component's start, then its state).
void TickAll(const std::vector<Tickable*>& objects) {
  for (Tickable* o : objects) o->Tick();
  benchmark::ClobberMemory();
}

void BM_PlainVirtualLoop(benchmark::State& state) {
  const int kObjects = static_cast<int>(state.range(0));
  engine::Engine engine;
  engine::Scene& scene = engine.CreateLooseScene("bench");
  std::vector<Tickable*> objects;
  for (int i = 0; i < kObjects; ++i) {
    engine::Object& o = scene.CreateObject("o");
    objects.push_back(&o.AddComponent<Spinner>());
    o.AddComponent<Idle>();
  }
  for (auto _ : state) TickAll(objects);
  state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_PlainVirtualLoop)->Arg(1000)->Arg(kDefaultObjects)->Unit(benchmark::kMicrosecond);

// The two above frame by frame in one loop (bench/common/side_by_side.h), so a loaded machine's noise
// falls on both alike: read the ratio counter (goal <= 1.5).
void BM_DispatchRatio(benchmark::State& state) {
  engine::Engine engine;
  engine::Scene& scene = engine.CreateLooseScene("bench");
  std::vector<Tickable*> objects;
  for (int i = 0; i < kDefaultObjects; ++i) {
    engine::Object& o = scene.CreateObject("o");
    o.AddComponent<Spinner>();
    o.AddComponent<Idle>();
  }
  engine::Scene& bare = engine.CreateLooseScene("bare");
  for (int i = 0; i < kDefaultObjects; ++i) {
    engine::Object& o = bare.CreateObject("o");
    Spinner& s = o.AddComponent<Spinner>();
    s.SetEnabled(false);  // the engine leaves these to the bare loop
    objects.push_back(&s);
    o.AddComponent<Idle>();
  }
  engine.Frame(0.001f);
  engine.Frame(0.001f);
  engine.SetFixedDeltaTime(1e9f);
  bench::SideBySide timing;
  for (auto _ : state) timing.Frame([&] { engine.Frame(0.001f); }, [&] { TickAll(objects); });
  timing.Report(state);
}
BENCHMARK(BM_DispatchRatio)->Unit(benchmark::kMicrosecond);

// 10,000 routines, each waking every frame: with NextFrame (range 0) or with a timed wait of one
// frame's length (range 1), which goes through the timed queue. One body per kind of wait, as the
// bare tasks below have, so neither side pays for choosing.
constexpr float kFrameTime = 0.01f;
struct Sleeper : engine::Component {
  long long wakes = 0;
  bool timed = false;
  engine::Routine Loop() {
    for (;;) {
      ++wakes;
      co_await engine::NextFrame();
    }
  }
  engine::Routine TimedLoop() {
    for (;;) {
      ++wakes;
      co_await engine::Wait(kFrameTime);
    }
  }
  void Start() override { StartRoutine(timed ? TimedLoop() : Loop()); }
};

void BM_RoutineWake(benchmark::State& state) {
  const int kObjects = kDefaultObjects;
  engine::Engine engine;
  engine.SetFixedDeltaTime(1e9f);
  engine::Scene& scene = engine.CreateLooseScene("bench");
  for (int i = 0; i < kObjects; ++i)
    scene.CreateObject("o").AddComponent<Sleeper>().timed = state.range(0) == 1;
  engine.Frame(kFrameTime);
  engine.Frame(kFrameTime);
  for (auto _ : state) engine.Frame(kFrameTime);
  state.SetItemsProcessed(state.iterations() * kObjects);  // items = wakes
}
BENCHMARK(BM_RoutineWake)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Baselines for both wakes: the same routine bodies on the same components (laid out in memory the
// same way), as bare coroutines, each resumed from a vector and re-queued by its own co_await: for
// the next frame, a bare handle; for a timed wait, the least a timed wait needs, its due time beside
// the handle, compared with the clock when the frame comes (those not yet due stay queued). No
// owners, ids, stops or ordering.
struct BareQueue {
  struct Timed {
    double at;
    engine::coro::coroutine_handle<> handle;
  };
  double time = 0;
  std::vector<engine::coro::coroutine_handle<>> now, next;
  std::vector<Timed> timedNow, timedNext;
};
struct BareTask {
  struct promise_type {
    BareTask get_return_object() {
      return {engine::coro::coroutine_handle<promise_type>::from_promise(*this)};
    }
    engine::coro::suspend_always initial_suspend() noexcept { return {}; }
    engine::coro::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() { std::terminate(); }
  };
  engine::coro::coroutine_handle<promise_type> handle;
};
struct Requeue {
  BareQueue* queue;
  bool await_ready() const noexcept { return false; }
  void await_suspend(engine::coro::coroutine_handle<> h) const { queue->next.push_back(h); }
  void await_resume() const noexcept {}
};
struct TimedRequeue {
  BareQueue* queue;
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(engine::coro::coroutine_handle<> h) const {
    queue->timedNext.push_back({queue->time + seconds, h});
  }
  void await_resume() const noexcept {}
};
BareTask BareLoop(BareQueue& queue, Sleeper& s) {
  for (;;) {
    ++s.wakes;
    co_await Requeue{&queue};
  }
}
BareTask BareTimedLoop(BareQueue& queue, Sleeper& s) {
  for (;;) {
    ++s.wakes;
    co_await TimedRequeue{&queue, kFrameTime};
  }
}

// The bare tasks over sleepers made (and started) in `scene` as BM_RoutineWake makes them, then
// switched off so the engine leaves them be.
class BareSleepers {
 public:
  BareSleepers(engine::Engine& engine, engine::Scene& scene, bool timed = false) {
    std::vector<Sleeper*> sleepers;
    for (int i = 0; i < kDefaultObjects; ++i)
      sleepers.push_back(&scene.CreateObject("o").AddComponent<Sleeper>());
    engine.Frame(kFrameTime);
    for (Sleeper* s : sleepers) {
      s->StopAllRoutines();
      tasks_.push_back(timed ? BareTimedLoop(queue_, *s) : BareLoop(queue_, *s));
      if (timed)
        queue_.timedNext.push_back({0, tasks_.back().handle});
      else
        queue_.next.push_back(tasks_.back().handle);
    }
  }
  ~BareSleepers() {
    for (BareTask& t : tasks_) t.handle.destroy();
  }
  BareSleepers(const BareSleepers&) = delete;
  BareSleepers& operator=(const BareSleepers&) = delete;
  void Frame() {
    queue_.time += kFrameTime;  // game time sums float frame times, as the engine's does
    queue_.now.swap(queue_.next);
    queue_.next.clear();
    for (engine::coro::coroutine_handle<> h : queue_.now) h.resume();
    queue_.timedNow.swap(queue_.timedNext);
    queue_.timedNext.clear();
    const double limit = queue_.time + 1e-6;  // the engine's tolerance for summed frame times
    for (const BareQueue::Timed& t : queue_.timedNow)
      if (t.at <= limit)
        t.handle.resume();
      else
        queue_.timedNext.push_back(t);
  }

 private:
  BareQueue queue_;
  std::vector<BareTask> tasks_;
};

void BM_BareResume(benchmark::State& state) {
  engine::Engine engine;
  BareSleepers bare(engine, engine.CreateLooseScene("bench"), state.range(0) == 1);
  bare.Frame();
  for (auto _ : state) bare.Frame();
  state.SetItemsProcessed(state.iterations() * kDefaultObjects);
}
BENCHMARK(BM_BareResume)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Both wakes and their bare baselines frame by frame in one loop: ratio is routine wake / bare
// wake of the same kind (goals: next frame <= 2, timed <= 3). The bare tasks run the same routine
// bodies on components of their own, laid out as the engine's.
void BM_RoutineWakeRatio(benchmark::State& state) {
  const bool timed = state.range(0) == 1;
  engine::Engine engine;
  engine.SetFixedDeltaTime(1e9f);
  engine::Scene& scene = engine.CreateLooseScene("bench");
  for (int i = 0; i < kDefaultObjects; ++i) scene.CreateObject("o").AddComponent<Sleeper>().timed = timed;
  BareSleepers bare(engine, engine.CreateLooseScene("bare"), timed);
  engine.Frame(kFrameTime);
  bare.Frame();
  bench::SideBySide timing;
  for (auto _ : state) timing.Frame([&] { engine.Frame(kFrameTime); }, [&] { bare.Frame(); });
  timing.Report(state);
}
BENCHMARK(BM_RoutineWakeRatio)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
