/*
 * Builds a ready-to-step world for the agent tests: the constructor installs physics and
 * navigation, turns the map text into a level and sets up the match counters. Spawn then adds
 * agents, which stay out of the match until the test calls StartTheGame on them. Time passes only
 * through Frames, Seconds and RunUntil, so a test places agents, steps the engine and reads the
 * result.
 */
#pragma once
// A small open field (24 x 24 units, fenced all round) with an organizer whose counters the agents
// move, and agents made from the game's own templates.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_system.h"
#include "engine/physics/physics_system.h"
#include "game/agents/agent_chaser.h"
#include "game/agents/agent_runner.h"
#include "game/agents/agent_script.h"
#include "game/base/game_mode.h"
#include "game/maps/map_parser.h"
#include "game/match/level_organizer.h"
#include "game/scenes/level_builder.h"
#include "game/templates/templates.h"

namespace test {

// Twelve rows of twelve cells, each 2 units wide.
inline constexpr const char* kArenaMap = R"(name: Arena
flag_submissions: 0
gifts: 0
grid:
............
............
............
............
............
............
............
............
............
............
............
P...........
)";

struct Arena {
  static constexpr float kDt = 0.02f;
  engine::Engine engine;
  engine::Scene* scene = nullptr;
  game::LevelLayout level;
  game::LevelOrganizer* org = nullptr;

  explicit Arena(const std::string& mode = "NormalChaser") : mode_(mode) {
    // Seeded before anything is built, so random draws repeat from run to run.
    engine::Random::Seed(7);
    engine::PhysicsSystem::Install(engine);
    engine::NavSystem::Install(engine);
    scene = &engine.CreateLooseScene("arena");
    game::MapParseResult parsed = game::ParseMap(kArenaMap, "arena");
    EXPECT_TRUE(parsed) << parsed.error.ToString();
    map_ = *parsed.map;
    scene->Instantiate([&](engine::Scene& s) { level = game::BuildLevel(s, map_); });
    // An organizer with nothing to spawn: only its counters and match state are used here.
    org = &scene->CreateObject("LevelOrganizer").AddComponent<game::LevelOrganizer>();
    org->GameMode = game::ParseGameMode(mode).value();
    org->GameOver = false;
    // Fixed at 10 however many runners are spawned, so one catch leaves 9.
    org->TotalRunners = org->TotalRunnersLeft = 10;
    org->DisplayBarCounter = 0;
    org->SelectedCountDown = 10;
  }

  game::AgentScript& Spawn(bool chaser, engine::Vec3 at, std::vector<engine::Vec3> route = {}) {
    const game::AgentParts parts = scene->Instantiate([&](engine::Scene& s) {
      return chaser ? game::ChaserTemplate(s, at, {}) : game::RunnerTemplate(s, at, {});
    });
    engine::Object& o = *parts.root;
    auto* agent = o.GetComponent<game::AgentScript>();
    // Without a route the agent gets a single point, the spot where it was spawned.
    if (route.empty()) route = {at};
    // Both roles share the counter: a chaser and then a runner become C0 and R1.
    const int seq = seq_++;
    agent->AssignNameAndRoute(seq, (chaser ? "C" : "R") + std::to_string(seq), std::move(route));
    if (auto* runner = o.GetComponent<game::AgentRunner>()) runner->GameMode = mode_;
    return *agent;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(kDt);
  }
  // Adding a half rounds to the nearest frame, so 0.3 s gives 15 frames even if the division lands
  // just below.
  void Seconds(float s) { Frames(static_cast<int>(s / kDt + 0.5f)); }
  // The condition is tested after each frame, so one that already holds still costs a frame.
  template <class F>
  bool RunUntil(float seconds, F done) {
    for (int i = 0; i < static_cast<int>(seconds / kDt); ++i) {
      engine.Frame(kDt);
      if (done()) return true;
    }
    return false;
  }
  static void Place(game::AgentScript& a, engine::Vec3 at) { a.ThisAgent->Warp(at); }
  static engine::Object& Detection(const game::AgentScript& a) {
    return *a.GetObject().FindChild("Detection");
  }

 private:
  std::string mode_;
  game::MapData map_;
  int seq_ = 0;
};

}  // namespace test
