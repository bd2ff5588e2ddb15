#pragma once
// The storage services of one engine: its data directory and preferences store. Components reach them
// through the engine they run in, so a test engine can point them at a scratch directory.
#include <string>

#include "engine/core/system.h"
#include "engine/platform/prefs.h"
#include "engine/platform/storage.h"
#include "engine/platform/storage_report.h"

namespace engine {

class Engine;

/// Added to an Engine with AddPersistence(); owned by it. Takes part in no frame stage.
class Persistence final : public System {
 public:
  /// File name of the preferences store inside the data directory.
  static constexpr const char* kPrefsFileName = "prefs.json";

  /// Loads the preferences from `storage` (a bad file is reported in `warning`; see Prefs::Load).
  explicit Persistence(Storage storage, std::string* warning = nullptr);

  Storage& GetStorage() { return storage_; }
  Prefs& GetPrefs() { return prefs_; }
  /// Where the run's file problems are told: one line per cause, a count of failed saves at exit.
  StorageReport& Report() { return report_; }
  /// Saves the preferences now. A failure goes to the report, named "preferences" on stderr and
  /// "your settings" on screen, and is returned; play goes on either way.
  IoStatus SavePrefs();

  /// The services of `engine`, or nullptr when none were added.
  static Persistence* Find(const Engine& engine);

 private:
  Storage storage_;
  Prefs prefs_;
  StorageReport report_;
};

/// Creates the services over `storage` and adds them to `engine`.
Persistence& AddPersistence(Engine& engine, Storage storage, std::string* warning = nullptr);

}  // namespace engine
