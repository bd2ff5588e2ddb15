/*
 * Runs the end-of-match board: it ranks the participants, credits the player's win and handles the
 * board's buttons. ShowTopTen starts a routine that waits, fills the rows and then calls
 * ShowPlayerScore, which pays into the shared SaveLoadData store and activates the board. Update
 * ignores presses until that board is active. Three flags keep steps from repeating: ranking_ for
 * the routine, credited_ for the payment and leaving_ for the scene change.
 */
#include "game/progress/score_board_menu.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/input/touch_buttons.h"
#include "engine/physics/collider.h"
#include "engine/platform/persistence.h"
#include "engine/platform/prefs.h"
#include "engine/render/camera.h"
#include "engine/render/text_mesh.h"
#include "game/base/layers_and_sizes.h"
#include "game/base/organizer_calls.h"
#include "game/base/pref_keys.h"
#include "game/progress/menu_press.h"
#include "game/progress/save_load_data.h"
#include "game/progress/score_board_ranking.h"

namespace game {

namespace {

constexpr engine::Vec4 kPlayerRowColour{255 / 255.0f, 246 / 255.0f, 0.0f, 1.0f};

// Does nothing when the handle no longer gives a text, so callers need no check of their own.
void Show(const engine::Handle<engine::TextMesh>& text, const std::string& value) {
  if (engine::TextMesh* t = text.Get()) t->SetText(value);
}

// NOLINTNEXTLINE(readability-identifier-naming): names a function, not a constant
constexpr auto& Activate = engine::SetActiveIfLive;

}  // namespace

void ScoreBoardMenu::Start() {
  SaveLoadDataScript = SaveLoadData::SaveLoadDataScript;
  TakeParticipants();
  AllPlayersScore.assign(AllPlayersNames.size(), 0);
}

// The player takes the last seat: with 8 participants PlayerSeq is 7. With none, or without an
// organizer, it is -1 and the name list stays empty.
void ScoreBoardMenu::TakeParticipants() {
  const OrganizerCalls* org = LevOrgScript.Get();
  const int n = org ? std::max(org->Participants(), 0) : 0;
  // Names come from the organizer's list as far as it reaches; a seat beyond it has no name
  // rather than a read past the list.
  AllPlayersNames.assign(static_cast<std::size_t>(n), std::string());
  if (org) {
    const std::vector<std::string>& names = org->ParticipantNames();
    for (int i = 0; i < n && static_cast<std::size_t>(i) < names.size(); ++i)
      AllPlayersNames[static_cast<std::size_t>(i)] = names[static_cast<std::size_t>(i)];
  }
  PlayerSeq = n - 1;
  const engine::Prefs* prefs = PrefsOf(*this);
  PlayerName = prefs ? ReadPlayerName(*prefs) : std::string();
  // PlayerName replaces whatever the organizer listed for the player's seat.
  if (PlayerSeq >= 0) AllPlayersNames[static_cast<std::size_t>(PlayerSeq)] = PlayerName;
}

void ScoreBoardMenu::ShowTopTen() {
  if (ranking_) return;  // one board per match
  ranking_ = true;
  StartRoutine(DisplayTopTen());
}

engine::Routine ScoreBoardMenu::DisplayTopTen() {
  // Every participant delivers its points within a second of the end; five leave a margin.
  for (int i = 0; i < 5; ++i) co_await engine::Wait(1.0f);
  // An empty list means that Start found no participants, so they are asked for again. This must
  // come before the ranking, which needs PlayerSeq.
  if (AllPlayersNames.empty()) TakeParticipants();
  const TopTen top = RankTopTen(AllPlayersScore, PlayerSeq);
  for (int k = 0; k < kTopTenRows; ++k) {
    const TopTenRow& row = top.rows[static_cast<std::size_t>(k)];
    // A negative seq becomes a huge index in this cast, fails the bounds check below and so falls
    // back to PlayerName.
    const auto seq = static_cast<std::size_t>(row.seq);
    const std::string& name = seq < AllPlayersNames.size() ? AllPlayersNames[seq] : PlayerName;
    if (engine::TextMesh* text = TopTenTexts[static_cast<std::size_t>(k)].Get()) {
      text->SetText(TopTenLine(k + 1, name, row.points));
      if (k == top.playerRow) text->SetColor(kPlayerRowColour);
    }
  }
  // Scores are cleared only after the rows have been written, and only for seats that appear in
  // them; the check on seq skips rows without a valid seat.
  for (const TopTenRow& row : top.rows)
    if (row.seq >= 0 && static_cast<std::size_t>(row.seq) < AllPlayersScore.size())
      AllPlayersScore[static_cast<std::size_t>(row.seq)] = 0;
  // The separate rank line is for a player who has a rank but no row in the top ten.
  if (top.playerRow < 0 && top.playerRank > 0) Show(PlayerRankText, OwnRankLine(top));
  ShowPlayerScore(top.playerPoints);
  Activate(ScoreBoard, true);
}

void ScoreBoardMenu::ShowPlayerScore(int ThisLevelScore) {
  if (credited_) return;  // a match pays once
  // Set before the store is looked up, so a call that finds no store or preferences also counts as
  // the match's one payment.
  credited_ = true;
  Show(LevelScoreText, std::to_string(ThisLevelScore));
  Show(AchievementScoreText, std::to_string(AchievementScore));
  // The credited sum is the total shown: 120 points with an achievement score of 30 pay on 150.
  const int total = ThisLevelScore + AchievementScore;
  Show(TotalScoreText, std::to_string(total));

  SaveLoadDataScript = SaveLoadData::SaveLoadDataScript;
  SaveLoadData* store = SaveLoadDataScript.Get();
  engine::Prefs* prefs = PrefsOf(*this);
  // The three score texts are already filled in here; without a store or preferences nothing is
  // credited, and the double reward is not offered.
  if (!store || !prefs) {
    Activate(DoubleRewardButton, false);
    return;
  }
  // The total goes to the record's coins and the level to the preferences; a map opened for free
  // play passes false, so it does not move the campaign on.
  const Credit c = CreditWin(
      store->DataToFromDisk, *prefs, total, DoubleRewardThreshold, [store] { store->SavePlayerData(); },
      /*advanceCampaign=*/store->FreePlayLevel == 0);
  // Kept for WatchAdvertisement, which hands it to the advert callback when the button is pressed.
  RewardedCashForAds = c.rewardedCashForAds;
  // After free play the button leads back to the campaign, not to a level after the map played.
  Show(NextLevelButtText,
       (store->FreePlayLevel != 0 ? "CAMPAIGN LEVEL " : "PLAY LEVEL ") + std::to_string(c.level));
  Activate(DoubleRewardButton, c.offerDouble);
  Show(PlayerTotalCoinsText, std::to_string(c.coins));
  Show(PlayerTotalBoostersText, std::to_string(store->DataToFromDisk.PlayerBoosters));
}

// Adds no coins itself: it shows what the store holds at this moment, so the reward must already
// be in the record when this is called.
void ScoreBoardMenu::ActionDoubleReward() {
  Activate(DoubleRewardButton, false);
  Activate(DoubleRewardEffect, true);
  if (const SaveLoadData* store = SaveLoadData::SaveLoadDataScript.Get())
    Show(PlayerTotalCoinsText, std::to_string(store->DataToFromDisk.PlayerCoins));
}

void ScoreBoardMenu::TellAdvertWord() {
  if (!LastAdvertWord) return;
  // The count tells new words from old ones. While toldAdverts_ is negative, a count of 3 is only
  // remembered; a later 4 is then told once.
  const auto [count, words] = LastAdvertWord();
  // Words from before the board showed (the coins panel's) are not the board's to tell.
  if (toldAdverts_ < 0 || count == toldAdverts_) {
    toldAdverts_ = count;
    return;
  }
  // Recorded before the note is looked up, so words that could not be shown are not tried again.
  toldAdverts_ = count;
  engine::TextMesh* note = DoubleRewardNote.Get();
  if (!note) return;
  const engine::Object* effect = DoubleRewardEffect.Get();
  const bool paid = effect && effect->ActiveSelf();  // the effect says it already
  note->SetText(paid ? std::string() : words);
  // The note is hidden when the reward effect is showing or there are no words.
  note->GetObject().SetActive(!paid && !words.empty());
}

void ScoreBoardMenu::Update() {
  const engine::Object* board = ScoreBoard.Get();
  const engine::Camera* cam = ControlsCam.Get();
  if (!cam || !board || !board->ActiveInHierarchy() || leaving_) return;
  TellAdvertWord();
  engine::TouchButtons::ForEachPress(
      *cam, kButtonRayLength,
      [&](engine::Collider& hit, const engine::Touch&) {
        // Several presses can arrive in one pass, so the flag is checked again for each: once one
        // of them leaves the board, the rest do nothing.
        if (leaving_) return;
        if (&hit == HomeButtColl.Get()) {
          leaving_ = true;
          StartRoutine(GoToMainMenu());
        } else if (&hit == DoubleRewardButtColl.Get()) {
          // Does not set leaving_, because the player stays on the board and can still choose
          // where to go next.
          StartRoutine(WatchAdvertisement());
        } else if (&hit == NextLevelButtColl.Get()) {
          leaving_ = true;
          StartRoutine(PlayNextLevel());
        }
      },
      this);
}

engine::Routine ScoreBoardMenu::GoToMainMenu() {
  PlayPress(ButtonSound, HomeButtButtAnim);
  // The scene change waits so that the press sound and animation can be noticed first.
  co_await engine::Wait(ButtonPressDelay);
  GetScene().GetEngine().Scenes().LoadScene("MainMenu");
}

engine::Routine ScoreBoardMenu::WatchAdvertisement() {
  PlayPress(ButtonSound, DoubleRewardButtAnim);
  co_await engine::Wait(ButtonPressDelay);
  // The button goes away only when a callback is set and returns true; otherwise it stays for
  // another try.
  if (OnWatchAdvertisement && OnWatchAdvertisement(*this, RewardedCashForAds))
    Activate(DoubleRewardButton, false);
}

engine::Routine ScoreBoardMenu::PlayNextLevel() {
  PlayPress(ButtonSound, NextLevelButtAnim);
  co_await engine::Wait(ButtonPressDelay);
  // After free play the next level is the campaign's own.
  if (SaveLoadData* store = SaveLoadData::SaveLoadDataScript.Get()) store->FreePlayLevel = 0;
  const engine::Prefs* prefs = PrefsOf(*this);
  // Read after the delay, so it picks up the campaign level as stored at that moment; without
  // preferences it is the first level. ClampLevel then bounds it before it is used as an index.
  const int level = prefs ? ReadLevelSettingsSeq(*prefs) : kFirstLevel;
  GetScene().GetEngine().Scenes().LoadScene(LevelSettingsMaps[static_cast<std::size_t>(ClampLevel(level))]);
}

}  // namespace game
