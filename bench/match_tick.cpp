// The whole headless tick of level 37 in the middle of a match (every agent started 20 s before:
// chasing, fleeing, converting; navigation, physics, triggers, animation, routines and game logic)
// against the libraries doing the bare movement of that tick: dtCrowd::update with the same agents
// heading for the same destinations on the same navigation mesh (a destination or top speed the game
// changes is handed to the bare crowd too, or its agents would arrive and idle), and a Bullet step of
// the same bodies, the agents' kinematic bodies moved to the crowd's positions and turned to face
// their velocity, and the step's overlaps read. Both sides tick by tick in one loop. Read the counters of
// BM_MatchTickRatio: ratio (goal <= 1.2), the per-stage split of our tick in microseconds, and heap
// allocations per tick.
#include <DetourCrowd.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "bench/common/alloc_count.h"
#include "bench/common/bare_bodies.h"
#include "bench/common/level_setup.h"
#include "bench/common/side_by_side.h"
#include "bench/common/wide_map.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/core/system.h"
#include "engine/nav/crowd.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_world.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics_space.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/headless/scratch_data_dir.h"
#include "game/agents/agent_script.h"
#include "game/base/level_tables.h"
#include "game/base/shuffle.h"
#include "game/base/template_parts.h"
#include "game/maps/game_data.h"
#include "game/maps/map_parser.h"
#include "game/match/level_organizer.h"

namespace {

using Clock = std::chrono::steady_clock;
using bench::kFrame;
constexpr int kLevel = 37;
constexpr int kWarmUpFrames = 1000;  // 20 s of match before measuring

// Time stamps at the edges of the frame's stages: one probe runs before every other module, one after.
struct Stamps {
  Clock::time_point fixedBegin, fixedEnd, frameBegin, navEnd, animBegin, animEnd, lateEnd, visEnd;
};
class Probe : public engine::System {
 public:
  Probe(Stamps& s, bool first) : s_(s), first_(first) {}
  void FixedStep(float) override { (first_ ? s_.fixedBegin : s_.fixedEnd) = Clock::now(); }
  void BeginFrame(float) override { (first_ ? s_.frameBegin : s_.navEnd) = Clock::now(); }
  void AfterUpdate(float) override { (first_ ? s_.animBegin : s_.animEnd) = Clock::now(); }
  void AfterLateUpdate() override { (first_ ? s_.lateEnd : s_.visEnd) = Clock::now(); }

