// The results board's ranking, the crediting of a won match and the campaign's advance.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/platform/headless/scratch_data_dir.h"
#include "engine/platform/prefs.h"
#include "game/base/pref_keys.h"
#include "game/progress/player_details.h"
#include "game/progress/score_board_ranking.h"

namespace {

// Checks the results logic without an engine: ranking a score list into ten rows, building the
// text lines, and crediting a win to the record and the preferences. A participant's number is its
// index in the score list, and playerRow is -1 when the player is not on the board. The crediting
// tests use a real preferences file in a scratch directory and a callback in place of the record's
// save, so the order of the two writes can be observed.
struct RankCase {
  const char* what;
  std::vector<int> scores;
  int playerSeq;
  std::vector<std::pair<int, int>> rows;  // (seq, points), the first rows only
  int playerRow;
  int playerPoints;
  int playerRank;  // among everyone, ties sharing a place
};

// The rank is one more than the number of strictly higher scores. With one 90 and eleven 60s, the
// player at index 11 ranks 2nd, yet ties go to lower indexes, so 0 to 9 fill the ten rows and the
// player is left out.
TEST(TopTen, OrderTiesAndThePlayersRow) {
  const std::vector<RankCase> cases = {
      {"ties go to the lower number; the player highlighted",
       {40, 90, 90, 70},
       3,
       {{1, 90}, {2, 90}, {3, 70}, {0, 40}, {0, 0}},
       2,
       70,
       3},
      {"a player tied with an agent comes after it", {50, 50}, 1, {{0, 50}, {1, 50}, {0, 0}}, 1, 50, 1},
      {"a player at 0 outside the ten",
       {9, 8, 7, 6, 5, 4, 3, 2, 1, 1, 1, 0},
       11,
       {{0, 9}, {1, 8}},
       -1,
       0,
       12},
      {"outside the ten: credited with its own points",
       {90, 80, 70, 60, 50, 40, 30, 20, 10, 10, 5},
       10,
       {{0, 90}, {1, 80}},
       -1,
       5,
       11},
      {"tied with second place, yet outside the ten",
       {90, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60},
       11,
       {{0, 90}, {1, 60}},
       -1,
       60,
       2},
      {"alone on the board", {12}, 0, {{0, 12}, {0, 0}, {0, 0}}, 0, 12, 1},
      {"zero points listed at the first zero seat", {0, 0, 3}, 2, {{2, 3}, {0, 0}, {0, 0}}, 0, 3, 1},
      {"no scores at all", {}, -1, {{0, 0}}, -1, 0, 0},
  };
  for (const RankCase& c : cases) {
    SCOPED_TRACE(c.what);
    const game::TopTen top = game::RankTopTen(c.scores, c.playerSeq);
    // Only the listed rows are compared. Unfilled rows read as number 0 with 0 points, and in {0,
    // 0, 3} the entry at index 1 also shows as number 0.
    for (std::size_t k = 0; k < c.rows.size(); ++k) {
      EXPECT_EQ(top.rows[k].seq, c.rows[k].first) << "row " << k;
      EXPECT_EQ(top.rows[k].points, c.rows[k].second) << "row " << k;
    }
    EXPECT_EQ(top.playerRow, c.playerRow);
    EXPECT_EQ(top.playerPoints, c.playerPoints);
    EXPECT_EQ(top.playerRank, c.playerRank);
  }
}

TEST(TopTen, RowText) {
  EXPECT_EQ(game::TopTenLine(1, "Rex", 90), "[1] Rex - 90 points");
  // An empty name leaves its two surrounding spaces in the line.
  EXPECT_EQ(game::TopTenLine(10, "", 0), "[10]  - 0 points");
  // Filled in by hand, because the line needs only the rank, the participant count and the points,
  // not a ranked list.
  game::TopTen top;
  top.playerRank = 2;
  top.participants = 12;
  top.playerPoints = 60;
  EXPECT_EQ(game::OwnRankLine(top), "You: 2nd of 12 - 60 points");
  // 11, 12 and 13 take "th" despite their last digit, while 21 and 22 go back to "st" and "nd".
  for (const auto& [n, text] : std::vector<std::pair<int, std::string>>{{1, "1st"},
                                                                        {2, "2nd"},
                                                                        {3, "3rd"},
                                                                        {4, "4th"},
                                                                        {11, "11th"},
                                                                        {12, "12th"},
                                                                        {13, "13th"},
                                                                        {21, "21st"},
                                                                        {22, "22nd"}})
    EXPECT_EQ(game::Ordinal(n), text);
}

struct CreditCase {
  const char* what;
  std::optional<int> storedLevel;  // none: no key yet
  int total;
  int levelAfter;
  bool offerDouble;
  bool freePlay = false;  // a map opened from the levels list
};

// The stored level is clamped to 1 to 50 before it advances: -4 is read as 1 and becomes 2, while
// 99 is read as 50 and stays there. The double reward is offered below 500, so 499 gets it and 500
// does not.
TEST(CreditWin, CoinsLevelAndDoubleRewardOffer) {
  const std::vector<CreditCase> cases = {
      {"first win: level 1 by default becomes 2", std::nullopt, 160, 2, true},
      {"a middle level advances by one", 17, 499, 18, true},
      {"500 offers no double reward", 17, 500, 18, false},
      {"level 50 stays 50", 50, 2000, 50, false},
      {"a level edited past the end is read as 50", 99, 10, 50, true},
      {"a level edited below the start is read as 1", -4, 10, 2, true},
      {"free play pays but leaves the campaign level", 17, 160, 17, true, true},
  };
  for (const CreditCase& c : cases) {
    SCOPED_TRACE(c.what);
    engine::ScratchDataDir dir;
    engine::Prefs prefs(dir.Path() + "/prefs.json");
    // Without a stored level the key stays absent, so the default of 1 is what advances to 2.
    if (c.storedLevel) prefs.SetInt(game::kPrefLevelSettingsSeq, *c.storedLevel);
    game::PlayerDetails details;
    details.PlayerCoins = 500;
    int saves = 0;
    // -1 stands for a missing key, both here and in the read inside the callback.
    int levelWhenSaved = -1;
    // The 500 passed here is the limit for the double reward offer; it merely equals the starting
    // coins.
    const game::Credit credit = game::CreditWin(
        details, prefs, c.total, 500,
        [&] {
          ++saves;
          // Reads the level at the moment of the save: for a stored 17 it must still be 17,
          // although the call ends with 18.
          levelWhenSaved = prefs.GetInt(game::kPrefLevelSettingsSeq, -1);
        },
        !c.freePlay);
    EXPECT_EQ(saves, 1);
    // The record goes first: a run killed before the level is written keeps the coins.
    EXPECT_EQ(levelWhenSaved, c.storedLevel.value_or(-1));
    EXPECT_EQ(details.PlayerCoins, 500 + c.total);
    EXPECT_EQ(credit.coins, 500 + c.total);
    EXPECT_EQ(credit.level, c.levelAfter);
    EXPECT_EQ(credit.offerDouble, c.offerDouble);
    // Without an offer the amount to double is 0, not the total.
    EXPECT_EQ(credit.rewardedCashForAds, c.offerDouble ? c.total : 0);
    EXPECT_EQ(prefs.GetInt(game::kPrefLevelSettingsSeq, 1), c.levelAfter);
    if (c.freePlay) continue;
    // Saved, not only set: a fresh read of the file sees the advance.
    EXPECT_EQ(engine::Prefs::Load(dir.Path() + "/prefs.json").GetInt(game::kPrefLevelSettingsSeq),
              c.levelAfter);
  }
}

TEST(CreditWin, CoinsSaturateInsteadOfWrapping) {
  game::PlayerDetails details;
  // Adding 1000 would give 2147484000, which is 353 above the largest 32-bit int, so the sum must
  // stop at that limit.
  details.PlayerCoins = 2147483000;
  EXPECT_EQ(game::AddCoins(details, 1000), 2147483647);
}

}  // namespace
