#pragma once
// Where spatial sounds are heard from: put one on the object whose ears the player uses.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"

namespace engine {

class AudioSystem;

/// The listener stands at this object's position. Left and right come from `facing` when set (a
/// follow camera, so a sound on the right of the screen is heard on the right), else from this
/// object. The most recently enabled anchor is the one heard; with none, spatial sources play flat.
class AudioListenerAnchor : public Component {
 public:
  Handle<Object> facing;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class AudioSystem;
  AudioSystem* system_ = nullptr;
};

}  // namespace engine
