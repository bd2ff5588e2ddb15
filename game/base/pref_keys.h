#pragma once
// Every preference key the game uses, with the value a read yields when nothing was stored.
#include <string>

namespace engine {
class Prefs;
}

namespace game {

inline constexpr const char* kPrefPlayerName = "PlayerName";              ///< string, default ""
inline constexpr const char* kPrefLevelSettingsSeq = "LevelSettingsSeq";  ///< int, default 1
inline constexpr const char* kPrefGameMode = "GameMode";                  ///< string, default "NormalChaser"
inline constexpr const char* kPrefGameNature = "GameNature";  ///< string, "OnLine"/"OffLine"; never read
inline constexpr const char* kPrefPlayerControl = "PlayerControl";  ///< int, 0 touch, 1 joystick; default 0

std::string ReadPlayerName(const engine::Prefs& prefs);
/// The campaign level, 1..50. A stored value outside that range (a damaged or edited file) reads as the
/// nearest end, since it indexes the per-level tables.
int ReadLevelSettingsSeq(const engine::Prefs& prefs);
std::string ReadGameMode(const engine::Prefs& prefs);
/// As stored (other values than 0 and 1 are possible; the player keeps its own control type then).
int ReadPlayerControl(const engine::Prefs& prefs);

}  // namespace game
