/*
 * Runs the game-time clock of the registered audio sources and mirrors their settings to an output
 * backend. A playing source's playhead advances in the frame step, which also decides when a clip
 * ends, so timing is the same whichever backend is in use. Sources hold the last values sent, and
 * the frame step passes on only differences. The listener pose comes from a single anchor and must
 * be refreshed before sources are placed, since both their placement and their heard mix depend on
 * it.
 */
#include "engine/audio/audio_system.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace engine {

namespace {

class NullAudioBackend final : public AudioBackend {
 public:
  // Ids start at 1 because a voice id of 0 means "no voice" to the rest of the system.
  int Play(const std::shared_ptr<const AudioClip>&, float, float, bool, const VoicePlacement&) override {
    return ++next_;
  }
  void Stop(int) override {}
  void Update(int, float, float, bool) override {}
  void Place(int, const VoicePlacement&) override {}
  void SetListener(const ListenerPose&) override {}
  void SetMasterVolume(float) override {}
  void SetSuspended(bool) override {}
  const char* Name() const override { return "null"; }

 private:
  int next_ = 0;
};

// Zero, negative and NaN pitches all become 0.01, so a playhead never stalls or runs backwards
// because of its pitch.
float EffectivePitch(float p) { return p > 0.01f ? p : 0.01f; }

}  // namespace

std::unique_ptr<AudioBackend> CreateNullAudioBackend() { return std::make_unique<NullAudioBackend>(); }

AudioSystem::AudioSystem() : backend_(CreateNullAudioBackend()) {}

AudioSystem::~AudioSystem() {
  // Sources and the anchor may outlive the system, so their back-pointers are cleared here. Voices
  // need no Stop, as the backend is destroyed along with this object.
  for (AudioSource* s : sources_)
    if (s) s->system_ = nullptr, s->voice_ = 0;
  sources_.Clear();
  if (anchor_) anchor_->system_ = nullptr;
}

AudioSystem* AudioSystem::Find() {
  Engine* e = Engine::CurrentOrNull();
  return e ? e->FindSystem<AudioSystem>() : nullptr;
}
AudioSystem* AudioSystem::Find(Engine& engine) { return engine.FindSystem<AudioSystem>(); }

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
  // Voices of the old backend end with it; sources keep their game-time playheads.
  for (AudioSource* s : sources_)
    if (s) s->voice_ = 0;
  // A null argument selects the null backend, so backend_ can be used everywhere without a check.
  backend_ = backend ? std::move(backend) : CreateNullAudioBackend();
  backend_->SetMasterVolume(master_);
  backend_->SetListener(pose_);
  // Marks the pose as delivered, so UpdateListener stays quiet until it changes.
  sentPose_ = pose_;
  // Restarted only after the new backend knows the master volume and the listener.
  for (AudioSource* s : sources_)
    if (s && s->playing_ && s->clip) s->voice_ = StartVoice(*s);
}

void AudioSystem::SetMasterVolume(float volume) {
  // NaN would pass through clamp unchanged, so non-finite values are caught first and become full
  // volume.
  master_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 1.0f;
  backend_->SetMasterVolume(master_);
}

void AudioSystem::Register(AudioSource& s) {
  if (s.system_ == this) return;
  s.system_ = this;
  sources_.Add(s);
}

void AudioSystem::Unregister(AudioSource& s) {
  if (s.system_ != this) return;
  // Must come before the source is let go, while its voice id is still known.
  StopVoice(s);
  sources_.Remove(s);
  s.system_ = nullptr;
}

int AudioSystem::StartVoice(AudioSource& s) {
  // Stopping first keeps a source to one voice at most.
  StopVoice(s);
  // These sent values must match what Play receives, because BeginFrame compares against them to
  // decide what to push.
  s.sentVolume_ = std::clamp(s.volume, 0.0f, 1.0f);
  s.sentPitch_ = EffectivePitch(s.pitch);
  s.sentLoop_ = s.loop;
  s.sentPlacement_ = PlacementOf(s);
  s.heard_ = Hear(pose_, s.sentPlacement_);
  s.voice_ = backend_->Play(s.clip, s.sentVolume_, s.sentPitch_, s.loop, s.sentPlacement_);
  return s.voice_;
}

void AudioSystem::StopVoice(AudioSource& s) {
  if (s.voice_) backend_->Stop(s.voice_);
  s.voice_ = 0;
}