 private:
  Stamps& s_;
  bool first_;
};

int ActiveNavAgents(const engine::Scene& scene) {
  int n = 0;
  for (const auto& o : scene.Objects())
    if (const auto* a = o->GetComponent<engine::NavAgent>(); a && a->IsActiveAndEnabled()) ++n;
  return n;
}

// How close the field stands: other navigating agents within 8 units (a detection volume's
// reach) of each, on average. Fields compared per agent should stand alike.
double NeighboursWithin8(const engine::Scene& scene) {
  std::vector<engine::Vec3> at;
  for (const auto& o : scene.Objects())
    if (const auto* a = o->GetComponent<engine::NavAgent>(); a && a->IsActiveAndEnabled())
      at.push_back(a->GetTransform().Position());
  std::size_t pairs = 0;
  for (std::size_t i = 0; i < at.size(); ++i)
    for (std::size_t j = i + 1; j < at.size(); ++j) pairs += glm::distance(at[i], at[j]) < 8.0f ? 1 : 0;
  return at.empty() ? 0.0 : 2.0 * static_cast<double>(pairs) / static_cast<double>(at.size());
}

// Brings the field to `wanted` navigating agents before the start: the last seats stand down, or
// more chasers and runners (alternately) are cloned at the level's own spawn points, each spread a
// little from the last one cloned there, with names and shuffled routes as the organizer gives them.
void SetFieldSize(engine::Scene& scene, game::LevelOrganizer& org, int wanted) {
  int have = ActiveNavAgents(scene);
  for (auto it = org.AllAgentsScripts.rbegin(); it != org.AllAgentsScripts.rend() && have > wanted; ++it)
    if (game::AgentScript* a = it->Get(); a && a->GetObject().ActiveSelf()) {
      a->GetObject().SetActive(false);
      --have;
    }
  for (int extra = 0; have < wanted; ++extra, ++have) {
    const bool chaser = extra % 2 == 0;
    const std::vector<engine::Vec3>& points = chaser ? org.ChaserPoints : org.RunnerPoints;
    if (points.empty()) return;
    const int round = extra / 2 / static_cast<int>(points.size()) + 1;
    const float angle = static_cast<float>(extra) * 2.39996f;  // golden angle: no two on one spot
    const engine::Vec3 at =
        points[static_cast<std::size_t>(extra / 2) % points.size()] +
        engine::Vec3(std::cos(angle), 0, std::sin(angle)) * (0.8f * static_cast<float>(round));
    const auto& fn = chaser ? org.ChaserTemplate : org.RunnerTemplate;
    const game::AgentParts parts = scene.Instantiate([&](engine::Scene& sc) { return fn(sc, at); });
    game::AgentScript* script = parts.script.Get();
    if (!script) return;
    const int seat = static_cast<int>(org.AllAgentsScripts.size());
    std::vector<engine::Vec3> route = org.RoutePointsPos;
    game::ShuffleInPlace(std::span<engine::Vec3>(route));
    script->AssignNameAndRoute(seat, "Extra" + std::to_string(seat), std::move(route));
    org.AllAgentsScripts.emplace_back(script);
  }
}

// On a map of `copies` side by side (west to east, `width` in all), each agent patrols the copy it
// stands in: every route point moved to its place in that copy. The route keeps its length (the
// roles read it at their start), and a patrol leg is as long as on the level's own map.
void KeepRoutesInOwnCopy(game::LevelOrganizer& org, float width, int copies) {
  const float copyWidth = width / static_cast<float>(copies);
  const auto copyStart = [&](float x) {
    const float k = std::clamp(std::floor((x + width * 0.5f) / copyWidth), 0.0f, copies - 1.0f);
    return -width * 0.5f + k * copyWidth;
  };
  for (const auto& handle : org.AllAgentsScripts)
    if (game::AgentScript* a = handle.Get()) {
      const float home = copyStart(a->GetTransform().Position().x);
      for (engine::Vec3& p : a->RoutePointPositions) p.x = home + (p.x - copyStart(p.x));
    }
}

struct EngineSide {
  engine::ScratchDataDir dir{"tagfield-bench-match"};
  engine::Engine engine;
  Stamps stamps;
  bool ok = false;
  int navAgents = 0;
  /// `fieldSize`: navigating agents on the field (0: the level's own); `mapsDir`: where the map
  /// files come from (empty: the shipped ones); `copies`: that map is the level's this many times
  /// side by side.
  explicit EngineSide(int fieldSize = 0, const std::string& mapsDir = "", int copies = 1) {
    engine::Random::Seed(37);
    engine.AddSystem(std::make_unique<Probe>(stamps, true));
    if (!bench::LoadLevel(engine, dir.Path(), kLevel, mapsDir)) return;
    game::LevelOrganizer* org = game::LevelOrganizer::LevOrgScript.Get();
    if (!org) return;
    engine.Frame(kFrame);  // first frames: every module installed, every Start run
    if (fieldSize > 0) {
      SetFieldSize(Scene(), *org, fieldSize);
      engine.Frame(kFrame);
    }
    if (copies > 1) {
      const game::MapParseResult map =
          game::LoadMapFile(game::MapFilePath(mapsDir, game::MapOfLevel(kLevel)));
      if (!map) return;
      KeepRoutesInOwnCopy(*org, map.map->Width(), copies);
    }
    navAgents = ActiveNavAgents(Scene());
    engine.AddSystem(std::make_unique<Probe>(stamps, false));
    // The match starts as the organizer starts it: every agent in seat order.
    org->GameOver = false;
    for (const auto& agent : org->AllAgentsScripts)
      if (agent) agent->StartTheGame();
    for (int i = 0; i < kWarmUpFrames; ++i) engine.Frame(kFrame);
    ok = true;
  }
  engine::Scene& Scene() { return *engine.Scenes().ActiveScene(); }
  void Frame() { engine.Frame(kFrame); }
};

// The same agents with the same destinations in a crowd of their own, and the same bodies in a
// Bullet world of their own, the agents' bodies following the crowd.
struct BareSide {
  std::unique_ptr<engine::nav::Crowd> crowd;
  // Bullet as it comes: the engine's quicker trigger tests are part of what is measured, not of
  // the bare libraries' work.
  engine::physics::Space space{engine::physics::SpaceSettings{.quickTriggers = false}};
  std::vector<engine::physics::Overlap> overlaps;
  struct Mover {
    engine::physics::Body* body;
    int slot;
    engine::Vec3 offset;  // collider centre from the agent's position, in the agent's own axes
    engine::Quat turn;    // collider rotation in the agent's own axes
  };
  std::vector<Mover> movers;
  // What the game asked of each agent, as last handed to the bare crowd.
  struct Follow {
    engine::Handle<engine::NavAgent> agent;
    int slot;
    bool hasDestination;
    engine::Vec3 destination;
    float speed;
    float turnDegrees;  // per frame
    bool avoid = true;
  };
  std::vector<Follow> follows;
  std::vector<engine::Quat> facing;  // per crowd slot
  int agents = 0, bodies = 0;

