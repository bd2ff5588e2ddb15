#pragma once
// The player's word about their saved data: what the engine's storage report leaves for the screen
// (a save that failed, a file that could not be read) is shown over whatever scene is up, one notice
// at a time and each once, in a few plain words. It takes no touches, so play goes on beneath it.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"

namespace engine {
class TextMesh;
}

namespace game {

/// Lives on the persistent services object.
class StorageNotice : public engine::Component {
 public:
  /// The notice's camera, plate and words; active while a notice is up (scene; built inactive).
  engine::Handle<engine::Object> View;
  engine::Handle<engine::TextMesh> Words;  ///< scene
  float ShowSeconds = 5.0f;                ///< game time a notice stays up

  /// True while a notice is up (for tests).
  bool Showing() const { return shownFor_ >= 0; }

 protected:
  void Update() override;

 private:
  float shownFor_ = -1;  // seconds the notice has been up; < 0 while none is
};

}  // namespace game
