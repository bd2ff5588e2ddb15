/*
 * Ties a data directory to its preferences store and problem report, so a failed save is both
 * reported and returned.
 */
#include "engine/platform/persistence.h"

#include <memory>

#include "engine/core/engine.h"

namespace engine {

// storage_ is declared before prefs_ and so initialised first; PathOf must use the member, as the
// parameter has been moved from.
Persistence::Persistence(Storage storage, std::string* warning)
    : storage_(std::move(storage)), prefs_(Prefs::Load(storage_.PathOf(kPrefsFileName), warning)) {}

IoStatus Persistence::SavePrefs() {
  IoStatus saved = prefs_.Save();
  if (!saved) report_.SaveFailed("preferences", saved, "your settings");
  return saved;
}

Persistence* Persistence::Find(const Engine& engine) { return engine.FindSystem<Persistence>(); }

Persistence& AddPersistence(Engine& engine, Storage storage, std::string* warning) {
  return engine.AddSystem(std::make_unique<Persistence>(std::move(storage), warning));
}

}  // namespace engine
