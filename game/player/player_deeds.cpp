#include "game/player/player_deeds.h"

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/platform/persistence.h"
#include "game/progress/pref_keys.h"

namespace game {

void CountDeed(PlayerScript& /*player*/, int& counter, Deed /*deed*/) { ++counter; }

std::string ReadGameModePref(const engine::Scene& scene, std::string_view fallback) {
  engine::Persistence* storage = engine::Persistence::Find(scene.GetEngine());
  return storage ? ReadGameMode(storage->GetPrefs()) : std::string(fallback);
}

}  // namespace game
