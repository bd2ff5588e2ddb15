#include "engine/audio/al/al_backend.h"

#include <AL/al.h>
#include <AL/alc.h>
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <unordered_map>
#include <vector>

namespace engine {

namespace {

constexpr int kVoices = 24;

// ALSA and OpenAL Soft print several lines of their own while probing a machine that has no sound
// device. We report that case in one line ourselves, so their output is kept off stderr meanwhile.
class QuietStderr {
 public:
  QuietStderr() {
    std::fflush(stderr);
    saved_ = dup(STDERR_FILENO);
    const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
    if (null >= 0) close(null);
  }
  ~QuietStderr() {
    std::fflush(stderr);
    if (saved_ >= 0) {
      dup2(saved_, STDERR_FILENO);
      close(saved_);
    }
  }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_ = -1;
};

class OpenAlBackend final : public AudioBackend {
 public:
  bool Open(std::string& error) {
    {
      QuietStderr quiet;
#if defined(__SANITIZE_ADDRESS__)
      // ALSA keeps its parsed configuration for the life of the process.
      __lsan::ScopedDisabler configLivesForever;
#endif
      device_ = alcOpenDevice(nullptr);
      if (device_) context_ = alcCreateContext(device_, nullptr);
    }
    if (!device_) {
      error = "no OpenAL output device";
      return false;
    }
    if (!context_ || !alcMakeContextCurrent(context_)) {
      error = "cannot create an OpenAL context";
      return false;
    }
    sources_.resize(kVoices);
    alGenSources(kVoices, sources_.data());
    if (alGetError() != AL_NO_ERROR) {
      error = "cannot create OpenAL sources";
      sources_.clear();
      return false;
    }
    // The same rolloff as Hear(): full within the reference distance, silent at the maximum.
    alDistanceModel(AL_LINEAR_DISTANCE_CLAMPED);
    for (ALuint s : sources_) ApplyPlacement(s, VoicePlacement{});
    voiceOf_.assign(kVoices, 0);
    startedAt_.assign(kVoices, 0);
    alListenerf(AL_GAIN, 1.0f);
    return true;
  }

  ~OpenAlBackend() override {
    if (context_) {
      if (!sources_.empty()) {
        for (ALuint s : sources_) alSourceStop(s);
        alDeleteSources(static_cast<ALsizei>(sources_.size()), sources_.data());
      }
      for (auto& [id, b] : buffers_) alDeleteBuffers(1, &b.buffer);
      alcMakeContextCurrent(nullptr);
      alcDestroyContext(context_);
    }
    if (device_) alcCloseDevice(device_);
  }

