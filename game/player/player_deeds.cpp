#include "game/player/player_deeds.h"

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/platform/persistence.h"
#include "game/base/pref_keys.h"
#include "game/player/player_script.h"

namespace game {

void CountDeed(PlayerScript& player, int& counter, Deed deed) {
  // The deed's own counter keeps the match total (the HUD and the summary read it); the
  // achievement track keeps its own, which restarts after each one-match step.
  ++counter;
  const int kind = static_cast<int>(deed);
  const DeedWords& words = kDeedWords[static_cast<std::size_t>(kind)];
  player.CheckAchievement(player.LevelAchCount[static_cast<std::size_t>(kind)], kind, words.before,
                          words.after);
}

std::string ReadGameModePref(const engine::Scene& scene, std::string_view fallback) {
  engine::Persistence* storage = engine::Persistence::Find(scene.GetEngine());
  return storage ? ReadGameMode(storage->GetPrefs()) : std::string(fallback);
}

}  // namespace game
