/*
 * Creates, migrates and repairs the player record as plain data, without touching files.
 * FirstRunDetails is the pattern for a new record, and KeepInRange also takes from it the entries
 * a short array lacks. MigrateDetails fits the arrays to the current shape but leaves scalar
 * values unchecked; KeepInRange does that part.
 */
#include "game/progress/player_details.h"

#include <algorithm>
#include <cstddef>
#include <limits>

namespace game {
namespace {

// Tier 0 is a real tier, so "none" has to lie below it.
constexpr int kNoTier = -1;

// A negative length becomes 0; cast directly, it would turn into a huge size.
std::size_t Count(int n) { return n > 0 ? static_cast<std::size_t>(n) : 0; }

// A new array of `length` entries of `fill`, then every old entry whose index exists in both.
std::vector<int> Resized(const std::vector<int>& old, int length, int fill) {
  std::vector<int> fresh(Count(length), fill);
  // Copies the shorter of the two lengths: {1, 1, 0} resized to 5 with fill 0 gives {1, 1, 0, 0,
  // 0}, and resized to 2 gives {1, 1}.
  std::copy_n(old.begin(), std::min(old.size(), fresh.size()), fresh.begin());
  return fresh;
}

// Appends the first-run entries of the missing indices.
bool PadFrom(std::vector<int>& values, const std::vector<int>& firstRun) {
  if (values.size() >= firstRun.size()) return false;
  // Only the tail is added: {0} against a first run of {1, 1, 0} becomes {0, 1, 0}, so the stored
  // entry stays as it was.
  values.insert(values.end(), firstRun.begin() + static_cast<std::ptrdiff_t>(values.size()), firstRun.end());
  return true;
}

bool NotNegative(int& value) {
  if (value >= 0) return false;
  value = 0;
  return true;
}

bool Clamp(int& value, int lo, int hi) {
  int clamped = std::clamp(value, lo, hi);
  if (clamped == value) return false;
  value = clamped;
  return true;
}

}  // namespace

int SaturatingAdd(int value, int amount) {
  // The sum is formed in 64 bits, where two ints cannot overflow: 2147483600 + 100 is held at
  // 2147483647.
  const long long sum = static_cast<long long>(value) + amount;
  return static_cast<int>(
      std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

int AddCoins(PlayerDetails& details, int amount) {
  details.PlayerCoins = SaturatingAdd(details.PlayerCoins, amount);
  return details.PlayerCoins;
}

PlayerDetails FirstRunDetails(const RecordShape& shape) {
  PlayerDetails d;
  d.PlayerStaminaLevel = 0;
  d.PlayerBoosters = kFirstRunBoosters;
  d.PlayerCoins = kFirstRunCoins;
  d.LevelsStatus.assign(Count(shape.TotalLevels), 0);
  // The min covers a shape with fewer than two maps.
  for (std::size_t i = 0; i < std::min<std::size_t>(2, d.LevelsStatus.size()); ++i) d.LevelsStatus[i] = 1;
  d.AchievementsCount.assign(Count(shape.TotalAchTypes), 0);
  d.LevelAchStatus.assign(Count(shape.TotalAchTypes), kNoTier);
  d.GameAchStatus.assign(Count(shape.TotalAchTypes), kNoTier);
  d.GameUpdateVersion = shape.GameUpdateVersion;
  return d;
}

PlayerDetails MigrateDetails(const PlayerDetails& old, const RecordShape& shape) {
  PlayerDetails d = old;
  d.LevelsStatus = Resized(old.LevelsStatus, shape.TotalLevels, 0);
  // Each achievement array is copied by its own length: a damaged record may have three different
  // lengths, and reading one array by another's length would run past its end.
  d.AchievementsCount = Resized(old.AchievementsCount, shape.TotalAchTypes, 0);
  d.LevelAchStatus = Resized(old.LevelAchStatus, shape.TotalAchTypes, kNoTier);
  d.GameAchStatus = Resized(old.GameAchStatus, shape.TotalAchTypes, kNoTier);
  d.GameUpdateVersion = shape.GameUpdateVersion;
  return d;
}

bool KeepInRange(PlayerDetails& d, const RecordShape& shape) {
  const PlayerDetails firstRun = FirstRunDetails(shape);
  bool changed = false;
  // The |= evaluates its right side every time, so each repair runs even after an earlier one
  // changed something; a short-circuiting || would skip the rest.
  changed |= PadFrom(d.LevelsStatus, firstRun.LevelsStatus);
  changed |= PadFrom(d.AchievementsCount, firstRun.AchievementsCount);
  changed |= PadFrom(d.LevelAchStatus, firstRun.LevelAchStatus);
  changed |= PadFrom(d.GameAchStatus, firstRun.GameAchStatus);
  changed |= Clamp(d.PlayerStaminaLevel, 0, kMaxStaminaLevel);
  changed |= NotNegative(d.PlayerCoins);
  changed |= NotNegative(d.PlayerBoosters);
  for (int& count : d.AchievementsCount) changed |= NotNegative(count);
  // With three tiers the range is -1..2, so a stored 7 becomes 2.
  for (int& tier : d.LevelAchStatus) changed |= Clamp(tier, kNoTier, kLevelAchTiers - 1);
  for (int& tier : d.GameAchStatus) changed |= Clamp(tier, kNoTier, kGameAchTiers - 1);
  return changed;
}

}  // namespace game
