/*
 * Reads single preferences, each with a fallback for a missing value.
 */
#include "game/progress/pref_keys.h"

#include <algorithm>

#include "engine/platform/prefs.h"

namespace game {

std::string ReadPlayerName(const engine::Prefs& prefs) { return prefs.GetString(kPrefPlayerName, ""); }

// Clamping also covers stored values: one below the first campaign level reads as the first, one
// above the last as the last.
int ReadLevelSettingsSeq(const engine::Prefs& prefs) {
  return std::clamp(prefs.GetInt(kPrefLevelSettingsSeq, kFirstCampaignLevel), kFirstCampaignLevel, kLastCampaignLevel);
}

std::string ReadGameMode(const engine::Prefs& prefs) { return prefs.GetString(kPrefGameMode, "NormalChaser"); }

int ReadPlayerControl(const engine::Prefs& prefs) { return prefs.GetInt(kPrefPlayerControl, 0); }

}  // namespace game
