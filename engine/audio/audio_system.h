#pragma once
// The audio module's engine system: the output backend, the listener's master volume, and the clock of
// every playing source.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_listener_anchor.h"
#include "engine/audio/audio_source.h"
#include "engine/core/slot_list.h"
#include "engine/core/system.h"

namespace engine {

class AudioSource;
class Engine;

/// Add one to the engine (headless too). Windowed, give it OpenAL with SetBackend(CreateOpenAlBackend()).
class AudioSystem : public System {
 public:
  /// Starts with the null backend.
  AudioSystem();
  ~AudioSystem() override;

  static AudioSystem* Find();
  static AudioSystem* Find(Engine& engine);

  void SetBackend(std::unique_ptr<AudioBackend> backend);
  AudioBackend& Backend() { return *backend_; }

  /// The listener's master volume, 0..1, applied on top of every source's volume.
  float MasterVolume() const { return master_; }
  void SetMasterVolume(float volume);
  /// Silence while the app is in the background (the window wires this to the lifecycle).
  void SetSuspended(bool suspended) { backend_->SetSuspended(suspended); }

  /// Advances every playing source by the frame's time and pushes changed volume/pitch/loop settings.
  void BeginFrame(float deltaTime) override;

  /// Where spatial sources are heard from at the last frame; `HasListener` is false with no anchor.
  const ListenerPose& Listener() const { return pose_; }
  bool HasListener() const { return anchor_ != nullptr; }

  // Called by AudioListenerAnchor.
  void SetListenerAnchor(AudioListenerAnchor* anchor);
  void ClearListenerAnchor(AudioListenerAnchor& anchor);

  // Called by AudioSource.
  void Register(AudioSource& s);
  void Unregister(AudioSource& s);
  int StartVoice(AudioSource& s);
  void StopVoice(AudioSource& s);
  void PlayOneShot(const std::shared_ptr<const AudioClip>& clip, float volume);

 private:
  std::unique_ptr<AudioBackend> backend_;
  SlotList<AudioSource, &AudioSource::slot_> sources_;  // registration order; holes closed each frame
  float master_ = 1.0f;
  AudioListenerAnchor* anchor_ = nullptr;
  ListenerPose pose_, sentPose_;

  VoicePlacement PlacementOf(const AudioSource& s) const;
  void UpdateListener();
};

/// The listener: one per game. Static access to the current engine's master volume.
struct AudioListener {
  /// 0..1; 1 when there is no AudioSystem.
  static float Volume();
  /// Clamped to 0..1; ignored when there is no AudioSystem.
  static void SetVolume(float volume);
};

}  // namespace engine
