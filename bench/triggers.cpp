// One physics step of a busy level: 61 moving character bodies (kinematic, capsule triggers), each
// with a detection box, and 40 level volumes; trigger events delivered to a counting component.
// The engine's PhysicsWorld::Step against the same bodies driven straight through the Bullet
// wrapper (poses, step, overlaps; no components, no events), side by side in one run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/colliders.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics_space.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody.h"

namespace {

constexpr int kBodies = 61, kVolumes = 40;
constexpr float kStep = 0.02f;

// The pose depends only on i and step, so both sides get identical positions and no error builds
// up. Body 10 circles (20, 13) with radius 2 at 0.55 rad/s and starts at (22, 0, 13); odd bodies
// turn the other way. Radii run from 2 to 6 with centres 7 apart, so neighbouring paths cross.
engine::Vec3 Orbit(int i, int step) {  // each body circles its own centre
  const float cx = 6.0f + (i % 8) * 7.0f, cz = 6.0f + (i / 8) * 7.0f;
  const float r = 2.0f + (i % 5), w = (0.4f + 0.05f * (i % 7)) * (i % 2 ? 1.0f : -1.0f);
  const float t = step * kStep * w;
  return {cx + r * std::cos(t), 0, cz + r * std::sin(t)};
}
// Eight columns and five rows: volume 39 sits at x = 55.5, z = 47.
engine::Vec3 VolumeAt(int i) { return {3.0f + (i % 8) * 7.5f, 0, 3.0f + (i / 8) * 11.0f}; }

// Adds enter, stay and exit calls into one total. It is attached to the moving bodies, not to the
// volumes.
struct Counter : engine::Component {
  long long events = 0;
  void OnTriggerEnter(engine::Collider&) override { ++events; }
  void OnTriggerStay(engine::Collider&) override { ++events; }
  void OnTriggerExit(engine::Collider&) override { ++events; }
};

struct EngineSide {
  // Must precede scene and world, which are references obtained through it.
  engine::Engine engine;
  engine::Scene& scene = engine.CreateLooseScene("bench");
  engine::PhysicsWorld& world = engine::PhysicsWorld::Of(scene);
  std::vector<engine::Rigidbody*> bodies;
  std::vector<Counter*> counters;
  int step = 0;
  EngineSide() {
    world.SetGravity({0, 0, 0});
    for (int i = 0; i < kVolumes; ++i) {
      auto& v = scene.CreateObject("volume");
      v.SetLayer(engine::kLayerLevel);
      v.GetTransform().SetPosition(VolumeAt(i));
      auto& box = v.AddComponent<engine::BoxCollider>();
      box.SetSize({2, 2, 2});
      box.SetTrigger(true);
    }
    for (int i = 0; i < kBodies; ++i) {
      auto& o = scene.CreateObject("body");
      o.SetLayer(engine::kLayerBody);
      o.GetTransform().SetPosition(Orbit(i, 0));
      counters.push_back(&o.AddComponent<Counter>());
      auto& rb = o.AddComponent<engine::Rigidbody>();
      rb.SetKinematic(true);
      bodies.push_back(&rb);
      auto& c = o.AddComponent<engine::CapsuleCollider>();
      c.SetRadius(0.4f);
      c.SetHeight(1.8f);
      c.SetTrigger(true);
      // Being a child of the body, the box follows it, so Step has to move only the Rigidbody.
      auto& d = scene.CreateObject("detection", &o);
      d.SetLayer(engine::kLayerDetection);
      auto& box = d.AddComponent<engine::BoxCollider>();
      box.SetSize({4, 1, 4});
      box.SetTrigger(true);
    }
  }
  // The counter goes up first, so the first call moves the bodies from Orbit(i, 0) to Orbit(i, 1).
  // Targets are set before the world steps.
  void Step() {
    ++step;
    for (int i = 0; i < kBodies; ++i) bodies[static_cast<std::size_t>(i)]->MovePosition(Orbit(i, step));
    world.Step(kStep);
  }
  // The total runs from the first step, warm-up included, which is why callers divide by step and
  // not by the iteration count.
  long long Events() const {
    long long n = 0;
    for (auto* c : counters) n += c->events;
    return n;
  }
};

// Rebuilds the EngineSide layout by hand. Sizes there are full lengths and here are half extents,
// so a change to one side has to be converted and made in the other.
struct SpaceSide {
  engine::physics::Space space;
  std::vector<engine::physics::Body*> bodies, boxes;
  std::vector<engine::physics::Overlap> overlaps;
  long long overlapCount = 0;
  int step = 0;
  SpaceSide() {
    using namespace engine::physics;
    space.SetWorldGravity({0, 0, 0});
    for (int i = 0; i < kVolumes; ++i) {
      BodyDesc d;
      d.shape.type = ShapeType::Box;
      d.shape.halfExtents = {1, 1, 1};
      d.pose.position = VolumeAt(i);
      d.trigger = true;
      d.layer = engine::kLayerLevel;
      // The pointer is not kept because volumes never move after this.
      space.SetInWorld(space.Create(d), true);
    }
    for (int i = 0; i < kBodies; ++i) {
      BodyDesc c;
      c.shape.type = ShapeType::Capsule;
      c.shape.radius = 0.4f;
      // Half the height less the radius: 1.8 / 2 - 0.4 = 0.5, matching the engine's capsule.
      c.shape.halfSegment = 0.5f;
      c.pose.position = Orbit(i, 0);
      c.motion = Motion::Kinematic;
      c.trigger = true;
      c.layer = engine::kLayerBody;
      c.owner = static_cast<std::uint32_t>(i + 1);
      bodies.push_back(space.Create(c));
      // The copy carries over pose, kinematic motion, trigger flag and owner number; only shape
      // and layer differ.
      BodyDesc d = c;
      d.shape.type = ShapeType::Box;
      d.shape.halfExtents = {2, 0.5f, 2};
      d.layer = engine::kLayerDetection;
      boxes.push_back(space.Create(d));
      space.SetInWorld(bodies.back(), true);
      space.SetInWorld(boxes.back(), true);
    }
  }
  void Step() {
    ++step;
    for (int i = 0; i < kBodies; ++i) {
      const engine::physics::Pose p{Orbit(i, step)};
      space.SetPose(bodies[static_cast<std::size_t>(i)], p, false);
      // There is no parent link here, so the box needs its own pose update each step.
      space.SetPose(boxes[static_cast<std::size_t>(i)], p, false);
    }
    space.Step(kStep);
    // Overlaps are gathered after the step, and only their number is used.
    space.CollectOverlaps(overlaps);
    overlapCount += static_cast<long long>(overlaps.size());
  }
};

void BM_TriggersEngineStep(benchmark::State& state) {
  EngineSide e;
  for (int i = 0; i < 50; ++i) e.Step();
  for (auto _ : state) e.Step();
  state.counters["events_per_step"] = static_cast<double>(e.Events()) / e.step;
}
BENCHMARK(BM_TriggersEngineStep)->Unit(benchmark::kMicrosecond);

void BM_TriggersBulletOnly(benchmark::State& state) {
  SpaceSide s;
  for (int i = 0; i < 50; ++i) s.Step();
  for (auto _ : state) s.Step();
  state.counters["overlaps_per_step"] = static_cast<double>(s.overlapCount) / s.step;
}
BENCHMARK(BM_TriggersBulletOnly)->Unit(benchmark::kMicrosecond);

void BM_TriggersRatio(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  EngineSide e;
  SpaceSide s;
  // One second of simulated time. Stepping both in turn keeps them at the same step number.
  for (int i = 0; i < 50; ++i) {
    e.Step();
    s.Step();
  }
  double engineNs = 0, bulletNs = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    // Both sides run within each iteration, so a slow spell of the machine tends to affect both.
    // The middle reading ends one interval and begins the other.
    e.Step();
    const auto t1 = Clock::now();
    s.Step();
    const auto t2 = Clock::now();
    engineNs += std::chrono::duration<double, std::nano>(t1 - t0).count();
    bulletNs += std::chrono::duration<double, std::nano>(t2 - t1).count();
  }
  const double n = static_cast<double>(state.iterations());
  // Summed nanoseconds become microseconds per step: 2,400,000 ns over 1000 iterations gives 2.4.
  state.counters["engine_us"] = engineNs / n / 1000;
  state.counters["bullet_us"] = bulletNs / n / 1000;
  // Divides the totals, so long steps weigh more than in an average of per-step ratios.
  state.counters["ratio"] = bulletNs > 0 ? engineNs / bulletNs : 0;
}
BENCHMARK(BM_TriggersRatio)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
