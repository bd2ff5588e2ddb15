// The record file: opening a run's record from what is on disk, keeping bad files, crash-safe saves.
#include "game/progress/player_record_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/platform/headless/scratch_data_dir.h"
#include "game/progress/player_details_writer.h"
#include "tests/common/file_size_limit.h"
#include "tests/common/files.h"

namespace game {
namespace {

using test::Bytes;
using test::Exists;
using test::Fixture;
using test::ReadBytes;
using test::WriteBytes;

// Bytes are put at the record's path in a scratch directory, then a PlayerRecordFile opens them
// and its answer, the disk and any later Save are compared. Open chooses the values to play with
// and says through mustSave whether the caller should write them; it does not write the record
// itself. An invalid file is renamed out of the way, which frees the path for saving. A path that
// cannot be read is left alone, and the same object then refuses to save over it.
class RecordFileTest : public ::testing::Test {
 protected:
  engine::ScratchDataDir dir_{"tagfield-record"};
  // Must stay declared after dir_, since members are initialised in that order and this one uses
  // the directory's path.
  std::string path_ = dir_.Path() + kPlayerFileName;
};

TEST_F(RecordFileTest, NoFileGivesFirstRunValuesToBeSaved) {
  PlayerRecordFile file(path_);
  OpenedRecord opened = file.Open({}, false);
  EXPECT_EQ(opened.details, FirstRunDetails());
  EXPECT_TRUE(opened.mustSave);
  EXPECT_TRUE(opened.warning.empty());
  ASSERT_TRUE(file.Save(opened.details)) << path_;
  // Comparing with a stored fixture byte for byte pins the file format: a writer whose output
  // merely reads back correctly would still fail here.
  EXPECT_EQ(ReadBytes(path_), Fixture("PlayerDetails.first-run.dat"));
}

TEST_F(RecordFileTest, OpensStoredRecordsAsTheyShouldBeUsed) {
  PlayerDetails shorter = FirstRunDetails();
  shorter.PlayerCoins = 42;
  shorter.LevelsStatus = {1, 1, 1};
  shorter.AchievementsCount = {9, 9};
  PlayerDetails shorterUsed = shorter;
  shorterUsed.LevelsStatus = {1, 1, 1, 0, 0, 0, 0, 0, 0, 0};
  shorterUsed.AchievementsCount = {9, 9, 0, 0, 0};
  PlayerDetails longer = FirstRunDetails();
  longer.LevelsStatus.assign(12, 1);
  longer.GameAchStatus = {0, 1, 2, 3, 4, -1, -1};
  PlayerDetails newer = FirstRunDetails();
  newer.GameUpdateVersion = 7;
  newer.LevelsStatus = {1, 0};
  PlayerDetails newerUsed = newer;
  // Adding zeros is enough, because the stored {1, 0} already covers the two maps that a first run
  // unlocks. Map 1 therefore stays locked as stored.
  newerUsed.LevelsStatus.resize(10, 0);

  // The fixture's other entries equal the first-run ones once its eight maps are extended to ten,
  // so three scalars are all that differ.
  PlayerDetails v0Migrated = FirstRunDetails();
  v0Migrated.PlayerStaminaLevel = 3;
  v0Migrated.PlayerCoins = 1234;
  v0Migrated.PlayerBoosters = 7;

  struct Case {
    const char* name;
    Bytes stored;
    PlayerDetails used;
    bool mustSave, migrated;
  };
  // Padding alone does not ask for a save; just the migrated row does. A newer version number is
  // kept as 7 and not lowered to the current one.
  const Case cases[] = {
      {"version 0 with 8 maps is migrated", Fixture("PlayerDetails.v0-8maps.dat"), v0Migrated, true, true},
      {"current version, shorter arrays: entries kept, padded", WritePlayerDetails(shorter), shorterUsed,
       false, false},
      {"current version, longer arrays: unchanged", WritePlayerDetails(longer), longer, false, false},
      {"newer version: used, not migrated", WritePlayerDetails(newer), newerUsed, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteBytes(path_, c.stored);
    PlayerRecordFile file(path_);
    OpenedRecord opened = file.Open({}, false);
    EXPECT_EQ(opened.details, c.used);
    EXPECT_EQ(opened.mustSave, c.mustSave);
    EXPECT_EQ(opened.migrated, c.migrated);
    EXPECT_TRUE(opened.warning.empty()) << opened.warning;
    // Holds for the migrated record too: until the caller saves, the old bytes remain the sole
    // copy on disk.
    EXPECT_EQ(ReadBytes(path_), c.stored) << "opening must not change the file";
  }
}

TEST_F(RecordFileTest, ResetIgnoresTheStoredRecord) {
  WriteBytes(path_, Fixture("PlayerDetails.v0-8maps.dat"));
  // A valid record with 1234 coins is in place, so the first-run values can come just from the
  // reset flag, the second argument.
  OpenedRecord opened = PlayerRecordFile(path_).Open({}, true);
  EXPECT_EQ(opened.details, FirstRunDetails());
  EXPECT_TRUE(opened.mustSave);
}

TEST_F(RecordFileTest, BadFilesGiveFirstRunValuesAndAreKeptAside) {
  const Bytes golden = Fixture("PlayerDetails.first-run.dat");
  auto cut = [&](std::size_t n) { return Bytes(golden.begin(), golden.begin() + static_cast<long>(n)); };
  Bytes wrongClass = golden;
  // Flips one bit and keeps the length, so the name's content is what has to be rejected.
  wrongClass[110] ^= 0x20;
  Bytes hugeLength = golden;
  // Low byte first, ff ff ff 7f reads as 2147483647, the largest positive 32-bit int and far more
  // than the file holds.
  hugeLength[404] = hugeLength[405] = hugeLength[406] = 0xff;
  hugeLength[407] = 0x7f;
  // The fixed seed gives the same bytes on every run, so a failure can be repeated.
  std::mt19937 rng(11);
  Bytes random(300);
  for (auto& b : random) b = static_cast<std::uint8_t>(rng());
  Bytes text = {'{', '"', 'c', 'o', 'i', 'n', 's', '"', ':', '9', '}'};
  // One byte over the limit, the smallest size that must be refused for being too large.
  Bytes tooLarge(kMaxRecordFileBytes + 1, 0);

  struct Case {
    const char* name;
    Bytes bytes;
  };
  const Case cases[] = {
      {"empty", {}},
      {"one byte", {0}},
      {"truncated at 5", cut(5)},
      {"truncated at 93", cut(93)},
      {"truncated at 261", cut(261)},
      {"truncated at 300", cut(300)},
      {"truncated at 449", cut(449)},
      {"wrong class name", wrongClass},
      {"huge length field", hugeLength},
      {"random bytes", random},
      {"another format", text},
      {"larger than any record", tooLarge},
  };
  // The backup is deleted at the end of each pass. If it stayed, the next bad file would go to
  // ".bad.1" and the check of ".bad" would read the previous case's bytes.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteBytes(path_, c.bytes);
    PlayerRecordFile file(path_);
    OpenedRecord opened = file.Open({}, false);
    EXPECT_EQ(opened.details, FirstRunDetails());
    EXPECT_TRUE(opened.mustSave);
    EXPECT_NE(opened.warning.find(".bad"), std::string::npos) << opened.warning;
    EXPECT_FALSE(Exists(path_));
    EXPECT_EQ(ReadBytes(path_ + ".bad"), c.bytes) << "the bad file is kept byte for byte";
    // Saving is allowed here because the bad file has been moved away, and the result must be a
    // complete first-run record.
    ASSERT_TRUE(file.Save(opened.details));
    EXPECT_EQ(ReadBytes(path_), golden);
    ::unlink((path_ + ".bad").c_str());
  }
}

TEST_F(RecordFileTest, EarlierBackupsAreNeverOverwritten) {
  WriteBytes(path_ + ".bad", {1});
  WriteBytes(path_ + ".bad.1", {2});
  WriteBytes(path_, {3});
  // Load is called directly since its result carries the backup's path. The one-byte contents 1, 2
  // and 3 tell the files apart, and the first free name after ".bad" and ".bad.1" is ".bad.2".
  RecordFileLoad load = PlayerRecordFile(path_).Load();
  EXPECT_EQ(load.state, RecordFileState::kInvalid);
  EXPECT_EQ(load.backupPath, path_ + ".bad.2");
  EXPECT_EQ(ReadBytes(path_ + ".bad"), Bytes{1});
  EXPECT_EQ(ReadBytes(path_ + ".bad.1"), Bytes{2});
  EXPECT_EQ(ReadBytes(path_ + ".bad.2"), Bytes{3});
}

TEST_F(RecordFileTest, AnUnreadableFileStaysInPlaceAndIsNeverSavedOver) {
  // Reading a directory as a file fails for root as well, which taking away permissions would not
  // achieve.
  ASSERT_EQ(::mkdir(path_.c_str(), 0700), 0);  // a directory where the file should be
  PlayerRecordFile file(path_);
  OpenedRecord opened = file.Open({}, false);
  EXPECT_EQ(opened.details, FirstRunDetails());
  // Unlike an invalid file, this one may still hold good data, so the first-run values must not be
  // written in its place.
  EXPECT_FALSE(opened.mustSave);
  EXPECT_NE(opened.warning.find("cannot read player data"), std::string::npos) << opened.warning;
  EXPECT_NE(opened.warning.find("not a regular file"), std::string::npos) << opened.warning;
  EXPECT_FALSE(Exists(path_ + ".bad"));
  const engine::IoStatus saved = file.Save(opened.details);
  EXPECT_FALSE(saved);
  // The refused flag sets this apart from a write that was tried and failed.
  EXPECT_TRUE(saved.refused);
  struct stat st;
  ASSERT_EQ(::stat(path_.c_str(), &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));
}

TEST_F(RecordFileTest, AFailedSaveKeepsThePreviousFileWhole) {
  const Bytes before = Fixture("PlayerDetails.v0-8maps.dat");
  PlayerDetails changed = FirstRunDetails();
  changed.PlayerCoins = 999999;

  struct Case {
    const char* name;
    bool needsNonRoot;
    // Calling it applies the fault; the function it returns undoes it.
    std::function<std::function<void()>()> breakIt;  // returns the repair
  };
  const std::string dir = dir_.Path();
  const Case cases[] = {
      {"disk full part way through", false,
       [] {
         // The limit lasts as long as this object, so the returned function holds it until the
         // repair resets it. The shared pointer is needed because std::function requires a
         // copyable callable. 100 bytes is less than a record, so the write begins and then fails.
         auto limit = std::make_shared<test::FileSizeLimit>(100);
         return [limit]() mutable { limit.reset(); };
       }},
      {"directory not writable", true,
       [dir] {
         ::chmod(dir.c_str(), 0500);
         // Mode 0500 forbids creating entries in the directory, so no new file can be made there;
         // 0700 restores that.
         return [dir] { ::chmod(dir.c_str(), 0700); };
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.needsNonRoot && ::geteuid() == 0) continue;  // root writes anywhere
    // The string_view compares the text, not the pointers, so this literal must be changed
    // together with the row's name.
    if (c.name == std::string_view("disk full part way through") && !test::FileSizeLimit::kEnforced) continue;
    WriteBytes(path_, before);
    PlayerRecordFile file(path_);
    // The fault comes after the old record is written, which it would otherwise block too, and is
    // lifted right after Save so that the checks run under normal conditions.
    auto repair = c.breakIt();
    engine::IoStatus saved = file.Save(changed);
    repair();
    EXPECT_FALSE(saved);
    EXPECT_FALSE(saved.error.empty());
    EXPECT_EQ(ReadBytes(path_), before);
    // No temporary file is left behind.
    int entries = 0;
    // Each match adds 1, since the comparison's bool converts to int.
    for (auto& e : std::filesystem::directory_iterator(dir))
      entries += e.path().filename().string().find(".tmp") != std::string::npos;
    EXPECT_EQ(entries, 0);
  }
}

}  // namespace
}  // namespace game
