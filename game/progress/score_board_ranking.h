#pragma once
// The results board's ranking and the crediting of a won match, kept free of the scene so the
// rules can be checked on their own.
#include <array>
#include <string>
#include <vector>

#include "game/base/pref_keys.h"
#include "game/progress/player_details.h"

namespace engine {
class Prefs;
}

namespace game {

inline constexpr int kTopTenRows = 10;

struct TopTenRow {
  int seq = 0;     ///< the participant's sequence number
  int points = 0;  ///< the points the row shows
};

struct TopTen {
  std::array<TopTenRow, kTopTenRows> rows{};
  int playerRow = -1;    ///< the row of the participant at `playerSeq`, -1 when outside the ten
  int playerPoints = 0;  ///< the points the player is credited with
  /// The player's place among everyone: 1 + those with more points (a tie shares the place).
  int playerRank = 0;
  int participants = 0;
};

/// Ranks `scores` (by sequence number): each row takes the highest remaining score, the lowest
/// sequence number on ties, and sets it to 0, so with fewer than ten positive scores the last rows
/// repeat participants with 0 points. The player is the participant at `playerSeq`, found by
/// number, never by name. An empty list gives ten rows of seat 0 with 0 points.
TopTen RankTopTen(std::vector<int> scores, int playerSeq);

/// "[k] NAME - POINTS points" for row k (1-based).
std::string TopTenLine(int k, const std::string& name, int points);
/// The player's own line under a board that does not list them: "You: 14th of 21 - 60 points".
std::string OwnRankLine(const TopTen& top);
/// "1st", "2nd", "3rd", "4th", "11th", "12th", "13th", "21st", ...
std::string Ordinal(int n);

/// What a won match leaves behind.
struct Credit {
  int coins = 0;  ///< the player's coins after crediting
  int level = 0;  ///< the stored campaign level after the advance
  bool offerDouble = false;
  int rewardedCashForAds = 0;
};

/// Credits `total` to the record's coins and advances the stored campaign level (1..50, read
/// clamped, 50 stays 50). `saveRecord` runs first, so a run killed before the preferences are
/// written leaves the coins saved and the level unadvanced (replaying a level beats skipping its
/// pay); the preferences are saved after it. A match of free play (a map opened from the levels list)
/// pays but leaves the campaign level where it is (`advanceCampaign` false).
template <class SaveRecord>
Credit CreditWin(PlayerDetails& details, engine::Prefs& prefs, int total, int doubleRewardThreshold,
                 SaveRecord&& saveRecord, bool advanceCampaign = true);

// Pieces CreditWin is made of.
int AdvanceLevel(engine::Prefs& prefs);

template <class SaveRecord>
Credit CreditWin(PlayerDetails& details, engine::Prefs& prefs, int total, int doubleRewardThreshold,
                 SaveRecord&& saveRecord, bool advanceCampaign) {
  Credit c;
  c.offerDouble = total < doubleRewardThreshold;
  c.rewardedCashForAds = c.offerDouble ? total : 0;
  c.coins = AddCoins(details, total);
  saveRecord();
  c.level = advanceCampaign ? AdvanceLevel(prefs) : ReadLevelSettingsSeq(prefs);
  return c;
}

}  // namespace game
