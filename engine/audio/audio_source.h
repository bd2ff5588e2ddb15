#pragma once
// A component that plays clips: the game's footsteps, effects and button sounds.
#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/audio/spatial.h"
#include "engine/core/component.h"

namespace engine {

class AudioSystem;

/// Sounds are flat (heard at the listener, as HUD and menu sounds should be) unless `spatial` is set:
/// then they come from the object's position, quieter with distance (see Hear in spatial.h) and
/// panned, as heard from the scene's AudioListenerAnchor. Whether a source is playing is tracked in game time
/// (clip length / pitch), the same headless and with a device; with OpenAL the sound itself plays too.
/// Disabling the component or deactivating its object stops it.
class AudioSource : public Component {
 public:
  AudioSource() = default;
  explicit AudioSource(std::shared_ptr<const AudioClip> c) : clip(std::move(c)) {}

  /// What Play() plays.
  std::shared_ptr<const AudioClip> clip;
  /// 0..1 (before the listener's master volume).
  float volume = 1.0f;
  /// Playback speed and pitch factor; 1 is normal, 0.5 an octave down. Values ≤ 0 count as 0.01.
  float pitch = 1.0f;
  bool loop = false;
  /// Play `clip` when the component is first enabled.
  bool playOnAwake = false;
  /// Heard from the object's position. Without a listener anchor in the engine, heard flat.
  bool spatial = false;
  /// Full volume within minDistance, fading linearly to silence at maxDistance (world units).
  float minDistance = 1;
  float maxDistance = 20;

  /// Starts `clip` from the beginning (restarts it if it was playing). Does nothing without a clip,
  /// or while the component is not active and enabled.
  void Play();
  void Stop();
  /// True from Play() until the clip has run out (never, while `loop` is set) or Stop().
  bool IsPlaying() const { return playing_; }
  /// Seconds into the clip (at its own rate), while playing.
  float PlaybackTime() const { return playhead_; }
  /// Plays `oneShot` once on top of whatever this source plays; it does not touch IsPlaying().
  void PlayOneShot(const std::shared_ptr<const AudioClip>& oneShot, float volumeScale = 1.0f);
  /// What distance and direction made of the sound at the last frame (gain 1, pan 0 when flat),
  /// before `volume` and the master volume; the OpenAL mix applies the same rolloff.
  HeardMix Heard() const { return heard_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class AudioSystem;
  AudioSystem* system_ = nullptr;
  int slot_ = -1;
  int voice_ = 0;
  bool playing_ = false;
  float playhead_ = 0;
  bool awakePlayed_ = false;
  float sentVolume_ = -1, sentPitch_ = -1;
  bool sentLoop_ = false;
  VoicePlacement sentPlacement_;
  HeardMix heard_;
};

}  // namespace engine
