#pragma once
// What the AudioSystem asks of a sound output. Implemented by the OpenAL backend (al/) and the null
// backend (no device, headless). Only the audio module includes this.
#include <memory>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/spatial.h"

namespace engine {

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  /// Starts a voice at `placement`; returns its id (> 0), or 0 when no voice could be had.
  virtual int Play(const std::shared_ptr<const AudioClip>& clip, float volume, float pitch, bool loop,
                   const VoicePlacement& placement) = 0;
  virtual void Stop(int voice) = 0;
  /// Changes a playing voice; unknown or finished voices are ignored.
  virtual void Update(int voice, float volume, float pitch, bool loop) = 0;
  /// Moves a playing voice (or makes it flat again); unknown or finished voices are ignored.
  virtual void Place(int voice, const VoicePlacement& placement) = 0;
  /// Where the voices are heard from.
  virtual void SetListener(const ListenerPose& pose) = 0;
  virtual void SetMasterVolume(float volume) = 0;
  /// Silences (true) or resumes (false) all output, e.g. while the app is in the background.
  virtual void SetSuspended(bool suspended) = 0;
  virtual const char* Name() const = 0;
};

/// Plays nothing; every call succeeds (voice ids are still handed out so callers need not care).
std::unique_ptr<AudioBackend> CreateNullAudioBackend();

}  // namespace engine
