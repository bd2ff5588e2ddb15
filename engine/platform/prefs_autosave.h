#pragma once
// Saves the preferences store when the app is sent away or quits, as mobile platforms may kill a
// paused app without a quit notification.
#include "engine/core/component.h"

namespace engine {

class Prefs;

/// Put one on a persistent object. Saves `prefs` (or the current engine's Persistence prefs when
/// null) on pause, focus loss and quit, only if something changed. A failed save goes to the engine's
/// StorageReport (stderr without one).
class PrefsAutoSave : public Component {
 public:
  /// Not owned; must outlive this component. Null: the engine's Persistence.
  Prefs* Target = nullptr;

 protected:
  void OnApplicationPause(bool paused) override;
  void OnApplicationFocus(bool focused) override;
  void OnApplicationQuit() override;

 private:
  void SaveIfChanged();
};

}  // namespace engine
