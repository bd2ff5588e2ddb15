// The data store component in a running engine: creation, its one-instance reference, and the saves
// at pause, focus loss, quit and scene loads.
#include "game/progress/save_load_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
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
#include "tests/common/files.h"

namespace game {
namespace {

using test::Bytes;
using test::ReadBytes;
using test::WriteBytes;

// Runs the data store inside a headless engine whose storage is a scratch directory, and compares
// the live DataToFromDisk with what PlayerDetails.dat holds. A test that needs an earlier file
// writes it to path_ before CreateStore, because the store loads while it is being instantiated.
// Later steps change the live record, send the engine an event or a scene load, and read the file
// back through OnDisk. The static SaveLoadDataScript is shared across tests and engines, so each
// new store has to take it over.
class StoreTest : public ::testing::Test {
 protected:
  // A fresh engine with storage in the scratch directory and two scenes to load.
  void StartEngine() {
    // emplace destroys an engine still held before it builds the next one.
    engine_.emplace();
    // This has to come before CreateStore: a store created without persistence reports that there
    // is no data directory and keeps its record in memory.
    engine::AddPersistence(*engine_, *dir_.GetStorage());
    engine_->Scenes().Register(0, "MainMenu", [](engine::Scene&) {});
    engine_->Scenes().Register(1, "Map1", [](engine::Scene&) {});
  }
  // The reset flag is set inside the callback, after AddComponent but before Instantiate returns,
  // so the store sees it when it starts up. The engine owns the store; the returned reference
  // dangles once the object is destroyed or the engine is reset.
  SaveLoadData& CreateStore(bool reset = false) {
    engine::Scene& persistent = engine_->Scenes().PersistentScene();
    return *persistent.Instantiate([&](engine::Scene& s) {
      auto& store = s.CreateObject("Services").AddComponent<SaveLoadData>();
      store.ForTesting_ResetValues = reset;
      return &store;
    });
  }
  // When the reader yields no details, this returns a default-constructed record instead of
  // failing, so an unreadable file shows up as wrong values in the caller's comparison.
  PlayerDetails OnDisk() const {
    auto read = ReadPlayerDetails(ReadBytes(path_));
    return read.details ? *read.details : PlayerDetails{};
  }

