#pragma once
// The player data store: holds the player record for the whole run and writes it to its file.
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/scene_manager.h"
#include "game/progress/player_details.h"
#include "game/progress/player_record_file.h"

namespace engine {
class Engine;
}

namespace game {

/// Lives on the persistent services object. Loads the record when created (first-run values when there
/// is none, migration of older versions, recovery from a bad file) and saves it when the app is paused,
/// loses focus or quits, and after every scene load while enabled. The data directory comes from the
/// engine's engine::Persistence; without one the record lives in memory only (reported on stderr).
class SaveLoadData : public engine::Component {
 public:
  using PlayerDetails = game::PlayerDetails;

  /// The one-instance reference: set when the store is created and again after every scene load;
  /// reads null once the store is destroyed.
  static engine::Handle<SaveLoadData> SaveLoadDataScript;

  /// Scene setting: when true at creation, the stored record is replaced by first-run values.
  bool ForTesting_ResetValues = false;
  int GameUpdateVersion = 1;                     ///< the record version this build writes
  int TotalLevels = 10;                          ///< level maps, the length of LevelsStatus
  int TotalAchTypes = 5;                         ///< achievement types, the length of the achievement arrays
  std::string PlayerFileName = kPlayerFileName;  ///< appended to the data directory

  /// The in-memory record. Other components read and change it in place; after creation its arrays
  /// have at least TotalLevels / TotalAchTypes entries and its values are in range (KeepInRange).
  PlayerDetails DataToFromDisk;
  /// Not saved: the campaign level whose rules a map opened from the levels list plays with, for the
  /// matches until the main menu shows again; 0 = the stored campaign level.
  int FreePlayLevel = 0;

  /// Writes the record to the file now, atomically. A store made on an object that was already being
  /// destroyed (a duplicate services object) never loads, registers or saves. On failure the previous file is
  /// kept, the failure goes to the engine's StorageReport (the first of each cause is shown) and false is
  /// returned; the game goes on.
  bool SavePlayerData();
  /// Loads the file into DataToFromDisk (first-run values for a missing or bad file; migration).
  void LoadPlayerData();
  /// First-run values, saved at once; clears ForTesting_ResetValues.
  void DataSetUp();

  /// The file's full path, or "" when the engine has no data directory.
  std::string FilePath() const { return file_ ? file_->Path() : std::string(); }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationFocus(bool focused) override;
  void OnApplicationQuit() override;

 private:
  RecordShape Shape() const { return {GameUpdateVersion, TotalLevels, TotalAchTypes}; }
  void OnSceneLoaded();

  std::optional<PlayerRecordFile> file_;
  engine::Engine* engine_ = nullptr;
  std::optional<engine::SceneManager::ListenerId> sceneLoaded_;
  bool doomed_ = false;  // made on an object already being destroyed: registers and saves nothing
};

}  // namespace game
