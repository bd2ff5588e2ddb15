/*
 * Keeps the play state and playhead, and passes voice work to the AudioSystem when there is one.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"

namespace engine {

void AudioSource::OnEnable() {
  // Comes before Play(), which starts a voice only once system_ is set.
  if (AudioSystem* s = AudioSystem::Find(GetScene().GetEngine())) s->Register(*this);
  if (playOnAwake && !awakePlayed_) {
    // Not cleared on disable, so enabling again does not replay.
    awakePlayed_ = true;
    Play();
  }
}

void AudioSource::OnDisable() {
  playing_ = false;
  playhead_ = 0;
  if (system_) system_->Unregister(*this);
}

void AudioSource::Play() {
  if (!clip || !IsActiveAndEnabled()) return;
  playing_ = true;
  playhead_ = 0;
  if (system_) system_->StartVoice(*this);
}

void AudioSource::Stop() {
  playing_ = false;
  playhead_ = 0;
  if (system_) system_->StopVoice(*this);
}

void AudioSource::PlayOneShot(const std::shared_ptr<const AudioClip>& oneShot, float volumeScale) {
  if (!oneShot || !IsActiveAndEnabled() || !system_) return;
  // A volume of 0.8 with scale 2 gives 1.6, clamped to 1.
  system_->PlayOneShot(oneShot, std::clamp(volume * volumeScale, 0.0f, 1.0f));
}

}  // namespace engine