  // Declaration order matters: path_ is built from dir_, and since members are destroyed in
  // reverse, the engine goes down while its directory still exists.
  engine::ScratchDataDir dir_{"tagfield-store"};
  std::string path_ = dir_.Path() + "/PlayerDetails.dat";
  std::optional<engine::Engine> engine_;
};

TEST_F(StoreTest, FirstStartWritesTheFirstRunFileAndSetsTheReference) {
  StartEngine();
  SaveLoadData& store = CreateStore();
  EXPECT_EQ(SaveLoadData::SaveLoadDataScript.Get(), &store);
  EXPECT_EQ(store.FilePath(), path_);
  EXPECT_EQ(store.DataToFromDisk, FirstRunDetails());
  Bytes bytes = ReadBytes(path_);
  EXPECT_EQ(bytes.size(), 450u);
  // Comparing with the stored fixture pins the file format byte for byte, which a write followed
  // by a read with the same code could not do.
  EXPECT_EQ(bytes, ReadBytes(std::string(TAGFIELD_FIXTURES) + "/PlayerDetails.first-run.dat"));
}

TEST_F(StoreTest, AnOlderRecordIsMigratedAndSavedAtOnce) {
  WriteBytes(path_, ReadBytes(std::string(TAGFIELD_FIXTURES) + "/PlayerDetails.v0-8maps.dat"));
  StartEngine();
  SaveLoadData& store = CreateStore();
  EXPECT_EQ(store.DataToFromDisk.GameUpdateVersion, 1);
  EXPECT_EQ(store.DataToFromDisk.PlayerCoins, 1234);
  EXPECT_EQ(store.DataToFromDisk.LevelsStatus, (std::vector<int>{1, 1, 0, 0, 0, 0, 0, 0, 0, 0}));
  // No event was sent and no save was called here, so equality shows that creating the store wrote
  // the migrated record.
  EXPECT_EQ(OnDisk(), store.DataToFromDisk);
}

TEST_F(StoreTest, ResetFlagReplacesTheStoredProgress) {
  PlayerDetails rich = FirstRunDetails();
  // A coin count far from the first-run 500 makes a reset that did nothing visible.
  rich.PlayerCoins = 90000;
  WriteBytes(path_, WritePlayerDetails(rich));
  StartEngine();
  SaveLoadData& store = CreateStore(/*reset=*/true);
  // The flag is used up by the reset, so it does not stay set on the live store.
  EXPECT_FALSE(store.ForTesting_ResetValues);
  EXPECT_EQ(store.DataToFromDisk, FirstRunDetails());
  EXPECT_EQ(OnDisk(), FirstRunDetails());
}

TEST_F(StoreTest, ABadFileIsKeptAndTheRunStartsFromFirstRunValues) {
  WriteBytes(path_, {0x00, 0x01, 0x02});
  StartEngine();
  // Capture starts before CreateStore because the bad file is found, and reported, during
  // creation.
  testing::internal::CaptureStderr();
  SaveLoadData& store = CreateStore();
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("PlayerDetails.dat.bad"), std::string::npos) << err;
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  EXPECT_EQ(store.DataToFromDisk, FirstRunDetails());
  // The original bytes move to the .bad name unchanged, while the usual path already holds a valid
  // first-run record.
  EXPECT_EQ(ReadBytes(path_ + ".bad"), (Bytes{0x00, 0x01, 0x02}));
  EXPECT_EQ(OnDisk(), FirstRunDetails());
}

TEST_F(StoreTest, ACoinChangeSurvivesEachWayOfLeavingTheApp) {
  struct Case {
    const char* name;
    void (*leave)(engine::Engine&);
    bool saves;
  };
  const Case cases[] = {
      {"pause", [](engine::Engine& e) { e.NotifyApplicationPause(true); }, true},
      {"focus loss", [](engine::Engine& e) { e.NotifyApplicationFocus(false); }, true},
      {"quit", [](engine::Engine& e) { e.NotifyApplicationQuit(); }, true},
      {"scene load",
       [](engine::Engine& e) {
         e.Scenes().LoadScene("Map1");
         e.Frame(0.02f);
       },
       true},
      {"resume is no save", [](engine::Engine& e) { e.NotifyApplicationPause(false); }, false},
      {"focus gain is no save", [](engine::Engine& e) { e.NotifyApplicationFocus(true); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The previous case may have left 750 coins on disk; removing the file makes each case start
    // from the first-run 500.
    std::remove(path_.c_str());
    StartEngine();
    SaveLoadData& store = CreateStore();
    engine_->Frame(0.02f);
    SaveLoadData::SaveLoadDataScript->DataToFromDisk.PlayerCoins += 250;  // as another component would
    c.leave(*engine_);
    // Creation wrote 500 and the change makes 750 in memory, so the disk reads 750 after a save
    // and still 500 where the event must not save.
    EXPECT_EQ(OnDisk().PlayerCoins, c.saves ? 750 : 500);
    EXPECT_EQ(store.DataToFromDisk.PlayerCoins, 750);
    // The old engine goes before the next pass removes the file, so it cannot write the file again
    // afterwards.
    engine_.reset();
  }
}

TEST_F(StoreTest, SceneLoadsResetTheReferenceAndSaveOnlyWhileEnabled) {
  StartEngine();
  SaveLoadData& store = CreateStore();
  SaveLoadData::SaveLoadDataScript = nullptr;  // stands for a stale reference
  store.DataToFromDisk.PlayerBoosters = 9;
  engine_->Scenes().LoadScene("Map1");
  engine_->Frame(0.02f);
  EXPECT_EQ(SaveLoadData::SaveLoadDataScript.Get(), &store);
  EXPECT_EQ(OnDisk().PlayerBoosters, 9);

  // With the store disabled, the next load must leave the 9 on disk although memory holds 11.
  // Enabling it again lets the load after that write the 11.
  store.SetEnabled(false);
  store.DataToFromDisk.PlayerBoosters = 11;
  engine_->Scenes().LoadScene("MainMenu");
  engine_->Frame(0.02f);
  EXPECT_EQ(OnDisk().PlayerBoosters, 9);

  store.SetEnabled(true);
  engine_->Scenes().LoadScene("Map1");
  engine_->Frame(0.02f);
  EXPECT_EQ(OnDisk().PlayerBoosters, 11);
}

TEST_F(StoreTest, TheReferenceReadsNullOnceTheStoreIsDestroyed) {
  StartEngine();
  SaveLoadData& store = CreateStore();
  ASSERT_TRUE(SaveLoadData::SaveLoadDataScript);
  // The test never assigns null itself: the reference must turn false because its object is gone.
  // The store variable must not be used after the frame below.
  engine::Destroy(store.GetObject());
  engine_->Frame(0.02f);
  EXPECT_FALSE(SaveLoadData::SaveLoadDataScript);
  engine_->Scenes().LoadScene("Map1");  // its listener is gone with it
  engine_->Frame(0.02f);
}

TEST_F(StoreTest, AFailedSaveIsReportedAndTheGameGoesOn) {
  StartEngine();
  SaveLoadData& store = CreateStore();
  // Replace the file by a directory that holds something: rename cannot replace it.
  std::remove(path_.c_str());
  // The inner directory keeps the outer one from being empty, so the save fails and its target
  // must survive intact.
  std::filesystem::create_directories(path_ + "/keep");
  testing::internal::CaptureStderr();
  EXPECT_FALSE(store.SavePlayerData());
  // Quit tries to save again; this second failure must not stop the engine either.
  engine_->NotifyApplicationQuit();
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("could not save player data"), std::string::npos) << err;
  EXPECT_TRUE(std::filesystem::is_directory(path_ + "/keep"));
}

TEST_F(StoreTest, WithoutADataDirectoryTheRecordLivesInMemory) {
  engine_.emplace();
  testing::internal::CaptureStderr();
  SaveLoadData& store = CreateStore();
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("no data directory"), std::string::npos) << err;
  EXPECT_EQ(store.DataToFromDisk, FirstRunDetails());
  EXPECT_FALSE(store.SavePlayerData());
}

TEST_F(StoreTest, SetUpForADataDirectoryCreatesItAndLeavesTheRecordThere) {
  // Neither new nor data exists yet, so setup has to create both levels.
  const std::string dataDir = dir_.Path() + "/new/data";
  engine_.emplace();
  std::ostringstream err;
  ASSERT_TRUE(SetUpPlayerData(*engine_, dataDir, err)) << err.str();
  EXPECT_TRUE(err.str().empty()) << err.str();
  ASSERT_TRUE(SaveLoadData::SaveLoadDataScript);
  EXPECT_EQ(SaveLoadData::SaveLoadDataScript->FilePath(), dataDir + "/PlayerDetails.dat");
  EXPECT_EQ(ReadBytes(dataDir + "/PlayerDetails.dat").size(), 450u);

  engine::Prefs& prefs = engine::Persistence::Find(*engine_)->GetPrefs();
  EXPECT_EQ(ReadGameMode(prefs), "NormalChaser");
  prefs.SetInt(kPrefPlayerControl, 1);
  engine_->NotifyApplicationQuit();  // prefs are saved at quit too
  EXPECT_EQ(engine::Prefs::Load(dataDir + "/prefs.json").GetInt(kPrefPlayerControl), 1);

  engine::Engine other;
  std::ostringstream err2;
  // The temporary stream closes at the end of the statement, leaving a regular file where setup is
  // then asked to use a directory.
  std::ofstream(dir_.Path() + "/plainfile") << "x";
  EXPECT_FALSE(SetUpPlayerData(other, dir_.Path() + "/plainfile", err2));
  EXPECT_NE(err2.str().find("cannot use data directory"), std::string::npos) << err2.str();
}

TEST(PrefKeys, ReadsYieldTheGamesDefaults) {
  engine::Prefs prefs("/nonexistent/prefs.json");
  EXPECT_EQ(ReadPlayerName(prefs), "");
  EXPECT_EQ(ReadLevelSettingsSeq(prefs), 1);
  EXPECT_EQ(ReadGameMode(prefs), "NormalChaser");
  EXPECT_EQ(ReadPlayerControl(prefs), 0);
  EXPECT_FALSE(prefs.HasKey(kPrefGameNature));

  struct Case {
    int stored, read;
  };
  // Reads clamp the level to 1 to 50: 51 becomes 50, 0 and -7 become 1, while 13 and 50 pass
  // unchanged.
  for (Case c : {Case{13, 13}, Case{50, 50}, Case{51, 50}, Case{0, 1}, Case{-7, 1}}) {
    SCOPED_TRACE(c.stored);
    prefs.SetInt(kPrefLevelSettingsSeq, c.stored);
    EXPECT_EQ(ReadLevelSettingsSeq(prefs), c.read);
  }
  prefs.SetInt(kPrefPlayerControl, 7);  // kept as stored: the player ignores unknown control types
  EXPECT_EQ(ReadPlayerControl(prefs), 7);
}

}  // namespace
}  // namespace game
