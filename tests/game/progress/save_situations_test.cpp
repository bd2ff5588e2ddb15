// A whole run's storage against what it finds on disk: what is loaded, what is kept, what is saved
// and how many lines the player reads.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/platform/headless/scratch_data_dir.h"
#include "engine/platform/persistence.h"
#include "game/base/pref_keys.h"
#include "game/progress/player_data_setup.h"
#include "game/progress/player_details_reader.h"
#include "game/progress/player_details_writer.h"
#include "game/progress/save_load_data.h"
#include "tests/common/file_size_limit.h"
#include "tests/common/files.h"

namespace game {
namespace {

using test::Bytes;
using test::Exists;
using test::ReadBytes;
using test::ReadText;
using test::WriteBytes;
using test::WriteText;

// Plays one short session per start state: it fills a scratch directory, sets up the player data,
// changes the coins and two preferences, sends four save triggers and then checks values, files,
// error lines and notices. The engine lives in an inner block, so the files are checked after it
// is destroyed. The three coin counts differ, so a number found on disk tells whether it came from
// first-run values, the earlier file or this session.
constexpr int kFirstRunCoins = 500;
constexpr int kStoredCoins = 777;
constexpr int kEarnedCoins = 1234;

// Differs from a first-run record in its coins alone, so a loaded 777 can only come from the file.
Bytes RecordWithCoins(int coins) {
  PlayerDetails d = FirstRunDetails();
  d.PlayerCoins = coins;
  return WritePlayerDetails(d);
}

// Gives nothing when the path is missing, is not a regular file or holds bytes the reader rejects.
// The file check follows links, so a linked record is read through to its target.
std::optional<int> CoinsOnDisk(const std::string& path) {
  if (!std::filesystem::is_regular_file(path)) return std::nullopt;
  const auto read = ReadPlayerDetails(ReadBytes(path));
  return read.details ? std::optional<int>(read.details->PlayerCoins) : std::nullopt;
}

// Matches .tmp- anywhere in a name, which is wider than the set of names the game cleans up, so
// the decoy files are counted too.
int TemporariesIn(const std::string& dir) {
  int n = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir))
    n += e.path().filename().string().find(".tmp-") != std::string::npos;
  return n;
}

