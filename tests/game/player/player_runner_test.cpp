// The runner player in a real level scene: captures, the paid release and its checks, rescues by
// a runner's touch, and the end of a match while captured.
#include "game/player/player_runner.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/input/input_system.h"
#include "engine/physics/collider.h"
#include "engine/platform/headless/scratch_data_dir.h"
#include "engine/platform/persistence.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "game/agents/agent_script.h"
#include "game/base/level_tables.h"
#include "game/base/pref_keys.h"
#include "game/base/variable_holder.h"
#include "game/match/level_organizer.h"
#include "game/player/player_script.h"
#include "game/progress/save_load_data.h"
#include "game/scenes/scenes.h"

namespace {

using game::LevelOrganizer;
constexpr float kDt = 0.02f;

class RunnerPlayer : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.Ok());
    engine_ = std::make_unique<engine::Engine>();
    input_ = &engine_->AddSystem(std::make_unique<engine::InputSystem>());
    engine_->AddSystem(std::make_unique<engine::RenderSystem>());
    prefs_ = &engine::AddPersistence(*engine_, *dir_.GetStorage()).GetPrefs();
    std::string error;
    ASSERT_TRUE(game::RegisterGameScenes(*engine_, &error)) << error;
  }

  // Level `level` (4: TeamSurvive, 5: FlagCapture), started, with `coins` in the record.
  LevelOrganizer& Play(int coins, int level = 4) {
    engine::Random::Seed(5);
    services_ = &engine_->CreateLooseScene("Services");
    store_ = &services_->CreateObject("Services").AddComponent<game::SaveLoadData>();
    store_->DataToFromDisk.PlayerCoins = coins;
    prefs_->SetInt(game::kPrefLevelSettingsSeq, level);
    EXPECT_TRUE(engine_->Scenes().LoadScene(game::MapOfLevel(level)));
    engine_->EndFrameNow();
    Frames(1);
    LevelOrganizer& org = *LevelOrganizer::LevOrgScript.Get();
    org.StartTheGame();
    Seconds(4.1f);
    return org;
  }
  void Seconds(float s) { Frames(static_cast<int>(s / kDt + 0.5f)); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine_->Frame(kDt);
  }
  // A contact of a participant's body with the player's.
  static void Touch(LevelOrganizer& org, const char* tag) {
    for (const auto& agent : org.AllAgentsScripts)
      if (agent && agent->GetObject().CompareTag(tag)) {
        org.Player->SendTriggerEnter(*agent->ThisAgentColl.Get());
        return;
      }
    FAIL() << "no agent tagged " << tag;
  }
  // A finger tapping the release button's centre for one frame.
  void TapRelease() {
    const game::VariableHolder& hud = *game::VariableHolder::VariableHolderScript.Get();
    const engine::Collider& button = *hud.InstReleaseButtColl.Get();
    const engine::Vec3 s =
        hud.ControlsCam->WorldToScreenPoint(button.GetTransform().TransformPoint(button.Center()));
    input_->Push({engine::TouchEventKind::Down, 7, {s.x, s.y}});
    Frames(1);
    input_->Push({engine::TouchEventKind::Up, 7, {s.x, s.y}});
    Frames(1);
  }

  engine::ScratchDataDir dir_;
  std::unique_ptr<engine::Engine> engine_;
  engine::InputSystem* input_ = nullptr;
  engine::Prefs* prefs_ = nullptr;
  engine::Scene* services_ = nullptr;
  game::SaveLoadData* store_ = nullptr;
};

TEST_F(RunnerPlayer, APaidReleaseChargesOnceAndAFreshCaptureWaitsForItsCompletion) {
  LevelOrganizer& org = Play(2500);
  game::PlayerScript& player = *org.PlayerScript.Get();
  const int free = org.TotalRunnersLeft;
  Touch(org, "Chaser");
  ASSERT_TRUE(player.Captured);
  EXPECT_EQ(org.Player->Tag(), "Captured");
  EXPECT_EQ(org.TotalRunnersLeft, free - 1);
  const game::VariableHolder& hud = *game::VariableHolder::VariableHolderScript.Get();
  ASSERT_TRUE(hud.InstReleaseButt->ActiveSelf());

  TapRelease();
  TapRelease();  // the button is still up for the press delay
  EXPECT_EQ(store_->DataToFromDisk.PlayerCoins, 1500);
  EXPECT_FALSE(player.Captured);
  Touch(org, "Chaser");  // before the release is complete
  Seconds(1.1f);
  EXPECT_FALSE(player.Captured);
  EXPECT_EQ(org.Player->Tag(), "Runner");
  EXPECT_EQ(org.TotalRunnersLeft, free);
  EXPECT_FALSE(hud.InstReleaseButt->ActiveSelf());
  EXPECT_EQ(store_->DataToFromDisk.PlayerCoins, 1500);
}

TEST_F(RunnerPlayer, NoReleaseIsOfferedOrPaidWithoutTheCoinsOrAfterTheEnd) {
  LevelOrganizer& org = Play(900);
  Touch(org, "Chaser");
  const game::VariableHolder& hud = *game::VariableHolder::VariableHolderScript.Get();
  EXPECT_FALSE(hud.InstReleaseButt->ActiveSelf());
  // Freed by a runner's touch, then caught again with the coins: offered; the match ends first.
  Touch(org, "Runner");
  Seconds(1.1f);
  ASSERT_FALSE(org.PlayerScript->Captured);
  store_->DataToFromDisk.PlayerCoins = 1000;
  Touch(org, "Chaser");
  ASSERT_TRUE(hud.InstReleaseButt->ActiveSelf());
  org.SelectedCountDown = 0;
  Seconds(1.1f);
  ASSERT_STREQ(org.MatchPhase(), "won");  // a captured player shares the runners' result
  TapRelease();
  EXPECT_EQ(store_->DataToFromDisk.PlayerCoins, 1000);
  // The end's pose stays: the capture's release does not replace it, nor show the boost buttons.
  Seconds(1.1f);
  EXPECT_FALSE(hud.BoostButtons->ActiveSelf());
  EXPECT_EQ(org.PlayerScript->CurrSpeed, 0.0f);
}

TEST_F(RunnerPlayer, AFlagTakenUpOnASubmissionPointIsHandedInThere) {
  LevelOrganizer& org = Play(0, 5);
  ASSERT_FALSE(org.AllFlagsCollections.empty());
  ASSERT_FALSE(org.AllFlagsSubmissions.empty());
  auto& player = *org.Player->GetComponent<game::PlayerRunner>();
  engine::Collider& submission = *org.AllFlagsSubmissions[0]->GetComponent<engine::Collider>();
  engine::Collider& flag = *org.AllFlagsCollections[0]->GetComponent<engine::Collider>();
  const int shown = org.DisplayBarCounter;
  // Standing on the submission point, then taking up a flag there: no enter of the point follows.
  org.Player->SendTriggerEnter(submission);
  org.Player->SendTriggerEnter(flag);
  ASSERT_TRUE(player.CarryingFlag);
  org.Player->SendTriggerStay(submission);
  EXPECT_FALSE(player.CarryingFlag);
  EXPECT_EQ(org.DisplayBarCounter, shown + 1);
}

}  // namespace
