/*
 * Prepares the player's storage and then the component that keeps the record. SetUpPlayerData
 * opens the storage first, because the data store loads its record as soon as it is added, and
 * creates the services object only once that has succeeded.
 */
#include "game/progress/player_data_setup.h"

#include <ostream>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/platform/persistence.h"
#include "engine/platform/prefs_autosave.h"
#include "engine/platform/storage.h"
#include "game/progress/save_load_data.h"

namespace game {

engine::Persistence* OpenPlayerStorage(engine::Engine& engine, const std::string& dataDir,
                                       std::ostream& err) {
  // A second call returns the services already present and ignores its dataDir.
  if (engine::Persistence* existing = engine::Persistence::Find(engine)) return existing;
  std::string error;
  std::optional<engine::Storage> storage = dataDir.empty() ? engine::Storage::ForApp("", kAppDataName, &error)
                                                           : engine::Storage::AtDirectory(dataDir, &error);
  if (!storage) {
    err << "tagfield: cannot use data directory: " << error << "\n";
    return nullptr;
  }
  std::string warning;
  engine::Persistence& services = engine::AddPersistence(engine, std::move(*storage), &warning);
  // The output is set before the warning below is reported, so that the warning also reaches err.
  // An unreadable settings file is reported but does not fail the set-up.
  services.Report().SetOutput(err);
  if (!warning.empty()) {
    services.Report().Note(warning);
    services.Report().Tell("Your settings could not be read, so the defaults are used.");
  }
  return &services;
}

SaveLoadData& AddPlayerDataStore(engine::Object& servicesObject) {
  servicesObject.AddComponent<engine::PrefsAutoSave>();
  return servicesObject.AddComponent<SaveLoadData>();
}

bool SetUpPlayerData(engine::Engine& engine, const std::string& dataDir, std::ostream& err) {
  if (!OpenPlayerStorage(engine, dataDir, err)) return false;
  engine::Object& services = engine.Scenes().PersistentScene().CreateObject("PlayerServices");
  AddPlayerDataStore(services);
  return true;
}

}  // namespace game
