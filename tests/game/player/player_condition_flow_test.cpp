// Stamina, boosters, refreshers, hits and pick-ups in a running match, on the real HUD and physics.
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/render/text_mesh.h"
#include "game/progress/score_board_menu.h"
#include "tests/game/player/player_field.h"

namespace {

using engine::Vec3;

// Anything that must hold as play begins, such as a record's level, boosters or coins, is set
// before Start(); the tests then drive the match by touch and by advancing time.
class PlayerCondition : public test::PlayerField {
 protected:
  // A level volume with `tag` where the player stands; its trigger is seen in the next step.
  engine::Object& VolumeAtPlayer(const char* tag) {
    engine::Object& o = scene_->CreateObject(tag);
    o.SetTag(tag);
    o.SetLayer(engine::kLayerLevel);
    // Raised by 1 with a radius of 0.6, the sphere spans 0.4 to 1.6 above the player's position.
    o.GetTransform().SetPosition(PlayerPos() + Vec3{0, 1, 0});
    o.AddComponent<engine::SphereCollider>().SetRadius(0.6f);
    return o;
  }
  bool Shown(const char* name) { return Hud(name).ActiveSelf(); }
  std::string BoosterText() { return holder_->TotalBoostersLeftText->Text(); }
};

TEST_F(PlayerCondition, RunningTiresAndStandingRecovers) {
  Start();
  EXPECT_EQ(player_->FullStamina, 100);
  EXPECT_EQ(player_->StaminaDecreaseSpeed, 2);
  EXPECT_EQ(player_->StaminaIncreaseSpeed, 4);
  // Chosen so that two drains of 2 end exactly on 10, where tiredness is expected; of a full 100
  // that is also the bar's 0.1 scale below.
  player_->CurrStamina = 14;
  Down(0, test::PlayerField::kPadPoint);
  Seconds(4.1f);  // two ticks while running: 12, then 10
  EXPECT_EQ(player_->CurrStamina, 10);
  EXPECT_TRUE(player_->Tired);
  EXPECT_FLOAT_EQ(player_->CurrSpeed, 1.5f);
  EXPECT_EQ(player_->PlayerAnimator->CurrentStateName(), "TiredRun");
  EXPECT_TRUE(player_->TiredEffectObj->ActiveSelf());
  EXPECT_FALSE(Shown("InstRefresherButt"));  // 500 coins cannot pay 1000
  EXPECT_NEAR(player_->StaminaBarT->GetTransform().LocalScale().x, 0.1f, 1e-5f);
  Up(0, test::PlayerField::kPadPoint);
  Seconds(2.0f);  // one standing tick: 14
  EXPECT_FALSE(player_->Tired);
  EXPECT_FALSE(player_->TiredEffectObj->ActiveSelf());
}

TEST_F(PlayerCondition, StaminaLevelOutsideTheTableIsClamped) {
  // Set before Start(), which must bring it into the table's range: the result is 200, not the 100
  // of a fresh record.
  Record().PlayerStaminaLevel = 42;  // a damaged record
  Start();
  EXPECT_EQ(player_->FullStamina, 200);
}

TEST_F(PlayerCondition, BoostButtonUsesABoosterForTenSeconds) {
  Start();
  EXPECT_TRUE(Shown("BoostButtons"));
  EXPECT_EQ(BoosterText(), "5");  // a plain number at the start
  // The pad stays held to the end, so the speeds are running speeds and unboosted running would
  // drain stamina.
  Down(0, test::PlayerField::kPadPoint);
  Tap(ScreenOf(Hud("RightBoostButt")));
  EXPECT_TRUE(player_->Boosted);
  EXPECT_FLOAT_EQ(player_->CurrSpeed, 4.0f);
  EXPECT_FLOAT_EQ(player_->PlayerAnimator->speed, 1.5f);
  EXPECT_EQ(Record().PlayerBoosters, 4);
  EXPECT_EQ(BoosterText(), "04");
  // The buttons hide a moment after the press, so this waits past that delay. With the 9 seconds
  // below it makes 9.6, still boosted; one more second makes 10.6, past the ten.
  Seconds(0.6f);
  EXPECT_FALSE(Shown("BoostButtons"));
  const int stamina = player_->CurrStamina;
  Seconds(9.0f);
  EXPECT_TRUE(player_->Boosted);
  EXPECT_EQ(player_->CurrStamina, stamina);  // neither drains nor recovers while boosted
  Seconds(1.0f);
  EXPECT_FALSE(player_->Boosted);
  EXPECT_FLOAT_EQ(player_->CurrSpeed, 3.0f);
  EXPECT_FLOAT_EQ(player_->PlayerAnimator->speed, 1.0f);
  EXPECT_TRUE(Shown("BoostButtons"));
}

TEST_F(PlayerCondition, TheLastBoosterHidesTheButtonsForGood) {
  Record().PlayerBoosters = 1;
  Start();
  Tap(ScreenOf(Hud("LeftBoostButt")));
  EXPECT_EQ(Record().PlayerBoosters, 0);
  EXPECT_FALSE(Shown("BoostButtons"));
  // Outlasts the boost. Its end shows the buttons again only while boosters remain, and here the
  // count is 0.
  Seconds(11.0f);
  EXPECT_FALSE(player_->Boosted);
  EXPECT_FALSE(Shown("BoostButtons"));
}

TEST_F(PlayerCondition, AHitEndedWithinThePressDelayLeavesTheButtonsShown) {
  Start();
  Tap(ScreenOf(Hud("LeftBoostButt")));
  VolumeAtPlayer("Hit");  // ends the boost at its next step, within the press delay
  // Long enough for the hiding that the tap put off to come due. The boost is over by then, so it
  // must not take the buttons away.
  Seconds(1.0f);
  EXPECT_TRUE(player_->Hitted);
  EXPECT_FALSE(player_->Boosted);
  EXPECT_TRUE(Shown("BoostButtons"));
}

// The price of 1000 is checked and taken at the press: 1500 leaves 500, while 900 stays 900 and
// the player stays tired.
TEST_F(PlayerCondition, RefresherIsPaidWhenItActsAndOnlyIfAffordable) {
  struct Case {
    const char* name;
    int coinsWhenShown, coinsWhenPressed;
    int coinsAfter;
    bool refreshed;
  };
  const Case cases[] = {
      {"enough coins", 1500, 1500, 500, true},
      {"coins spent since the button showed", 1200, 900, 900, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a fresh engine and field, so no coins, tiredness or button state carry over
    // from the one before.
    MakeEngine();
    BuildField();
    // Must come before GotTired(), because the button is shown only if the coins at that moment
    // can pay.
    Record().PlayerCoins = c.coinsWhenShown;
    Start();
    player_->CurrStamina = 0;
    player_->GotTired();
    ASSERT_TRUE(Shown("InstRefresherButt"));
    Record().PlayerCoins = c.coinsWhenPressed;
    Tap(ScreenOf(Hud("InstRefresherButt")));
    EXPECT_EQ(Record().PlayerCoins, c.coinsAfter);
    EXPECT_GE(Record().PlayerCoins, 0);
    EXPECT_EQ(player_->Tired, !c.refreshed);
    EXPECT_EQ(player_->CurrStamina, c.refreshed ? 100 : 0);
    // The button goes away after a press whether or not the refresher was paid for.
    Seconds(0.6f);
    EXPECT_FALSE(Shown("InstRefresherButt"));
  }
}

TEST_F(PlayerCondition, AHitSlowsForTenSecondsAndARefresherEndsIt) {
  Start();
  Down(0, test::PlayerField::kPadPoint);
  engine::Object& hazard = VolumeAtPlayer("Hit");
  Frames(1);
  // Switched off after one contact so that it cannot hit again; the ten seconds are then those of
  // a single hit, still running at 9.5 and over at 10.5.
  hazard.SetActive(false);
  EXPECT_TRUE(player_->Hitted);
  EXPECT_FLOAT_EQ(player_->CurrSpeed, 1.0f);
  EXPECT_EQ(player_->PlayerAnimator->CurrentStateName(), "HitRun");
  Seconds(9.5f);
  EXPECT_TRUE(player_->Hitted);
  Seconds(1.0f);
  EXPECT_FALSE(player_->Hitted);
  EXPECT_FLOAT_EQ(player_->CurrSpeed, 3.0f);

  // The pad has been held for over ten seconds, so the hazard is brought to where the player is
  // now.
  hazard.GetTransform().SetPosition(PlayerPos() + Vec3{0, 1, 0});
  hazard.SetActive(true);
  Frames(2);
  hazard.SetActive(false);
  ASSERT_TRUE(player_->Hitted);
  VolumeAtPlayer("Refresher");
  Seconds(1.1f);  // the running hit ends at its next step
  EXPECT_FALSE(player_->Hitted);
  EXPECT_FLOAT_EQ(player_->CurrSpeed, 3.0f);
}

TEST_F(PlayerCondition, PickUpsCountOnceAndNotWhilePaused) {
  Start();
  engine::Object& coins = VolumeAtPlayer("Coins");
  Frames(1);
  EXPECT_EQ(player_->OtherLocalRewards, 100);
  EXPECT_FALSE(coins.ActiveSelf());
  EXPECT_TRUE(player_->AddCoinsEffectObj->ActiveSelf());
  Seconds(3.1f);
  EXPECT_FALSE(player_->AddCoinsEffectObj->ActiveSelf());

  // True pauses the match: touching volumes are neither counted nor used up, so the coins stay
  // active and the total stays at 100.
  player_->SetGameStatus(true);
  engine::Object& more = VolumeAtPlayer("Coins");
  engine::Object& booster = VolumeAtPlayer("Booster");
  Frames(2);
  EXPECT_EQ(player_->OtherLocalRewards, 100);
  EXPECT_TRUE(more.ActiveSelf());
  EXPECT_FALSE(player_->Boosted);
  player_->SetGameStatus(false);
  // Removed before play goes on, so that only the booster can act.
  more.SetActive(false);
  booster.SetActive(false);
  booster.SetActive(true);  // a fresh contact after the pause
  Frames(2);
  EXPECT_TRUE(player_->Boosted);
  EXPECT_EQ(Record().PlayerBoosters, 5);  // a pick-up boost uses up no booster
}

TEST_F(PlayerCondition, PointsGoToTheResultsMenuEvenIfItCameLater) {
  // The player's index in AllPlayersScore, which is why the board below needs at least 4 entries.
  player_->PlayerSeq = 3;
  Start();
  Seconds(2.95f);  // three reward ticks as runner: 6 points
  engine::Object& menu = scene_->CreateObject("ScoreBoardMenu");
  auto& board = menu.AddComponent<game::ScoreBoardMenu>();
  board.AllPlayersScore.assign(4, 0);
  player_->OtherLocalRewards = 100;
  player_->FinishTheGame(true);
  EXPECT_TRUE(player_->GameOver);
  EXPECT_EQ(player_->CurrSpeed, 0.0f);
  // Gives the finished player time to find the board, made after Start(), and to add its points: 6
  // from the ticks plus 100 picked up is 106.
  Seconds(1.0f);
  EXPECT_EQ(board.AllPlayersScore[3], 106);
  EXPECT_EQ(player_->PlayerAnimator->CurrentStateFullName(), "Base Layer.Win");
}

}  // namespace
