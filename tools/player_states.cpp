// Renders the player on level 1 in one of its states, to look at. Chooses swipe steering,
// presses play and steers through a touch script (by button name), then at 8 s puts the player in
// STATE and writes the frame one second later (under Xvfb when there is no display).
//   player_states running|tired|boosted|hit OUT.png
#include <cstdio>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/input/input_system.h"
#include "engine/input/named_target.h"
#include "engine/input/touch_script.h"
#include "engine/platform/display.h"
#include "engine/platform/headless/scratch_data_dir.h"
#include "engine/platform/persistence.h"
#include "engine/platform/platform_services.h"
#include "engine/platform/window.h"
#include "engine/render/render_system.h"
#include "game/base/level_tables.h"
#include "game/base/pref_keys.h"
#include "game/match/level_organizer.h"
#include "game/menus/services_object.h"
#include "game/player/player_script.h"
#include "game/progress/player_data_setup.h"
#include "game/scenes/scenes.h"

namespace {

// Each line starts with its time in seconds and ends with a place, either a button name after @ or
// a point in percent. No line lifts the touch that goes down at 6.0, so it is still held when the
// picture is taken.
constexpr const char* kScript =
    "0.5 tap 0 @TouchControlButt\n"
    "1.2 tap 0 @PlayButt\n"
    "6.0 down 0 50% 40%\n"
    "6.2 move 0 52% 50%\n"
    "6.4 move 0 54% 60%\n"
    "6.6 move 0 55% 65%\n";
// At 60 frames a second the state is set at frame 480 and the picture is taken at frame 540, which
// leaves 60 frames for the state to show.
constexpr int kFps = 60, kStateFrame = 8 * kFps, kShotFrame = 9 * kFps;

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: player_states running|tired|boosted|hit OUT.png\n");
    return 2;
  }
  const std::string state = argv[1];
  engine::ScratchDataDir dir{"tagfield-states"};
  engine::Random::Seed(1);
  engine::EngineSettings settings;
  settings.headless = false;
  engine::Engine engine(settings);
  auto& input = engine.AddSystem(std::make_unique<engine::InputSystem>());
  engine.AddSystem(std::make_unique<engine::AudioSystem>());
  engine.AddSystem(std::make_unique<engine::RenderSystem>()).SetScreenSize(1280, 720);
  engine::AddPlatformServices(engine, {});
  std::vector<engine::ScriptedEvent> events;
  std::string why;
  if (!engine::ParseTouchScript(kScript, events, why)) return 1;
  auto source = std::make_unique<engine::ScriptedTouchSource>(std::move(events), "states");
  // Button names are resolved through a callback because no scene is loaded yet here, so the
  // buttons the script names cannot be looked up at this point.
  source->ResolveTarget = [&engine](std::string_view name, engine::Vec2& at, std::string& reason) {
    return engine::NamedTargetPoint(engine, name, at, reason);
  };
  // Ownership moves to the input system on the next line. This plain pointer is kept so the loop
  // can still ask the source whether the script failed.
  const engine::ScriptedTouchSource* script = source.get();
  input.AddSource(std::move(source));
  // This choice has to be made before Open, which creates the window.
  engine::PreferOffscreenWindowWithoutDisplay();
  auto window = engine::Window::Open({}, why);
  if (!window || !window->Attach(engine, why)) {
    std::fprintf(stderr, "%s\n", why.c_str());
    return 1;
  }
  std::ostringstream err;
  if (!game::OpenPlayerStorage(engine, dir.Path(), err)) return 1;
  engine::Persistence::Find(engine)->GetPrefs().SetInt(game::kPrefLevelSettingsSeq, 1);
  game::EnsureServicesObject(engine);
  if (!game::RegisterGameScenes(engine, &why)) return 1;
  engine.Scenes().LoadScene(game::MapOfLevel(1));
  engine.EndFrameNow();

  engine::RunOptions run;
  run.frames = kShotFrame;
  run.screenshotPath = argv[2];
  run.fixedFrameTime = 1.0f / kFps;
  // The run is stepped by hand with BeginRun and RunOneFrame, because the player has to be changed
  // between two frames partway through.
  window->BeginRun(run);
  for (int frame = 1; window->RunOneFrame(); ++frame) {
    if (!script->Failure().empty()) {
      std::fprintf(stderr, "%s\n", script->Failure().c_str());
      return 1;
    }
    // Frames count from 1 and this body runs after each one, so the change is made once, after
    // frame 480, and first takes part in frame 481.
    if (frame != kStateFrame) continue;
    const game::LevelOrganizer* org = game::LevelOrganizer::LevOrgScript.Get();
    game::PlayerScript* player = org ? org->PlayerScript.Get() : nullptr;
    if (!player) return 1;
    // "running" matches none of the branches and leaves the player as the touch script steers it.
    if (state == "tired") {
      // Stamina is first put one below the threshold, so that the value agrees with the tired
      // state entered on the next line.
      player->CurrStamina = player->TiredThreshold - 1;
      player->GotTired();
    } else if (state == "boosted") {
      player->GotBoosted(true);
    } else if (state == "hit") {
      // Unlike the direct calls above, GotHit returns a routine, which is handed to StartRoutine
      // on the player to be run.
      player->StartRoutine(player->GotHit());
    }
  }
  engine.NotifyApplicationQuit();
  // The loop ends in the same way after the last frame and after a failure, so RunError is what
  // tells them apart and decides the exit code.
  if (!window->RunError().empty()) std::fprintf(stderr, "%s\n", window->RunError().c_str());
  window->Detach();
  return window->RunError().empty() ? 0 : 1;
}