  explicit BareSide(engine::Scene& scene) {
    engine::NavWorld& nav = engine::NavWorld::Of(scene);
    engine::nav::Crowd* from = nav.GetCrowd();
    if (!from) return;
    crowd = std::make_unique<engine::nav::Crowd>(nav.GetNavMesh(), from->Capacity(), 1.0f);
    snap = nav.SnapDistance();
    std::map<const engine::Object*, int> slots;
    for (const auto& o : scene.Objects()) {
      auto* a = o->GetComponent<engine::NavAgent>();
      if (!a || !a->IsActiveAndEnabled()) continue;
      engine::nav::AgentParams p;
      p.radius = a->Radius();
      p.height = a->Height();
      p.maxSpeed = a->Speed();
      p.acceleration = a->Acceleration();
      p.avoidance = a->AvoidanceQuality();
      const int slot = crowd->Add(a->GetTransform().Position(), p, nav.SnapDistance());
      if (slot < 0) continue;
      if (a->HasDestination()) crowd->SetTarget(slot, a->Destination(), nav.SnapDistance(), nullptr);
      follows.push_back({engine::Handle<engine::NavAgent>(a), slot, a->HasDestination(), a->Destination(),
                         StoppedSpeed(*a), a->AngularSpeed() * kFrame});
      if (facing.size() <= static_cast<std::size_t>(slot)) facing.resize(slot + 1, engine::Quat(1, 0, 0, 0));
      facing[slot] = a->GetTransform().Rotation();
      slots[o.get()] = slot;
      ++agents;
    }
    bodies = bench::CopyBodies(
        scene, space, [&](const engine::Collider& col, engine::physics::Body* body, engine::Vec3 centre) {
          const engine::Rigidbody* rb = col.AttachedRigidbody();
          if (!rb) return;
          const engine::Object& owner = rb->GetObject();
          const auto it = slots.find(&owner);
          if (it == slots.end()) return;
          const engine::Transform& t = col.GetTransform();
          const engine::Transform& ot = owner.GetTransform();
          const engine::Quat inv = glm::inverse(ot.Rotation());
          movers.push_back(
              {body, it->second, inv * (t.Position() + centre - ot.Position()), inv * t.Rotation()});
        });
  }
  // Turning as agents turn: towards the velocity at the agent's angular speed.
  static engine::Quat RotateTowards(engine::Quat current, engine::Quat target, float maxDegrees) {
    const float cosHalf = std::min(1.0f, std::abs(glm::dot(current, target)));
    const float angle = glm::degrees(2.0f * std::acos(cosHalf));
    if (angle <= maxDegrees || angle < 1e-4f) return target;
    return glm::normalize(glm::slerp(current, target, maxDegrees / angle));
  }
  static float StoppedSpeed(const engine::NavAgent& a) { return a.IsStopped() ? 0.0f : a.Speed(); }
  // Hands the game's latest destinations and speeds to the bare crowd, as the engine hands them to
  // its own (a few per frame: only the changes).
  void FollowTheGame(float snap) {
    for (Follow& f : follows) {
      const engine::NavAgent* a = f.agent.Get();
      if (!a) continue;
      if (a->HasDestination() != f.hasDestination ||
          (a->HasDestination() && a->Destination() != f.destination)) {
        f.hasDestination = a->HasDestination();
        f.destination = a->Destination();
        if (f.hasDestination)
          crowd->SetTarget(f.slot, f.destination, snap, nullptr);
        else
          crowd->ResetTarget(f.slot);
      }
      // The engine walks the last 12 radii of a path without avoidance or separation; so does
      // this side, or it would do more crowd work than the game asks for.
      const bool avoid = !f.hasDestination || crowd->NearEndDistance(f.slot) > 12.0f * a->Radius();
      if (const float speed = StoppedSpeed(*a); speed != f.speed || avoid != f.avoid) {
        f.speed = speed;
        f.avoid = avoid;
        engine::nav::AgentParams p;
        p.radius = a->Radius();
        p.height = a->Height();
        p.maxSpeed = speed;
        p.acceleration = a->Acceleration();
        p.avoidance = a->AvoidanceQuality();
        p.avoid = avoid;
        crowd->SetParams(f.slot, p);
      }
    }
  }
  double crowdUs = 0, bulletUs = 0;
  float snap = 0;
  void Frame() {
    const auto t0 = Clock::now();
    if (crowd) {
      FollowTheGame(snap);
      crowd->Raw().update(kFrame, nullptr);
      for (const Follow& f : follows) {
        const engine::Vec3 v = crowd->Velocity(f.slot);
        const engine::Vec3 flat(v.x, 0, v.z);
        if (glm::dot(flat, flat) > 1e-4f)
          facing[f.slot] = RotateTowards(facing[f.slot], engine::LookRotation(flat), f.turnDegrees);
      }
    }
    const auto t1 = Clock::now();
    for (const Mover& m : movers) {
      const engine::Quat q = facing[m.slot];
      space.SetPose(m.body, {crowd->Position(m.slot) + q * m.offset, q * m.turn}, false);
    }
    space.Step(kFrame);
    space.CollectOverlaps(overlaps);
    benchmark::DoNotOptimize(overlaps.data());
    crowdUs += std::chrono::duration<double, std::micro>(t1 - t0).count();
    bulletUs += std::chrono::duration<double, std::micro>(Clock::now() - t1).count();
  }
};

double Us(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double, std::micro>(b - a).count();
}

// Our tick's stages, summed over the measured frames, as the probes mark them.
struct StageTimes {
  double physics = 0, nav = 0, logic = 0, anim = 0, late = 0, vis = 0;
  void Add(const Stamps& s) {
    physics += Us(s.fixedBegin, s.fixedEnd);
    nav += Us(s.frameBegin, s.navEnd);
    logic += Us(s.navEnd, s.animBegin);
    anim += Us(s.animBegin, s.animEnd);
    late += Us(s.animEnd, s.lateEnd);
    vis += Us(s.lateEnd, s.visEnd);
  }
  void Report(benchmark::State& state, double frames) const {
    state.counters["physics_triggers_us"] = physics / frames;
    state.counters["input_nav_us"] = nav / frames;
    state.counters["logic_routines_us"] = logic / frames;
    state.counters["animation_us"] = anim / frames;
    state.counters["late_update_us"] = late / frames;
    state.counters["visibility_us"] = vis / frames;
  }
};

void BM_MatchTickRatio(benchmark::State& state) {
  EngineSide e;
  if (!e.ok) return state.SkipWithError("level 37 did not start");
  BareSide b(e.Scene());
  for (int i = 0; i < 50; ++i) b.Frame();
  b.crowdUs = b.bulletUs = 0;
  bench::SideBySide timing(&bench::Allocations);
  StageTimes stages;
  for (auto _ : state) {
    timing.Frame([&] { e.Frame(); }, [&] { b.Frame(); });
    stages.Add(e.stamps);
  }
  const double n = static_cast<double>(state.iterations());
  timing.Report(state);
  stages.Report(state, n);
  state.counters["bare_crowd_us"] = b.crowdUs / n;
  state.counters["bare_bullet_us"] = b.bulletUs / n;
  state.counters["agents"] = b.agents;
  state.counters["bodies"] = b.bodies;
}
BENCHMARK(BM_MatchTickRatio)->Unit(benchmark::kMicrosecond);

// Ticks of the same stretch of every match: the 20 s after the warm-up (a fixed count, or a small
// field's match would be measured far longer, into its late and idle part).
constexpr int kScalingFrames = 1000;

void MeasureScaling(benchmark::State& state, EngineSide& e) {
  if (!e.ok) return state.SkipWithError("level 37 did not start");
  double us = 0;
  StageTimes stages;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    e.Frame();
    us += Us(t0, Clock::now());
    stages.Add(e.stamps);
  }
  const double n = static_cast<double>(state.iterations());
  stages.Report(state, n);
  state.counters["agents"] = e.navAgents;
  state.counters["tick_us"] = us / n;
  state.counters["us_per_agent"] = e.navAgents > 0 ? us / n / e.navAgents : 0;
  state.counters["neighbours_8"] = NeighboursWithin8(e.Scene());  // at the end of the stretch
}