TEST(SaveSituations, EachStartStateGivesTheRightValuesFilesAndLines) {
  const std::string kFreshStart = "Your saved progress could not be read, so this game starts afresh.";
  const std::string kFreshStartUnsaved =
      "Your saved progress could not be read.\nThis game starts afresh and will not be saved over it.";
  const std::string kDefaultSettings = "Your settings could not be read, so the defaults are used.";
  const std::string kFull = "Could not save your progress: the storage is full.";
  // The invalid-record case captures this by reference, so it must outlive the case table.
  const Bytes garbage = {0x00, 0x01, 0x02};
  struct Case {
    const char* name;
    std::function<void(const std::string& dir)> onDisk;  // what the run finds
    bool diskFull;                                       // every save of the run fails part way
    int coinsLoaded;
    std::optional<int> coinsAfter;     // the record on disk after the run; nothing: not a record
    bool recordKeptAsBad;              // the original bytes are in PlayerDetails.dat.bad
    bool prefsSaved;                   // the changed preference reached prefs.json
    int lines;                         // on the error stream, the exit count included
    std::vector<std::string> notices;  // the words left for the screen, in order
    // This and the next field have defaults, so a case lists them only when it departs from them
    // or needs to reach the last one.
    bool levelSaved = true;            // the campaign level moved on in prefs.json with the record
    bool recordIsLink = false;         // PlayerDetails.dat is still the player's link after the run
  };
  const Case cases[] = {
      {"nothing yet", [](const std::string&) {}, false, kFirstRunCoins, kEarnedCoins, false, true, 0, {}},
      {"a valid record",
       [](const std::string& d) { WriteBytes(d + "/PlayerDetails.dat", RecordWithCoins(kStoredCoins)); },
       false,
       kStoredCoins,
       kEarnedCoins,
       false,
       true,
       0,
       {}},
      {"an invalid record",
       [&](const std::string& d) { WriteBytes(d + "/PlayerDetails.dat", garbage); },
       false,
       kFirstRunCoins,
       kEarnedCoins,
       true,
       true,
       1,
       {kFreshStart}},
      // A directory cannot be read as a file, even by root: the record stays, nothing replaces it.
      {"an unreadable record",
       [](const std::string& d) { std::filesystem::create_directory(d + "/PlayerDetails.dat"); },
       false,
       kFirstRunCoins,
       std::nullopt,
       false,
       true,
       2,
       {kFreshStartUnsaved},
       false},
      {"invalid preferences",
       [](const std::string& d) {
         WriteBytes(d + "/PlayerDetails.dat", RecordWithCoins(kStoredCoins));
         // The text breaks off inside a string, so it cannot parse as JSON. The file can still be
         // replaced, which is why this case expects the new preferences to be saved.
         WriteText(d + "/prefs.json", "{\"PlayerName\": \"Ad");
       },
       false,
       kStoredCoins,
       kEarnedCoins,
       false,
       true,
       1,
       {kDefaultSettings}},
      {"unreadable preferences",
       [](const std::string& d) {
         WriteBytes(d + "/PlayerDetails.dat", RecordWithCoins(kStoredCoins));
         // A directory under this name can be neither read as preferences nor replaced by a saved
         // file, so both preference changes are lost while the record is saved.
         std::filesystem::create_directory(d + "/prefs.json");
       },
       false,
       kStoredCoins,
       kEarnedCoins,
       false,
       false,
       2,
       {kDefaultSettings},
       false},
      // Saves go through the link to its target; the link stays.
      {"a record behind a link",
       [](const std::string& d) {
         std::filesystem::create_directory(d + "/kept");
         WriteBytes(d + "/kept/record", RecordWithCoins(kStoredCoins));
         // The link target is relative, so it resolves from the directory that holds the link.
         std::filesystem::create_symlink("kept/record", d + "/PlayerDetails.dat");
       },
       false,
       kStoredCoins,
       kEarnedCoins,
       false,
       true,
       0,
       {},
       true,
       true},
      {"leftovers of killed saves",
       [](const std::string& d) {
         WriteBytes(d + "/PlayerDetails.dat", RecordWithCoins(kStoredCoins));
         // Both names are one of the game's file names, .tmp- and six characters, and must be gone
         // after the run. The decoys written in the loop miss that pattern by a shorter suffix, an
         // extra ending or another base name.
         for (const char* name : {"PlayerDetails.dat.tmp-a1B2c3", "prefs.json.tmp-XyZ789"})
           WriteText(d + "/" + name, "x");
       },
       false,
       kStoredCoins,
       kEarnedCoins,
       false,
       true,
       0,
       {}},
      // Four saves of the record and one of the preferences fail: one line per file, one count.
      {"a full disk",
       [](const std::string& d) { WriteBytes(d + "/PlayerDetails.dat", RecordWithCoins(kStoredCoins)); },
       true,
       kStoredCoins,
       kStoredCoins,
       false,
       false,
       3,
       {kFull},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Where the limit cannot be enforced the saves would succeed, and the expectations of this
    // case would not hold.
    if (c.diskFull && !test::FileSizeLimit::kEnforced) continue;
    engine::ScratchDataDir dir{"tagfield-situation"};
    const std::string record = dir.Path() + "/PlayerDetails.dat";
    // Names like ours that are not ours stay.
    for (const char* other :
         {"PlayerDetails.dat.tmp-short", "PlayerDetails.dat.tmp-a1B2c3.mine", "notes.tmp-abcdef"})
      WriteText(dir.Path() + "/" + other, "keep");
    c.onDisk(dir.Path());
    // Taken before the run, because the run may move or replace the record. It stays empty when
    // there is no regular file.
    const Bytes before = std::filesystem::is_regular_file(record) ? ReadBytes(record) : Bytes{};

    // Declared outside the block because the engine's storage reports into it until the engine is
    // gone.
    std::ostringstream err;
    {
      engine::Engine engine;
      engine.Scenes().Register(0, "MainMenu", [](engine::Scene&) {});
      engine.Scenes().Register(1, "Map1", [](engine::Scene&) {});
      ASSERT_TRUE(SetUpPlayerData(engine, dir.Path(), err));
      SaveLoadData* store = SaveLoadData::SaveLoadDataScript.Get();
      ASSERT_NE(store, nullptr);
      EXPECT_EQ(store->DataToFromDisk.PlayerCoins, c.coinsLoaded);

      std::unique_ptr<test::FileSizeLimit> full;
      // The limit starts after setup, so loading and clean-up run normally. A record is longer
      // than 8 bytes, so each later save breaks off part way.
      if (c.diskFull) full = std::make_unique<test::FileSizeLimit>(8);
      store->DataToFromDisk.PlayerCoins = kEarnedCoins;
      engine::Persistence::Find(engine)->GetPrefs().SetInt(kPrefPlayerControl, 1);
      // The level is checked apart from the control choice because it must move on only together
      // with the record.
      engine::Persistence::Find(engine)->GetPrefs().SetInt(kPrefLevelSettingsSeq, 7);
      // The scene load, pause, focus loss and quit each trigger a save of the record, giving the
      // four attempts that the full-disk case counts on.
      engine.Scenes().LoadScene("Map1");
      engine.Frame(0.02f);
      engine.NotifyApplicationPause(true);
      engine.NotifyApplicationFocus(false);
      engine.NotifyApplicationQuit();
      // Lifted before the final report, so the limit does not reach the checks or the next case.
      full.reset();
      engine::StorageReport& report = engine::Persistence::Find(engine)->Report();
      report.ReportAtExit();
      // Notices are drained here because the report belongs to the engine's persistence and ends
      // with the block.
      std::vector<std::string> notices;
      while (report.HasNotice()) notices.push_back(report.TakeNotice());
      EXPECT_EQ(notices, c.notices);
    }

    const std::string lines = err.str();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), c.lines) << lines;
    if (c.coinsAfter) {
      EXPECT_EQ(CoinsOnDisk(record), c.coinsAfter);
    } else {
      struct stat st;
      // An assertion, because st holds nothing usable if the call fails.
      ASSERT_EQ(::stat(record.c_str(), &st), 0);
      EXPECT_TRUE(S_ISDIR(st.st_mode)) << "the unreadable record is where it was";
    }
    EXPECT_EQ(std::filesystem::is_symlink(record), c.recordIsLink);
    EXPECT_EQ(Exists(record + ".bad"), c.recordKeptAsBad);
    if (c.recordKeptAsBad) {
      EXPECT_EQ(ReadBytes(record + ".bad"), before);
    }
    // Checked first so that the && below skips loading when prefs.json is a directory.
    const bool prefsIsFile = std::filesystem::is_regular_file(dir.Path() + "/prefs.json");
    EXPECT_EQ(prefsIsFile && engine::Prefs::Load(dir.Path() + "/prefs.json").GetInt(kPrefPlayerControl) == 1,
              c.prefsSaved);
    // With an unreadable record the control choice is saved but the level is not: the record could
    // not be written, so the campaign must not run ahead of it.
    EXPECT_EQ(
        prefsIsFile && engine::Prefs::Load(dir.Path() + "/prefs.json").GetInt(kPrefLevelSettingsSeq) == 7,
        c.levelSaved);
    EXPECT_EQ(TemporariesIn(dir.Path()), 3) << "only the three files that merely look like ours";
    EXPECT_EQ(ReadText(dir.Path() + "/notes.tmp-abcdef"), "keep");
  }
}

}  // namespace
}  // namespace game
