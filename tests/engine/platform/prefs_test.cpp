// The preferences store: typed values with defaults, explicit atomic saves, recovery from bad files.
#include "engine/platform/prefs.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/platform/headless/scratch_data_dir.h"
#include "engine/platform/persistence.h"
#include "engine/platform/prefs_autosave.h"
#include "tests/common/files.h"

namespace engine {
namespace {

using test::ReadText;
using test::WriteText;

// Runs the preferences store against a real file in a scratch directory. The tests write raw text
// or set values, save, and then load the path again, because a fresh Load shows what the file
// holds while the first object shows only its own memory. The autosave test drives the same store
// through an engine and reads the file after each application notice.
class PrefsTest : public ::testing::Test {
 protected:
  ScratchDataDir dir_{"tagfield-prefs"};
  // Members are initialised in the order they are declared, so dir_ has to stay above this line
  // for Path() to be usable here.
  std::string path_ = dir_.Path() + "/prefs.json";
};

TEST_F(PrefsTest, ReadsYieldTheCallersDefaultForMissingKeysAndOtherTypes) {
  Prefs prefs = Prefs::Load(path_);
  EXPECT_EQ(prefs.GetString("PlayerName"), "");
  EXPECT_EQ(prefs.GetString("GameMode", "NormalChaser"), "NormalChaser");
  EXPECT_EQ(prefs.GetInt("LevelSettingsSeq", 1), 1);
  EXPECT_EQ(prefs.GetInt("PlayerControl"), 0);
  // Reading a missing key must not store the default it returned, or the prefs would count as
  // changed.
  EXPECT_FALSE(prefs.Dirty());

  prefs.SetInt("Level", 7);
  prefs.SetString("Name", "Ada");
  EXPECT_EQ(prefs.GetInt("Level", 1), 7);
  EXPECT_EQ(prefs.GetString("Level", "none"), "none");  // an int is not a string
  EXPECT_EQ(prefs.GetInt("Name", -1), -1);
  prefs.SetString("Level", "seven");  // a key takes the type of its last write
  EXPECT_EQ(prefs.GetInt("Level", 1), 1);
  EXPECT_EQ(prefs.GetString("Level"), "seven");
  prefs.DeleteKey("Level");
  EXPECT_FALSE(prefs.HasKey("Level"));
  EXPECT_TRUE(prefs.Dirty());
}

TEST_F(PrefsTest, NothingReachesTheFileBeforeSave) {
  Prefs prefs = Prefs::Load(path_);
  prefs.SetInt("LevelSettingsSeq", 12);
  // This second Load finds no file yet, so the default 1 comes back rather than 12.
  EXPECT_EQ(Prefs::Load(path_).GetInt("LevelSettingsSeq", 1), 1);
  ASSERT_TRUE(prefs.Save());
  EXPECT_FALSE(prefs.Dirty());

  Prefs again = Prefs::Load(path_);
  EXPECT_EQ(again.GetInt("LevelSettingsSeq", 1), 12);
  again.SetString("PlayerName", "Zoë \xff\xfe");  // not valid UTF-8: saved with replacement characters
  again.SetInt("Min", INT32_MIN);
  ASSERT_TRUE(again.Save());
  Prefs third = Prefs::Load(path_);
  // "Zoë " takes five bytes, as ë needs two in UTF-8, so the comparison stops just before the
  // replacement characters.
  EXPECT_EQ(third.GetString("PlayerName").substr(0, 5), "Zoë ");
  EXPECT_EQ(third.GetInt("Min"), INT32_MIN);
  // The object that saved last had loaded this 12 and never set it, so a save has to write
  // untouched keys too.
  EXPECT_EQ(third.GetInt("LevelSettingsSeq"), 12);
}

TEST_F(PrefsTest, AFailedSaveIsReportedAndKeepsTheValuesInMemory) {
  // The directory "gone" does not exist and Save does not create it, so the write must fail.
  Prefs prefs(dir_.Path() + "/gone/prefs.json");
  prefs.SetInt("PlayerControl", 1);
  IoStatus saved = prefs.Save();
  EXPECT_FALSE(saved);
  EXPECT_FALSE(saved.error.empty());
  // Still dirty after the failure, so the values are not mistaken for saved ones.
  EXPECT_TRUE(prefs.Dirty());
  EXPECT_EQ(prefs.GetInt("PlayerControl"), 1);
}

// A kept key reads as changed in this run but reaches the file as it was: the stored value when
// there was one, nothing when there was none; other keys save as usual.
TEST_F(PrefsTest, AKeptKeySavesAsTheFileHeldIt) {
  WriteText(path_, R"({"Level": 7, "Name": "Ann"})");
  Prefs prefs = Prefs::Load(path_);
  // Called before the sets, while Level still holds the file's 7 and Fresh has no value at all.
  prefs.KeepStoredValue("Level");
  prefs.KeepStoredValue("Fresh");
  prefs.SetInt("Level", 8);
  prefs.SetInt("Fresh", 3);
  prefs.SetString("Name", "Bo");
  EXPECT_EQ(prefs.GetInt("Level"), 8);
  ASSERT_TRUE(prefs.Save());
  // Deleting a kept key is also a change for this run alone: the second save still writes Level as
  // 7.
  prefs.DeleteKey("Level");
  ASSERT_TRUE(prefs.Save());
  const Prefs reread = Prefs::Load(path_);
  EXPECT_EQ(reread.GetInt("Level"), 7);
  EXPECT_FALSE(reread.HasKey("Fresh"));
  EXPECT_EQ(reread.GetString("Name"), "Bo");
}

TEST_F(PrefsTest, BadFilesGiveDefaultsAndAreKeptAside) {
  struct Case {
    const char* name;
    // A std::string rather than a char pointer, because the binary case starts with a zero byte
    // and needs its length of 4.
    std::string text;
  };
  // The array is valid JSON, so that case shows the root must be an object. The 100000 open
  // brackets check that deep nesting ends in an ordinary load failure and not in an exhausted
  // stack.
  const Case cases[] = {
      {"empty", ""},
      {"truncated", "{\"PlayerName\": \"Ad"},
      {"not an object", "[1, 2, 3]"},
      {"binary", std::string("\x00\x01\x02\xff", 4)},
      {"deeply nested", std::string(100000, '[')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteText(path_, c.text);
    std::string warning;
    Prefs prefs = Prefs::Load(path_, &warning);
    EXPECT_FALSE(prefs.HasKey("PlayerName"));
    EXPECT_NE(warning.find(".bad"), std::string::npos) << warning;
    EXPECT_EQ(ReadText(path_ + ".bad"), c.text);
    // Removed so that the next case cannot pass on the copy this one left.
    std::remove((path_ + ".bad").c_str());
  }
}

TEST_F(PrefsTest, ValuesOfOtherKindsOrOutOfRangeAreIgnored) {
  // A 32-bit int ends at 2147483647 and -2147483648, so A and B fall outside it and are dropped,
  // not wrapped.
  WriteText(path_, R"({"A": 3000000000, "B": -3000000000, "C": 1.5, "D": true, "E": null, "F": [1],
                      "G": {"x": 1}, "H": 5, "I": "text"})");
  std::string warning;
  Prefs prefs = Prefs::Load(path_, &warning);
  // In a well-formed file an unusable value is skipped silently, and the good keys beside it still
  // load.
  EXPECT_TRUE(warning.empty());
  for (const char* key : {"A", "B", "C", "D", "E", "F", "G"}) EXPECT_FALSE(prefs.HasKey(key)) << key;
  EXPECT_EQ(prefs.GetInt("H"), 5);
  EXPECT_EQ(prefs.GetString("I"), "text");
}

TEST_F(PrefsTest, AutoSaveWritesChangedPrefsOnPauseFocusLossAndQuit) {
  struct Case {
    const char* name;
    void (*notify)(Engine&);
    bool saves;
  };
  const Case cases[] = {
      {"pause", [](Engine& e) { e.NotifyApplicationPause(true); }, true},
      {"resume", [](Engine& e) { e.NotifyApplicationPause(false); }, false},
      {"focus lost", [](Engine& e) { e.NotifyApplicationFocus(false); }, true},
      {"focus gained", [](Engine& e) { e.NotifyApplicationFocus(true); }, false},
      {"quit", [](Engine& e) { e.NotifyApplicationQuit(); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // With no file at the start of a case, a 1 read back can only come from that case's own
    // notice.
    std::remove(path_.c_str());
    Engine engine;
    Persistence& services = AddPersistence(engine, *dir_.GetStorage());
    engine.Scenes().PersistentScene().CreateObject("Services").AddComponent<PrefsAutoSave>();
    services.GetPrefs().SetInt("PlayerControl", 1);
    c.notify(engine);
    // Read while the engine is still alive, so a save made during its destruction could not pass
    // for one made by the notice.
    EXPECT_EQ(Prefs::Load(path_).GetInt("PlayerControl"), c.saves ? 1 : 0);
  }
}

TEST(Persistence, IsFoundThroughTheEngineItWasAddedTo) {
  ScratchDataDir dir("tagfield-persist");
  Engine engine;
  // An engine without persistence gives null here.
  EXPECT_EQ(Persistence::Find(engine), nullptr);
  Persistence& added = AddPersistence(engine, *dir.GetStorage());
  EXPECT_EQ(Persistence::Find(engine), &added);
  EXPECT_EQ(added.GetPrefs().FilePath(), dir.Path() + "/" + Persistence::kPrefsFileName);
}

}  // namespace
}  // namespace engine
