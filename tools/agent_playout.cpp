// Plays a level headless with every agent started as the match starts them, and prints
// every 5 s how many runners are free, caught, turned chaser, captured, resting, engaged and tired.
// With OUT.png it renders the match in a window instead (under Xvfb when there is no display) and
// writes the frame SECONDS after the start.
//   agent_playout LEVEL [SECONDS] [OUT.png]
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/input/input_system.h"
#include "engine/platform/headless/scratch_data_dir.h"
#include "engine/platform/persistence.h"
#include "engine/platform/sdl/window.h"
#include "engine/render/render_system.h"
#include "game/agents/agent_chaser.h"
#include "game/agents/agent_runner.h"
#include "game/agents/agent_script.h"
#include "game/base/level_tables.h"
#include "game/base/pref_keys.h"
#include "game/match/level_organizer.h"
#include "game/progress/player_data_setup.h"
#include "game/scenes/scenes.h"

// Both modes share one set-up, up to the point where the agents are started. After that the
// windowed mode hands the loop to RunWindowed and returns its status, while the headless mode
// steps the engine itself in 0.02 s frames and prints a table.
int main(int argc, char** argv) {
  const int level = argc > 1 ? std::atoi(argv[1]) : 37;
  const float seconds = argc > 2 ? static_cast<float>(std::atof(argv[2])) : 90.0f;
  engine::ScratchDataDir dir{"tagfield-playout"};
  // Seeding comes before the engine and the scene exist, so a given level starts from the same
  // random state on each run.
  engine::Random::Seed(static_cast<std::uint64_t>(level));
  const bool windowed = argc > 3;
  engine::EngineSettings settings;
  settings.headless = !windowed;
  engine::Engine engine(settings);
  std::unique_ptr<engine::Window> window;
  if (windowed) {
    engine.AddSystem(std::make_unique<engine::InputSystem>());
    engine.AddSystem(std::make_unique<engine::AudioSystem>());
    auto& render = engine.AddSystem(std::make_unique<engine::RenderSystem>());
    render.SetScreenSize(1280, 720);
    std::string why;
    window = engine::Window::Open({}, why);
    if (!window || !window->Attach(engine, why)) {
      std::fprintf(stderr, "%s\n", why.c_str());
      return 1;
    }
  }
  std::ostringstream err;
  if (!game::SetUpPlayerData(engine, dir.Path(), err)) return 1;
  // The scene loaded below is chosen by map number alone, so the level number travels separately
  // through this preference and is stored before the load.
  engine::Persistence::Find(engine)->GetPrefs().SetInt(game::kPrefLevelSettingsSeq, level);
  std::string error;
  if (!game::RegisterGameScenes(engine, &error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  engine.Scenes().LoadScene(game::MapOfLevel(level));
  // The frame is ended by hand so that the requested scene is in place when the organizer is
  // looked up on the next line.
  engine.EndFrameNow();
  game::LevelOrganizer* org = game::LevelOrganizer::LevOrgScript.Get();
  if (!org || !org->SetUpError.empty()) return 1;
  // Only the headless mode steps once before the agents start, so its row for t 0.0 already has
  // one 0.02 s frame behind it.
  if (!windowed) engine.Frame(0.02f);
  org->GameOver = false;
  for (const auto& a : org->AllAgentsScripts)
    if (a) a->StartTheGame();
  if (windowed) {
    engine::RunOptions run;
    // Frames are counted at the fixed 1/60 s step, so 90 seconds is 5400 frames of game time
    // however long the rendering takes.
    run.frames = static_cast<long long>(seconds * 60);
    run.screenshotPath = argv[3];
    run.fixedFrameTime = 1.0f / 60;
    const int status = engine::RunWindowed(engine, *window, run, std::cerr);
    std::printf("t %.1f: %d counted runners free, %d conversions\n", seconds, org->TotalRunnersLeft,
                org->DisplayBarCounter - org->TotalChasers - 1);
    window->Detach();
    return status;
  }
  const int startRunners = org->TotalRunnersLeft;
  std::printf("level %d map %d: %zu agents, %d counted runners free at the start\n", level,
              game::MapOfLevel(level), org->AllAgentsScripts.size(), startRunners);
  std::printf("%6s %6s %9s %8s %8s %7s %7s %5s %8s\n", "t", "free", "converted", "captured", "chasers",
              "resting", "engaged", "tired", "stamina");
  // With the default 90 s this is 4500, and because the loop includes its upper bound, the row for
  // t 90.0 is printed too.
  const int frames = static_cast<int>(seconds / 0.02f);
  for (int f = 0; f <= frames; ++f) {
    // 250 frames of 0.02 s make 5 s. The row is printed before the frame is stepped, so it shows
    // the state after f steps of this loop.
    if (f % 250 == 0) {
      int captured = 0, chasers = 0, resting = 0, engaged = 0, tired = 0, stamina = 0, n = 0;
      for (const auto& h : org->AllAgentsScripts) {
        const game::AgentScript* a = h.Get();
        // Empty handles are skipped and left out of n, so the stamina column averages over the
        // agents still present.
        if (!a) continue;
        ++n;
        captured += a->Captured;
        // This column goes by the object's tag, whereas the converted column is worked out from
        // the organizer's own counters.
        chasers += a->GetObject().CompareTag("Chaser");
        resting += a->Resting;
        engaged += a->Engaged;
        tired += a->Tired;
        stamina += a->CurrStamina;
      }
      std::printf("%6.1f %6d %9d %8d %8d %7d %7d %5d %8.1f\n", f * 0.02f, org->TotalRunnersLeft,
                  org->DisplayBarCounter - org->TotalChasers - 1, captured, chasers, resting, engaged, tired,
                  n ? static_cast<double>(stamina) / n : 0.0);
      // The end is checked only when a row is printed, so the time is a multiple of 5 s: a last
      // catch at 12.3 s is reported as 15.0 s.
      if (org->TotalRunnersLeft <= 0) {
        std::printf("every counted runner caught at %.1f s\n", f * 0.02f);
        break;
      }
    }
    engine.Frame(0.02f);
  }
  return 0;
}
