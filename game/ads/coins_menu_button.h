#pragma once
// A coins button placed in a scene: opens the coins panel of the services object at once.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"

namespace engine {
class AudioSource;
class Camera;
class Collider;
}  // namespace engine

namespace game {

class CoinsMenuButton : public engine::Component {
 public:
  /// Where the coins panel sits among the services object's children.
  static constexpr int kCoinsMenuChild = 1;

  engine::Handle<engine::Camera> ControlsCam;  ///< scene
  engine::Handle<engine::Object> ThisButt;     ///< scene: its own object
  engine::Handle<engine::Collider> ThisButtColl;
  engine::Handle<engine::AudioSource> ButtonSound;  ///< scene
  engine::Handle<engine::Object> CoinsMenuObj;      ///< found on the first frame

  /// Plays the sound and opens the panel (when the services object has one).
  void DoWork();

 protected:
  void Start() override;
  void Update() override;
};

}  // namespace game
