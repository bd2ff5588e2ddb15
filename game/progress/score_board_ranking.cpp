/*
 * Ranks a finished match's scores, puts the ranking into words and moves the stored campaign level
 * on. RankTopTen works on its own copy of the scores, and OwnRankLine reads the TopTen it returns.
 * AdvanceLevel touches only the preferences.
 */
#include "game/progress/score_board_ranking.h"

#include <algorithm>

#include "engine/platform/prefs.h"
#include "game/base/level_tables.h"
#include "game/base/pref_keys.h"
#include "game/progress/player_details.h"

namespace game {

TopTen RankTopTen(std::vector<int> scores, int playerSeq) {
  TopTen out;
  out.participants = static_cast<int>(scores.size());
  if (playerSeq >= 0 && static_cast<std::size_t>(playerSeq) < scores.size()) {
    const int own = scores[static_cast<std::size_t>(playerSeq)];
    // Counted before the loop below starts zeroing scores. With 50, 80, 80 both 80s rank first and
    // the 50 third.
    out.playerRank =
        1 + static_cast<int>(std::count_if(scores.begin(), scores.end(), [own](int p) { return p > own; }));
  }
  bool playerListed = false;
  for (int k = 0; k < kTopTenRows; ++k) {
    if (scores.empty()) break;
    // The first maximum: the lowest sequence number wins a tie.
    const auto best = std::max_element(scores.begin(), scores.end());
    const int seq = static_cast<int>(best - scores.begin());
    out.rows[static_cast<std::size_t>(k)] = {seq, *best};
    // Only the player's first row counts: once zeroed, the player can come up again with 0 points,
    // which must not replace the real ones.
    if (seq == playerSeq && !playerListed) {
      playerListed = true;
      out.playerRow = k;
      out.playerPoints = *best;
    }
    *best = 0;
  }
  // No row took the player, so their score was not zeroed.
  if (!playerListed && playerSeq >= 0 && static_cast<std::size_t>(playerSeq) < scores.size())
    out.playerPoints = scores[static_cast<std::size_t>(playerSeq)];
  return out;
}

std::string TopTenLine(int k, const std::string& name, int points) {
  return "[" + std::to_string(k) + "] " + name + " - " + std::to_string(points) + " points";
}

std::string Ordinal(int n) {
  const int tens = n % 100;
  const char* suffix = "th";
  // 112 stays "112th", while 122 gives "122nd".
  if (tens < 11 || tens > 13) {
    if (n % 10 == 1) suffix = "st";
    if (n % 10 == 2) suffix = "nd";
    if (n % 10 == 3) suffix = "rd";
  }
  return std::to_string(n) + suffix;
}

std::string OwnRankLine(const TopTen& top) {
  return "You: " + Ordinal(top.playerRank) + " of " + std::to_string(top.participants) + " - " +
         std::to_string(top.playerPoints) + " points";
}

int AdvanceLevel(engine::Prefs& prefs) {
  const int level = std::min(ReadLevelSettingsSeq(prefs) + 1, kLastLevel);
  prefs.SetInt(kPrefLevelSettingsSeq, level);
  prefs.Save();
  return level;
}

}  // namespace game
