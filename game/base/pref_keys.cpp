#include "game/base/pref_keys.h"

#include "engine/platform/prefs.h"
#include "game/base/level_tables.h"
#include "game/base/player_name.h"

namespace game {

// Whatever the file holds (edited by hand, written by an older build) is shown by the entry's rule.
std::string ReadPlayerName(const engine::Prefs& prefs) {
  return CleanPlayerName(prefs.GetString(kPrefPlayerName, ""));
}

int ReadLevelSettingsSeq(const engine::Prefs& prefs) {
  return ClampLevel(prefs.GetInt(kPrefLevelSettingsSeq, kFirstLevel));
}

std::string ReadGameMode(const engine::Prefs& prefs) {
  return prefs.GetString(kPrefGameMode, "NormalChaser");
}

int ReadPlayerControl(const engine::Prefs& prefs) { return prefs.GetInt(kPrefPlayerControl, 0); }

}  // namespace game
