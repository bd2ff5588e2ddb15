// The results menu in a real level scene: the player's row is found by its number, whatever the
// names, and the win is credited and saved once.
#include "game/progress/score_board_menu.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/input/input_system.h"
#include "engine/platform/headless/scratch_data_dir.h"
#include "engine/platform/persistence.h"
#include "engine/platform/platform_services.h"
#include "engine/render/render_system.h"
#include "engine/render/text_mesh.h"
#include "game/base/level_tables.h"
#include "game/base/pref_keys.h"
#include "game/menus/services_object.h"
#include "game/progress/save_load_data.h"
#include "game/scenes/scenes.h"

namespace {

// Loads level 1 with real input, audio and render systems, replaces the names and scores on its
// results board, shows the board and checks the texts, the coins and the campaign level. Storage,
// the level number and the player's name are set before the scene loads. The services object is
// made before the load too, and the coins are read through the store's static reference.
constexpr float kFrame = 0.02f;

struct NameCase {
  const char* what;
  std::string agentName, playerName;
  bool freePlay = false;  // the map was opened from the levels list
};

TEST(ScoreBoardMenuInLevel, ThePlayersRowIsItsNumberWhateverTheNames) {
  const std::vector<NameCase> cases = {
      {"an agent with the player's name", "Rex", "Rex"},
      {"an empty player name against an empty agent name", "", ""},
      {"free play: the next level is the campaign's", "Rex", "Ana", true},
  };
  for (const NameCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Declared before the engine so that the directory outlives it.
    engine::ScratchDataDir dir;
    engine::Engine eng;
    eng.AddSystem(std::make_unique<engine::InputSystem>());
    eng.AddSystem(std::make_unique<engine::AudioSystem>());
    eng.AddSystem(std::make_unique<engine::RenderSystem>());
    engine::AddPlatformServices(eng, {});
    engine::Prefs& prefs = engine::AddPersistence(eng, *dir.GetStorage()).GetPrefs();
    std::string error;
    ASSERT_TRUE(game::RegisterGameScenes(eng, &error)) << error;
    prefs.SetInt(game::kPrefLevelSettingsSeq, 1);
    prefs.SetString(game::kPrefPlayerName, c.playerName);
    game::EnsureServicesObject(eng);
    eng.Scenes().LoadScene(game::MapOfLevel(1));
    eng.EndFrameNow();
    eng.Frame(kFrame);

    game::ScoreBoardMenu& board = *game::ScoreBoardMenu::ScoreBoardScript;
    // Index 0 is used as the agent below, so it must not be the player's own number.
    ASSERT_GE(board.PlayerSeq, 2);
    // The player holds the last index, so there is one name more than PlayerSeq.
    ASSERT_EQ(board.AllPlayersNames.size(), static_cast<std::size_t>(board.PlayerSeq) + 1);
    board.AllPlayersNames[0] = c.agentName;
    // The other entries get 0, so the agent's 90 and the player's 70 must take the first two rows
    // in that order.
    board.AllPlayersScore.assign(board.AllPlayersNames.size(), 0);
    board.AllPlayersScore[0] = 90;
    board.AllPlayersScore[static_cast<std::size_t>(board.PlayerSeq)] = 70;
    board.AchievementScore = 100;
    const int coinsBefore = game::SaveLoadData::SaveLoadDataScript->DataToFromDisk.PlayerCoins;
    // Free play uses level 4 while the campaign is at 1, so the button text shows which of the two
    // it follows.
    if (c.freePlay) game::SaveLoadData::SaveLoadDataScript->FreePlayLevel = 4;

    board.ShowTopTen();
    board.ShowTopTen();  // a second call ranks and pays nothing more
    // 260 frames of 0.02 give 5.2 of engine time, enough for the board to finish and credit the
    // win.
    for (int i = 0; i < 260; ++i) eng.Frame(kFrame);

    ASSERT_TRUE(board.Credited());
    EXPECT_EQ(board.TopTenTexts[0]->Text(), "[1] " + c.agentName + " - 90 points");
    EXPECT_EQ(board.TopTenTexts[1]->Text(), "[2] " + c.playerName + " - 70 points");
    EXPECT_NE(board.TopTenTexts[0]->Color(), board.TopTenTexts[1]->Color());  // only the player's row is lit
    EXPECT_EQ(board.LevelScoreText->Text(), "70");
    EXPECT_EQ(board.TotalScoreText->Text(), "170");
    const int coins = game::SaveLoadData::SaveLoadDataScript->DataToFromDisk.PlayerCoins;
    // The level's 70 and the achievement's 100 make 170. If the second ShowTopTen also paid, the
    // gain would be 340.
    EXPECT_EQ(coins, coinsBefore + 170);
    EXPECT_EQ(board.PlayerTotalCoinsText->Text(), std::to_string(coins));
    // A campaign win moves level 1 to 2; free play pays the same coins but leaves it at 1.
    EXPECT_EQ(prefs.GetInt(game::kPrefLevelSettingsSeq), c.freePlay ? 1 : 2);
    EXPECT_EQ(board.NextLevelButtText->Text(),
              c.freePlay ? "CAMPAIGN LEVEL 1" : "PLAY LEVEL 2");  // where it leads
    EXPECT_EQ(board.PlayerRankText->Text(), "");                  // the player is on the board
    EXPECT_TRUE(board.DoubleRewardButton->ActiveSelf());          // 170 < 500
    EXPECT_EQ(board.RewardedCashForAds, 170);
    EXPECT_TRUE(board.ScoreBoard->ActiveSelf());
  }
}

}  // namespace
