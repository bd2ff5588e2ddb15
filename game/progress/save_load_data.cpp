#include "game/progress/save_load_data.h"

#include <iostream>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/platform/persistence.h"
#include "game/base/pref_keys.h"

namespace game {

engine::Handle<SaveLoadData> SaveLoadData::SaveLoadDataScript;

void SaveLoadData::Awake() {
  // A duplicate services object destroyed as it is made (its SingletonScript6 went first) must not
  // take the one-instance reference, load an older file or save it over the live record.
  if (GetObject().IsDestroyed()) {
    doomed_ = true;
    return;
  }
  SaveLoadDataScript = this;
  engine_ = &GetScene().GetEngine();
  DataToFromDisk = PlayerDetails{};
  if (engine::Persistence* services = engine::Persistence::Find(*engine_))
    file_.emplace(services->GetStorage().PathOf(PlayerFileName));
  else
    std::cerr << "tagfield: no data directory; player progress will not be saved\n";

  if (ForTesting_ResetValues)
    DataSetUp();
  else
    LoadPlayerData();
}

void SaveLoadData::LoadPlayerData() {
  if (!file_) {
    DataSetUp();
    return;
  }
  OpenedRecord opened = file_->Open(Shape(), false);
  engine::Persistence* services = engine::Persistence::Find(*engine_);
  if (!opened.warning.empty()) {
    if (services) {
      services->Report().Note(opened.warning);
      services->Report().Tell(
          file_->SavesRefused() ? "Your saved progress could not be read.\nThis game starts afresh and will "
                                  "not be saved over it."
                                : "Your saved progress could not be read, so this game starts afresh.");
    } else {
      std::cerr << "tagfield: " << opened.warning << "\n";
    }
  }
  // The campaign level and the record move on together: a run that cannot save the coins it earns
  // must not save the levels it passed either, or the next run would skip their pay.
  if (file_->SavesRefused() && services) services->GetPrefs().KeepStoredValue(kPrefLevelSettingsSeq);
  DataToFromDisk = std::move(opened.details);
  if (opened.mustSave) SavePlayerData();  // first-run or migrated values go to disk at once
}

void SaveLoadData::DataSetUp() {
  DataToFromDisk = FirstRunDetails(Shape());
  SavePlayerData();
  ForTesting_ResetValues = false;
}

bool SaveLoadData::SavePlayerData() {
  if (!file_ || doomed_) return false;
  engine::IoStatus saved = file_->Save(DataToFromDisk);
  if (saved) return true;
  if (engine::Persistence* services = engine::Persistence::Find(*engine_))
    services->Report().SaveFailed("player data", saved, "your progress");
  else if (!saved.refused)
    std::cerr << "tagfield: could not save player data: " << saved.error << "\n";
  return false;
}

void SaveLoadData::OnEnable() {
  if (doomed_) return;
  // The handle keeps a late notification from reaching a store that is already gone.
  engine::Handle<SaveLoadData> self(this);
  sceneLoaded_ = engine_->Scenes().AddSceneLoadedListener([self](engine::Scene&) {
    if (SaveLoadData* store = self.Get()) store->OnSceneLoaded();
  });
}

void SaveLoadData::OnDisable() {
  if (!sceneLoaded_) return;
  engine_->Scenes().RemoveSceneLoadedListener(*sceneLoaded_);
  sceneLoaded_.reset();
}

void SaveLoadData::OnSceneLoaded() {
  if (doomed_) return;
  SaveLoadDataScript = this;
  SavePlayerData();
}

void SaveLoadData::OnApplicationPause(bool paused) {
  if (paused) SavePlayerData();
}

void SaveLoadData::OnApplicationFocus(bool focused) {
  if (!focused) SavePlayerData();
}

void SaveLoadData::OnApplicationQuit() { SavePlayerData(); }

}  // namespace game
