/*
 * Makes the anchor the engine's listener while enabled, if an AudioSystem exists.
 */
#include "engine/audio/audio_listener_anchor.h"

#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"

namespace engine {

void AudioListenerAnchor::OnEnable() {
  if (AudioSystem* s = AudioSystem::Find(GetScene().GetEngine())) s->SetListenerAnchor(this);
}

void AudioListenerAnchor::OnDisable() {
  // Null unless an AudioSystem has set it.
  if (system_) system_->ClearListenerAnchor(*this);
}

}  // namespace engine