// The same tick with the field at 20, 40, 66 (the level's own) and 200 navigating agents, on the
// same map: us_per_agent stays flat if the tick grows linearly with agents at one density. The
// map stays, so 200 agents stand three times as close as the level's 66 (closer than on any
// level), and what grows with neighbours grows with them (neighbours_8 says how close each field
// stands). Each size is its own match, so read the sizes of one run side by side.
void BM_MatchTickScaling(benchmark::State& state) {
  EngineSide e(static_cast<int>(state.range(0)));
  MeasureScaling(state, e);
}
BENCHMARK(BM_MatchTickScaling)
    ->Arg(20)
    ->Arg(40)
    ->Arg(66)
    ->Arg(200)
    ->Iterations(kScalingFrames)
    ->Unit(benchmark::kMicrosecond);

// 200 agents at the level's own density: the map three times side by side, every spawn, route and
// flag point with it, each agent patrolling its own copy as on the level (routes across the whole
// field would make every leg three times as long on average). Against BM_MatchTickScaling/66, the
// fair test of linear growth.
void BM_MatchTickScalingWide(benchmark::State& state) {
  engine::ScratchDataDir maps{"tagfield-bench-wide"};
  std::string error;
  constexpr int kCopies = 3;
  if (!bench::WriteWideMaps(maps.Path(), game::MapOfLevel(kLevel), kCopies, &error))
    return state.SkipWithError(error.c_str());
  EngineSide e(static_cast<int>(state.range(0)), maps.Path(), kCopies);
  MeasureScaling(state, e);
}
BENCHMARK(BM_MatchTickScalingWide)->Arg(200)->Iterations(kScalingFrames)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
