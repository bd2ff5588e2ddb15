/*
 * Pause, focus loss and quit all lead to one routine that picks a store and writes it only when
 * dirty.
 */
#include "engine/platform/prefs_autosave.h"

#include <iostream>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/platform/persistence.h"

namespace engine {

void PrefsAutoSave::OnApplicationPause(bool paused) {
  if (paused) SaveIfChanged();
}

void PrefsAutoSave::OnApplicationFocus(bool focused) {
  if (!focused) SaveIfChanged();
}

void PrefsAutoSave::OnApplicationQuit() { SaveIfChanged(); }

void PrefsAutoSave::SaveIfChanged() {
  Persistence* services = Persistence::Find(GetScene().GetEngine());
  // With neither Target nor services this stays null, and nothing is saved.
  Prefs* prefs = Target ? Target : (services ? &services->GetPrefs() : nullptr);
  if (!prefs || !prefs->Dirty()) return;
  // Target may itself point at the engine's store, so addresses are compared.
  if (services && prefs == &services->GetPrefs()) {
    services->SavePrefs();
    return;
  }
  IoStatus saved = prefs->Save();
  if (saved) return;
  // The report receives refused saves too; stderr stays silent about them.
  if (services)
    services->Report().SaveFailed("preferences", saved, "your settings");
  else if (!saved.refused)
    std::cerr << "tagfield: could not save preferences: " << saved.error << "\n";
}

}  // namespace engine
