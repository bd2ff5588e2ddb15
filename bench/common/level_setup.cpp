/*
 * Brings an engine from bare to a loaded level in a fixed order: systems, player data, the chosen
 * level number, scene registration, then the map itself. Each step that can fail ends the set-up
 * with false, and the error texts stay local.
 */
#include "bench/common/level_setup.h"

#include <memory>
#include <sstream>

#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/input/input_system.h"
#include "engine/platform/persistence.h"
#include "engine/render/render_system.h"
#include "game/base/level_tables.h"
#include "game/base/pref_keys.h"
#include "game/progress/player_data_setup.h"
#include "game/scenes/scenes.h"

namespace bench {

bool LoadLevel(engine::Engine& engine, const std::string& dataDir, int level, const std::string& mapsDir) {
  engine.AddSystem(std::make_unique<engine::InputSystem>());
  engine.AddSystem(std::make_unique<engine::AudioSystem>());
  engine.AddSystem(std::make_unique<engine::RenderSystem>());
  std::ostringstream err;
  // Must come before the Persistence lookup below, whose result is used without a null check.
  if (!game::SetUpPlayerData(engine, dataDir, err)) return false;
  engine::Persistence::Find(engine)->GetPrefs().SetInt(game::kPrefLevelSettingsSeq, level);
  std::string error;
  if (!game::RegisterGameScenes(engine, &error, mapsDir)) return false;
  engine.Scenes().LoadScene(game::MapOfLevel(level));
  // Ends the frame by hand so that the requested scene is in place before ActiveScene is checked.
  engine.EndFrameNow();
  return engine.Scenes().ActiveScene() != nullptr;
}

}  // namespace bench
