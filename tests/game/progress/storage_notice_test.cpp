// The player's word about saved data in the running game: a save that fails is shown on screen once,
// in a few words, over the scene that is up, and play goes on under it.
#include "game/progress/storage_notice.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/render/camera.h"
#include "engine/render/text_mesh.h"
#include "tests/common/file_size_limit.h"
#include "tests/common/game_scene.h"

namespace {

using tagfield_test::GameScene;

class NoticeScene : public GameScene {
 public:
  using GameScene::GameScene;
  engine::Object* Notice() { return ShownInAnyScene("NoticeView"); }
  std::string Words() {
    engine::Object* w = ShownInAnyScene("Words");
    return w ? w->GetComponent<engine::TextMesh>()->Text() : "";
  }
  /// The words' place on screen through the notice's own camera.
  engine::Vec2 WordsOnScreen() {
    const engine::Camera* cam = ShownInAnyScene("NoticeCamera")->GetComponent<engine::Camera>();
    return ScreenPointOf(*ShownInAnyScene("Words"), cam);
  }
};

TEST(StorageNotice, AFailedSaveIsShownOnceOverThePlayThatGoesOn) {
  if (!test::FileSizeLimit::kEnforced) GTEST_SKIP() << "no file size limit here";
  engine::ScratchDataDir dir;
  NoticeScene game(dir);
  game.Prefs().SetString(game::kPrefPlayerName, "Ana");
  game.Load("MainMenu");
  ASSERT_EQ(game.Notice(), nullptr) << "nothing to tell yet";
  std::string level;
  {
    test::FileSizeLimit full(8);  // every save fails part way, as on a full disk
    game.LoadLevel(1);            // the scene load saves the record
    level = game.Active().Name();
    game.Frames(1);
    ASSERT_NE(game.Notice(), nullptr);
    EXPECT_EQ(game.Words(), "Could not save your progress: the storage is full.");
    const engine::Vec2 at = game.WordsOnScreen();
    EXPECT_GT(at.x, 0);
    EXPECT_LT(at.x, 1280);
    EXPECT_GT(at.y, 0);
    EXPECT_LT(at.y, 360) << "below the middle, clear of the HUD's top";
    game.Seconds(5.5f);
    EXPECT_EQ(game.Notice(), nullptr) << "it goes after a few seconds";
    game.Engine().NotifyApplicationPause(true);  // fails again, the same way
    game.Engine().NotifyApplicationPause(false);
    game.Seconds(1.0f);
    EXPECT_EQ(game.Notice(), nullptr) << "told once";
  }
  EXPECT_NE(level, "MainMenu");
  EXPECT_EQ(game.Active().Name(), level) << "play went on";
}

TEST(StorageNotice, ARecordThatCannotBeReadIsToldAtTheMainMenu) {
  engine::ScratchDataDir dir;
  // A directory where the record should be: it cannot be read, even by root.
  std::filesystem::create_directory(dir.Path() + "/PlayerDetails.dat");
  NoticeScene game(dir);
  game.Prefs().SetString(game::kPrefPlayerName, "Ana");
  game.Load("MainMenu");
  game.Frames(1);
  ASSERT_NE(game.Notice(), nullptr);
  EXPECT_EQ(game.Words(),
            "Your saved progress could not be read.\nThis game starts afresh and will not be saved over it.");
  EXPECT_TRUE(game.IsShown("PlayButt")) << "the menu is there to play";
}

}  // namespace
