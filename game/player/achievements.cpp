/*
 * Moves two tracks forward for each deed: one on a match counter lent by the caller, the other on
 * the lifetime count in the player's record. A track's status is the index of its last earned
 * step, with -1 for none, so the step to test is the one above it. The free functions update
 * counts and statuses and fill in slides; PlayerScript then shows these and adds their coins to
 * the results menu's bonus.
 */
#include "game/player/achievements.h"

#include "engine/core/object.h"
#include "engine/render/text_mesh.h"
#include "game/player/player_script.h"
#include "game/progress/player_details.h"
#include "game/progress/score_board_menu.h"

namespace game {

namespace {

// The next step of a track at `status`, when `count` reaches its threshold exactly.
bool NextStep(int status, int count, std::span<const int> thresholds) {
  // With status -1 the count must equal thresholds[0]; with status 1, thresholds[2]. Once the last
  // step is earned the index equals the table's size and the test fails. Equality works because
  // counts rise by one per deed.
  const int next = status + 1;
  // A damaged record may hold a step below -1: it is treated as none earned.
  const int at = next < 0 ? 0 : next;
  return at < static_cast<int>(thresholds.size()) && count == thresholds[static_cast<std::size_t>(at)];
}

// Clamps as NextStep does, so the step recorded is the step tested: -1 gives 0, 2 gives 3, -5
// gives 0.
int StepIndex(int status) { return status + 1 < 0 ? 0 : status + 1; }

// A coin table shorter than its threshold table awards 0 for the extra steps. The step must not be
// negative, which StepIndex ensures.
int Award(std::span<const int> coins, int step) {
  return step < static_cast<int>(coins.size()) ? coins[static_cast<std::size_t>(step)] : 0;
}

}  // namespace

AchievementSlides AdvanceAchievement(PlayerDetails& details, int& matchCounter, int kind,
                                     std::string_view before, std::string_view after,
                                     const AchievementTables& tables) {
  AchievementSlides out;
  AdvanceAchievement(details, matchCounter, kind, before, after, tables, out);
  return out;
}

void AdvanceAchievement(PlayerDetails& details, int& matchCounter, int kind, std::string_view before,
                        std::string_view after, const AchievementTables& tables, AchievementSlides& out) {
  // Reset before the early return, so a rejected kind cannot leave the previous deed's slides to
  // be shown again.
  out.count = 0;
  const auto k = static_cast<std::size_t>(kind);
  if (kind < 0 || k >= details.AchievementsCount.size() || k >= details.LevelAchStatus.size() ||
      k >= details.GameAchStatus.size())
    return;
  matchCounter = SaturatingAdd(matchCounter, 1);
  const int lifetime = details.AchievementsCount[k] = SaturatingAdd(details.AchievementsCount[k], 1);

  int& level = details.LevelAchStatus[k];
  if (NextStep(level, matchCounter, tables.levelThreshold)) {
    level = StepIndex(level);
    AchievementSlide& s = out.slide[static_cast<std::size_t>(out.count++)];
    s.text.assign(before).append(std::to_string(matchCounter)).append(after).append("\nin one match");
    s.coins = Award(tables.levelCoins, level);
    // Cleared only after the slide's text has used the count. With thresholds of 5 and 10, say,
    // the second step takes ten further deeds after the first, not five.
    matchCounter = 0;
  }
  int& game = details.GameAchStatus[k];
  if (NextStep(game, lifetime, tables.gameThreshold)) {
    game = StepIndex(game);
    // The slot depends on the one-match track: index 1 if it earned a step from this same deed,
    // otherwise 0.
    AchievementSlide& s = out.slide[static_cast<std::size_t>(out.count++)];
    s.text.assign(before).append(std::to_string(lifetime)).append(after);
    s.coins = Award(tables.gameCoins, game);
  }
  return;
}

void PlayerScript::CheckAchievement(int& LevAchCount, int AchievementSeq, std::string_view AchTextFirstPart,
                                    std::string_view AchTextLastPart) {
  PlayerDetails* details = Details();
  if (!details) return;
  const AchievementTables tables{LevelAchievementsThreshold, LevelAchievementsCoins,
                                 GameAchievementsThreshold, GameAchievementsCoins};
  // The member is reused from deed to deed so that its strings keep their storage.
  AchievementSlides& slides = achievementSlides_;
  AdvanceAchievement(*details, LevAchCount, AchievementSeq, AchTextFirstPart, AchTextLastPart, tables,
                     slides);
  for (int i = 0; i < slides.count; ++i) {
    const AchievementSlide& s = slides.slide[static_cast<std::size_t>(i)];
    ShowAchievementSlide(s.text, s.coins);
  }
}

// Each target is checked separately, so a missing text does not keep the coins from the results
// menu.
void PlayerScript::ShowAchievementSlide(const std::string& AchievementText, int AwardedCoins) {
  if (engine::TextMesh* text = AchievementInfoText.Get()) text->SetText(AchievementText);
  if (engine::TextMesh* coins = AchievementCoinsText.Get())
    coins->SetText("+" + std::to_string(AwardedCoins));
  StartRoutine(DisableThisObject(AchievementInfoBoard));
  // Paid out by the results menu, and only after a won match.
  if (ScoreBoardMenu* board = ScoreBoardMenu::ScoreBoardScript.Get()) board->AchievementScore += AwardedCoins;
}

}  // namespace game
