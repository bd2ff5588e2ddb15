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
  Prefs* prefs = Target;
  if (!prefs) {
    Persistence* services = Persistence::Find(GetScene().GetEngine());
    if (!services) return;
    prefs = &services->GetPrefs();
  }
  if (!prefs->Dirty()) return;
  IoStatus saved = prefs->Save();
  if (!saved) std::cerr << "tagfield: could not save preferences: " << saved.error << "\n";
}

}  // namespace engine