void AudioSystem::PlayOneShot(const std::shared_ptr<const AudioClip>& clip, float volume) {
  // The voice id is dropped, so a one-shot cannot be changed or stopped later; the default
  // placement makes it flat.
  if (clip) backend_->Play(clip, std::clamp(volume, 0.0f, 1.0f), 1.0f, false, VoicePlacement{});
}

void AudioSystem::SetListenerAnchor(AudioListenerAnchor* anchor) {
  // The previous anchor is detached, but setting the same anchor again leaves its link alone. Null
  // simply removes the listener.
  if (anchor_ && anchor_ != anchor) anchor_->system_ = nullptr;
  anchor_ = anchor;
  if (anchor_) anchor_->system_ = this;
  UpdateListener();
}

void AudioSystem::ClearListenerAnchor(AudioListenerAnchor& anchor) {
  // An anchor that has already been replaced must not remove its successor.
  if (anchor_ != &anchor) return;
  anchor_->system_ = nullptr;
  anchor_ = nullptr;
  UpdateListener();
}

void AudioSystem::UpdateListener() {
  if (anchor_) {
    const Transform& body = anchor_->GetTransform();
    // Position comes from the anchor itself, while orientation may be borrowed from another object
    // and falls back to the anchor when there is none.
    const Object* facing = anchor_->facing.Get();
    const Transform& turn = facing ? facing->GetTransform() : body;
    pose_ = {body.Position(), turn.Forward(), turn.Up()};
  } else {
    pose_ = {};
  }
  if (pose_ != sentPose_) {
    sentPose_ = pose_;
    backend_->SetListener(pose_);
  }
}

VoicePlacement AudioSystem::PlacementOf(const AudioSource& s) const {
  // Without a listener there is nowhere to hear a position from: spatial sources play flat.
  if (!s.spatial || !anchor_) return {};
  VoicePlacement p{true, s.GetTransform().Position(), s.minDistance, s.maxDistance};
  // Cleaning the distances also keeps comparisons stable: a NaN would never equal the sent
  // placement and would cause a Place call every frame.
  SaneDistances(p.minDistance, p.maxDistance);
  return p;
}

void AudioSystem::BeginFrame(float deltaTime) {
  // Closes the holes left by removed sources, which is why the loop below needs no null check.
  sources_.Compact();
  UpdateListener();
  for (AudioSource* s : sources_) {
    if (!s->playing_) continue;
    const float length = s->clip ? s->clip->Length() : 0.0f;
    // At pitch 1.5 a 0.02 s frame moves the playhead 0.03 s through the clip.
    s->playhead_ += deltaTime * EffectivePitch(s->pitch);
    // A missing or empty clip ends here, which also keeps a zero length away from fmod.
    if (length <= 0) {
      s->playing_ = false;
    } else if (s->playhead_ >= length) {
      if (s->loop) {
        // Keeps the overshoot: with a 2 s clip, 2.03 wraps to 0.03, and a step spanning several
        // loops still lands inside the clip.
        s->playhead_ = std::fmod(s->playhead_, length);
      } else {
        s->playing_ = false;
        s->playhead_ = 0;
        StopVoice(*s);
        continue;
      }
    }
    const float v = std::clamp(s->volume, 0.0f, 1.0f), p = EffectivePitch(s->pitch);
    if (s->voice_ && (v != s->sentVolume_ || p != s->sentPitch_ || s->loop != s->sentLoop_)) {
      s->sentVolume_ = v;
      s->sentPitch_ = p;
      s->sentLoop_ = s->loop;
      backend_->Update(s->voice_, v, p, s->loop);
    }
    const VoicePlacement placement = PlacementOf(*s);
    // Recomputed even when the placement is unchanged, because the listener may have moved.
    s->heard_ = Hear(pose_, placement);
    if (s->voice_ && !(placement == s->sentPlacement_)) {
      s->sentPlacement_ = placement;
      backend_->Place(s->voice_, placement);
    }
  }
}

float AudioListener::Volume() {
  const AudioSystem* s = AudioSystem::Find();
  return s ? s->MasterVolume() : 1.0f;
}
void AudioListener::SetVolume(float volume) {
  if (AudioSystem* s = AudioSystem::Find()) s->SetMasterVolume(volume);
}

}  // namespace engine
