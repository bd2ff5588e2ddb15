// `--dump-save`: the record as one JSON object, or a one-line reason and status 1.
#include "game/progress/dump_save.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/headless/scratch_data_dir.h"

namespace game {
namespace {

// DumpSaveFile is called in process with string streams standing for standard output and error, so
// its status and both texts can be checked together. A good record must give status 0 and one line
// of JSON with nothing on the error stream; a bad path must give the reverse.
TEST(DumpSave, PrintsTheClassAndTheEightMembersInFileOrder) {
  std::ostringstream out, err;
  ASSERT_EQ(DumpSaveFile(std::string(TAGFIELD_FIXTURES) + "/PlayerDetails.v0-8maps.dat", out, err), 0)
      << err.str();
  EXPECT_TRUE(err.str().empty());
  const std::string text = out.str();
  ASSERT_EQ(std::count(text.begin(), text.end(), '\n'), 1);
  // The ordered variant keeps keys as they stand in the text; plain nlohmann::json sorts them,
  // which would hide a wrong member order.
  auto doc = nlohmann::ordered_json::parse(text);
  std::vector<std::string> keys;
  for (auto& [key, value] : doc.items()) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"class", "GameUpdateVersion", "PlayerStaminaLevel", "PlayerCoins",
                                            "PlayerBoosters", "AchievementsCount", "LevelAchStatus",
                                            "GameAchStatus", "LevelsStatus"}));
  EXPECT_EQ(doc["class"], "SaveLoadData+PlayerDetails");
  EXPECT_EQ(doc["GameUpdateVersion"], 0);  // as stored: dumping does not migrate
  EXPECT_EQ(doc["PlayerCoins"], 1234);
  // Eight entries, not padded to the ten maps used in play.
  EXPECT_EQ(doc["LevelsStatus"].get<std::vector<int>>(), (std::vector<int>{1, 1, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(doc["GameAchStatus"].get<std::vector<int>>(), std::vector<int>(5, -1));
}

TEST(DumpSave, BadFilesGiveOneLineOnStderrAndStatusOneAndStayWhereTheyAre) {
  engine::ScratchDataDir dir("tagfield-dump");
  const std::string garbage = dir.Path() + "/garbage.dat";
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // dump reads it.
  std::ofstream(garbage) << "not a record";
  struct Case {
    std::string path;
    const char* reason;
  };
  const Case cases[] = {
      {dir.Path() + "/missing.dat", "no such file"},
      {dir.Path(), "not a regular file"},
      {garbage, "not a valid player record"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    std::ostringstream out, err;
    EXPECT_EQ(DumpSaveFile(c.path, out, err), 1);
    EXPECT_TRUE(out.str().empty());
    const std::string e = err.str();
    EXPECT_EQ(std::count(e.begin(), e.end(), '\n'), 1) << e;
    // Searching backwards from position 0 can match just at the start, so this is a prefix check.
    EXPECT_EQ(e.rfind("tagfield: ", 0), 0u) << e;
    EXPECT_NE(e.find(c.reason), std::string::npos) << e;
  }
  std::ifstream still(garbage);
  EXPECT_TRUE(still.good());
}

}  // namespace
}  // namespace game