  int Play(const std::shared_ptr<const AudioClip>& clip, float volume, float pitch, bool loop,
           const VoicePlacement& placement) override {
    if (!clip || clip->Samples().empty()) return 0;
    const ALuint buffer = BufferFor(clip);
    if (!buffer) return 0;
    const int slot = FreeSlot();
    if (slot < 0) return 0;
    const ALuint s = sources_[static_cast<size_t>(slot)];
    alSourceStop(s);
    alSourcei(s, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcef(s, AL_GAIN, volume);
    alSourcef(s, AL_PITCH, pitch);
    alSourcei(s, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    ApplyPlacement(s, placement);  // before it starts, so a far sound never blips at full volume
    alSourcePlay(s);
    const int voice = ++nextVoice_;
    voiceOf_[static_cast<size_t>(slot)] = voice;
    startedAt_[static_cast<size_t>(slot)] = ++clock_;
    return voice;
  }

  void Stop(int voice) override {
    if (const int slot = SlotOf(voice); slot >= 0) {
      alSourceStop(sources_[static_cast<size_t>(slot)]);
      voiceOf_[static_cast<size_t>(slot)] = 0;
    }
  }

  void Update(int voice, float volume, float pitch, bool loop) override {
    if (const int slot = SlotOf(voice); slot >= 0) {
      const ALuint s = sources_[static_cast<size_t>(slot)];
      alSourcef(s, AL_GAIN, volume);
      alSourcef(s, AL_PITCH, pitch);
      alSourcei(s, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    }
  }

  void Place(int voice, const VoicePlacement& placement) override {
    if (const int slot = SlotOf(voice); slot >= 0)
      ApplyPlacement(sources_[static_cast<size_t>(slot)], placement);
  }

  void SetListener(const ListenerPose& pose) override {
    const Vec3 p = ToAl(pose.position), f = ToAl(pose.forward), u = ToAl(pose.up);
    const ALfloat orientation[6] = {f.x, f.y, f.z, u.x, u.y, u.z};
    alListener3f(AL_POSITION, p.x, p.y, p.z);
    alListenerfv(AL_ORIENTATION, orientation);
  }

  void SetMasterVolume(float volume) override {
    master_ = volume;
    if (!suspended_) alListenerf(AL_GAIN, volume);
  }

  void SetSuspended(bool suspended) override {
    suspended_ = suspended;
    alListenerf(AL_GAIN, suspended ? 0.0f : master_);
  }

  const char* Name() const override { return "openal"; }

 private:
  struct Buffer {
    ALuint buffer = 0;
    std::weak_ptr<const AudioClip> clip;
  };

  // OpenAL's axes are right-handed, the engine's left-handed: mirroring z keeps right on the right.
  static Vec3 ToAl(Vec3 v) { return {v.x, v.y, -v.z}; }

  // Clips are mono (AudioClip holds one channel), which OpenAL needs to place a sound.
  static void ApplyPlacement(ALuint s, const VoicePlacement& placement) {
    if (!placement.spatial) {
      alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);  // at the listener: flat
      alSource3f(s, AL_POSITION, 0, 0, 0);
      alSourcef(s, AL_ROLLOFF_FACTOR, 0);
      return;
    }
    float lo = placement.minDistance, hi = placement.maxDistance;
    SaneDistances(lo, hi);
    // OpenAL divides by (max - reference): keep them apart; the step at max is then as sharp as Hear's.
    hi = std::max(hi, lo + 1e-3f);
    const Vec3 p = ToAl(placement.position);
    alSourcei(s, AL_SOURCE_RELATIVE, AL_FALSE);
    alSource3f(s, AL_POSITION, p.x, p.y, p.z);
    alSourcef(s, AL_REFERENCE_DISTANCE, lo);
    alSourcef(s, AL_MAX_DISTANCE, hi);
    alSourcef(s, AL_ROLLOFF_FACTOR, 1);
  }

  ALuint BufferFor(const std::shared_ptr<const AudioClip>& clip) {
    auto it = buffers_.find(clip->Id());
    if (it != buffers_.end()) return it->second.buffer;
    // Clips that no one holds any more give their buffers back, unless a voice still plays them.
    for (auto b = buffers_.begin(); b != buffers_.end();) {
      if (b->second.clip.expired() && !BufferInUse(b->second.buffer)) {
        alDeleteBuffers(1, &b->second.buffer);
        b = buffers_.erase(b);
      } else {
        ++b;
      }
    }
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    alBufferData(buffer, AL_FORMAT_MONO16, clip->Samples().data(),
                 static_cast<ALsizei>(clip->Samples().size() * sizeof(std::int16_t)), clip->SampleRate());
    if (alGetError() != AL_NO_ERROR) {
      alDeleteBuffers(1, &buffer);
      return 0;
    }
    buffers_[clip->Id()] = {buffer, clip};
    return buffer;
  }

  bool BufferInUse(ALuint buffer) const {
    for (ALuint s : sources_) {
      ALint b = 0, state = 0;
      alGetSourcei(s, AL_BUFFER, &b);
      alGetSourcei(s, AL_SOURCE_STATE, &state);
      if (static_cast<ALuint>(b) == buffer && state == AL_PLAYING) return true;
    }
    return false;
  }

  int SlotOf(int voice) const {
    if (voice <= 0) return -1;
    for (size_t i = 0; i < voiceOf_.size(); ++i)
      if (voiceOf_[i] == voice) return static_cast<int>(i);
    return -1;
  }

  int FreeSlot() {
    int oldest = -1;
    for (size_t i = 0; i < sources_.size(); ++i) {
      ALint state = 0;
      alGetSourcei(sources_[i], AL_SOURCE_STATE, &state);
      if (state != AL_PLAYING) return static_cast<int>(i);
      ALint looping = 0;
      alGetSourcei(sources_[i], AL_LOOPING, &looping);
      if (!looping && (oldest < 0 || startedAt_[i] < startedAt_[static_cast<size_t>(oldest)]))
        oldest = static_cast<int>(i);
    }
    return oldest;  // every voice busy: the oldest one-off sound gives way
  }

  ALCdevice* device_ = nullptr;
  ALCcontext* context_ = nullptr;
  std::vector<ALuint> sources_;
  std::vector<int> voiceOf_;
  std::vector<long long> startedAt_;
  std::unordered_map<std::uint64_t, Buffer> buffers_;
  int nextVoice_ = 0;
  long long clock_ = 0;
  float master_ = 1.0f;
  bool suspended_ = false;
};

}  // namespace

std::unique_ptr<AudioBackend> CreateOpenAlBackend(std::string& error) {
  auto backend = std::make_unique<OpenAlBackend>();
  if (!backend->Open(error)) return nullptr;
  return backend;
}

std::unique_ptr<AudioBackend> CreateBestAudioBackend() {
  static bool reported = false;  // one line per run, however often the window re-attaches
  std::string error;
  if (auto al = CreateOpenAlBackend(error)) return al;
  if (!reported) std::fprintf(stderr, "tagfield: %s; sound is off\n", error.c_str());
  reported = true;
  return CreateNullAudioBackend();
}

}  // namespace engine
