#pragma once
// The player's lasting progress and the rules for creating, migrating and checking it.
#include <vector>

namespace game {

/// The player record. Field order is the order of the members in the save file.
struct PlayerDetails {
  int GameUpdateVersion = 0;           ///< layout version of the record
  int PlayerStaminaLevel = 0;          ///< stamina upgrade level, 0..kMaxStaminaLevel
  int PlayerCoins = 0;                 ///< coin balance
  int PlayerBoosters = 0;              ///< speed boosters owned
  std::vector<int> AchievementsCount;  ///< lifetime count per achievement type
  std::vector<int> LevelAchStatus;     ///< highest one-match tier per type, -1 for none
  std::vector<int> GameAchStatus;      ///< highest lifetime tier per type, -1 for none
  std::vector<int> LevelsStatus;       ///< per level map: 1 unlocked, 0 locked

  friend bool operator==(const PlayerDetails&, const PlayerDetails&) = default;
};

/// The sizes and version the running build uses.
struct RecordShape {
  int GameUpdateVersion = 1;  ///< the version this build writes
  int TotalLevels = 10;       ///< level maps, the length of LevelsStatus
  int TotalAchTypes = 5;      ///< achievement types, the length of the three achievement arrays
};

inline constexpr int kMaxStaminaLevel = 5;  ///< last entry of the full-stamina table
inline constexpr int kLevelAchTiers = 3;    ///< one-match achievement tiers (steps 0..2)
inline constexpr int kGameAchTiers = 5;     ///< lifetime achievement tiers (steps 0..4)
inline constexpr int kFirstRunCoins = 500;
inline constexpr int kFirstRunBoosters = 5;

/// `value + amount`, held at the ends of int: a stored counter near its limit (a record edited by
/// hand passes the reader's range checks) must neither wrap to a debt nor become undefined.
int SaturatingAdd(int value, int amount);

/// Adds `amount` coins to the record, saturating; returns the new balance.
int AddCoins(PlayerDetails& details, int amount);

/// The first-run record: 500 coins, 5 boosters, stamina 0, no achievements, the first two maps open.
PlayerDetails FirstRunDetails(const RecordShape& shape = {});

/// Brings an older record to `shape`: scalars kept; every array resized to the current length,
/// keeping each old entry whose index still exists (new maps locked, new achievement types empty);
/// version set to the current one.
PlayerDetails MigrateDetails(const PlayerDetails& old, const RecordShape& shape = {});

/// Makes a loaded record safe for everything that indexes it: arrays shorter than `shape` get the
/// first-run entries of their missing indices (so a record without map 0 or 1 gets them unlocked;
/// longer arrays keep their extra entries), stamina is clamped to 0..kMaxStaminaLevel, coins,
/// boosters and counts to >= 0, tiers to -1..last tier. Returns true if anything changed.
bool KeepInRange(PlayerDetails& details, const RecordShape& shape = {});

}  // namespace game
