#pragma once
// The main menu scene's organizer: brings the persistent services object into being on the first
// visit, then shows the main menu panel.
#include <functional>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace game {

/// Create it first in the main menu scene: its creation step must run before anything reads the
/// data store's one-instance reference.
class MainMenuLevOrg : public engine::Component {
 public:
  using Template = std::function<engine::Object&(engine::Scene&, engine::Vec3)>;

  engine::Handle<engine::Object> MainMenuObj;  ///< scene: the main menu panel, activated on the first frame
  /// scene: the services object, either placed in a loaded scene (AdsManagerObj) or cloned from
  /// AdsManagerTemplate at AdsManagerPosition with no rotation.
  engine::Handle<engine::Object> AdsManagerObj;
  Template AdsManagerTemplate;
  engine::Vec3 AdsManagerPosition{0.0f};

 protected:
  void Awake() override;
  void Start() override;
};

}  // namespace game
