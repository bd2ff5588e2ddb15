// Audio sources in game time (null backend), the listener's volume, the synthesised clips, and the
// fallback when no output device exists.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/al/al_backend.h"
#include "engine/audio/audio_listener_anchor.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/sound_synth.h"
#include "engine/core/engine.h"
#include "tests/common/test_platform.h"

namespace {

// Records what reaches the backend.
class RecordingBackend : public engine::AudioBackend {
 public:
  // Borrowed from the fixture, not owned. Each logging override dereferences it without a check,
  // so it must be set before the backend is handed to the audio system, and the vector must live
  // at least as long as the engine.
  std::vector<std::string>* log;
  // Voice numbers count the Play calls on this backend from 1, one-shots included. The "2" in an
  // expected "stop 2" or "place 2" therefore means the second sound started in that test.
  int Play(const std::shared_ptr<const engine::AudioClip>& clip, float v, float p, bool loop,
           const engine::VoicePlacement& at) override {
    log->push_back("play " + clip->Name() + " v" + Num(v) + " p" + Num(p) + (loop ? " loop" : "") +
                   (at.spatial ? " at " + Pos(at.position) : ""));
    return ++next_;
  }
  // A voice that turns from spatial to flat is logged as "flat" instead of with a position, so the
  // tests can tell the two kinds of placement apart.
  void Place(int voice, const engine::VoicePlacement& at) override {
    log->push_back("place " + std::to_string(voice) + (at.spatial ? " at " + Pos(at.position) : " flat"));
  }
  void SetListener(const engine::ListenerPose& pose) override {
    log->push_back("listener " + Pos(pose.position));
  }
  void Stop(int voice) override { log->push_back("stop " + std::to_string(voice)); }
  void Update(int voice, float v, float p, bool loop) override {
    log->push_back("update " + std::to_string(voice) + " v" + Num(v) + " p" + Num(p) + (loop ? " loop" : ""));
  }
  void SetMasterVolume(float v) override { log->push_back("master " + Num(v)); }
  void SetSuspended(bool s) override { log->push_back(s ? "suspend" : "resume"); }
  const char* Name() const override { return "recording"; }

 private:
  // Volumes and pitches are logged in whole hundredths. Rounding rather than truncating hides
  // float error: 1.4f is stored slightly below 1.4 but still logs as 140.
  static std::string Num(float f) { return std::to_string(static_cast<int>(std::lround(f * 100))); }
  // Positions are rounded to whole units, so test positions need whole coordinates to show up
  // exactly in the log.
  static std::string Pos(engine::Vec3 v) {
    return std::to_string(std::lround(v.x)) + "," + std::to_string(std::lround(v.y)) + "," +
           std::to_string(std::lround(v.z));
  }
  int next_ = 0;
};

// A clip of exactly `seconds` of silence at 1000 Hz.
std::shared_ptr<const engine::AudioClip> Clip(const char* name, float seconds) {
  // The cast truncates, so a length should be a whole number of milliseconds: 1.0f gives 1000
  // samples, one second at 1000 Hz.
  return engine::AudioClip::Create(name, std::vector<std::int16_t>(static_cast<size_t>(seconds * 1000), 0),
                                   1000);
}

class AudioTest : public ::testing::Test {
 protected:
  // The log pointer is set before the backend's ownership moves to the system. Clearing the log
  // afterwards drops whatever installing the backend wrote, so the tests compare only what they
  // cause themselves.
  AudioTest() {
    audio_ = &engine_.AddSystem(std::make_unique<engine::AudioSystem>());
    auto backend = std::make_unique<RecordingBackend>();
    backend->log = &log_;
    audio_->SetBackend(std::move(backend));
    log_.clear();
  }
  engine::AudioSource& Source(std::shared_ptr<const engine::AudioClip> clip) {
    return object_.AddComponent<engine::AudioSource>(std::move(clip));
  }
  // Steps game time in frames of 0.05 s. The frame count is rounded because the float quotient can
  // land just under a whole number: 1.1 s must give 22 frames, not 21.
  void Run(float seconds) {
    for (int i = 0; i < static_cast<int>(std::lround(seconds / 0.05f)); ++i) engine_.Frame(0.05f);
  }

  std::vector<std::string> log_;  // outlives the engine: its teardown still stops voices
  engine::Engine engine_;
  // Members are initialised in declaration order, so the engine must stay above the scene and the
  // scene above the object. The constructor body, which adds the audio system, runs after all
  // three exist.
  engine::Scene& scene_ = engine_.CreateLooseScene("a");
  engine::Object& object_ = scene_.CreateObject("speaker");
  engine::AudioSystem* audio_;
};

// Playing time is clip length divided by pitch. The one-second clip lasts 0.5 s at pitch 2, so it
// is over at 0.6 s; at pitch 0.5 it lasts 2 s, so it still plays at 1.8 s.
TEST_F(AudioTest, PlayingLastsTheClipLengthOverThePitch) {
  struct Case {
    const char* name;
    float pitch;
    bool loop;
    float after;
    bool playing;
  };
  const Case cases[] = {
      {"normal, halfway", 1.0f, false, 0.5f, true},
      {"normal, past the end", 1.0f, false, 1.1f, false},
      {"double speed ends early", 2.0f, false, 0.6f, false},
      {"half speed lasts twice", 0.5f, false, 1.8f, true},
      {"loop never ends", 1.0f, true, 5.0f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto& s = Source(Clip("one second", 1.0f));
    s.pitch = c.pitch;
    s.loop = c.loop;
    s.Play();
    EXPECT_TRUE(s.IsPlaying());
    Run(c.after);
    EXPECT_EQ(s.IsPlaying(), c.playing);
    engine::Destroy(s);
    // A frame of zero length lets the engine finish the removal without moving game time, before
    // the next case adds its own source to the same object.
    engine_.Frame(0);
  }
}

TEST_F(AudioTest, StopDisableAndChangesReachTheBackend) {
  auto& s = Source(Clip("tick", 1.0f));
  s.Play();
  s.volume = 0.5f;
  s.pitch = 1.4f;  // footsteps while boosted
  engine_.Frame(0.05f);
  s.Stop();
  EXPECT_FALSE(s.IsPlaying());
  s.Play();
  object_.SetActive(false);  // deactivating stops it
  EXPECT_FALSE(s.IsPlaying());
  s.Play();  // an inactive source does not start
  EXPECT_FALSE(s.IsPlaying());
  // The two property changes arrive as a single update, sent by the frame and not by the
  // assignments. The second Play gets a new voice that starts with the changed values, and the
  // Play on the inactive object leaves no entry.
  EXPECT_EQ(log_, (std::vector<std::string>{"play tick v100 p100", "update 1 v50 p140", "stop 1",
                                            "play tick v50 p140", "stop 2"}));
  auto& empty = scene_.CreateObject("no clip").AddComponent<engine::AudioSource>();
  empty.Play();
  EXPECT_FALSE(empty.IsPlaying());
}

TEST_F(AudioTest, PlayOnAwakeAndOneShots) {
  engine::Object& o = scene_.CreateObject("alarm");
  // The object is inactive while the source is added and set up, so playOnAwake and loop already
  // have their values when activation starts the sound.
  o.SetActive(false);
  auto& s = o.AddComponent<engine::AudioSource>(Clip("alarm", 1.0f));
  s.playOnAwake = true;
  s.loop = true;
  EXPECT_FALSE(s.IsPlaying());
  o.SetActive(true);
  EXPECT_TRUE(s.IsPlaying());
  // The one-shot gets its own voice beside the looping one: it does not take over the loop flag,
  // and its scale of 0.5 on a source volume of 1 is logged as v50.
  s.PlayOneShot(Clip("click", 0.1f), 0.5f);
  EXPECT_EQ(log_, (std::vector<std::string>{"play alarm v100 p100 loop", "play click v50 p100"}));
}

TEST_F(AudioTest, ListenerVolumeIsClampedAndReachesTheBackend) {
  engine::AudioListener::SetVolume(0.25f);
  EXPECT_FLOAT_EQ(engine::AudioListener::Volume(), 0.25f);
  engine::AudioListener::SetVolume(3.0f);
  EXPECT_FLOAT_EQ(engine::AudioListener::Volume(), 1.0f);
  engine::AudioListener::SetVolume(-1.0f);
  EXPECT_FLOAT_EQ(engine::AudioListener::Volume(), 0.0f);
  // NaN fails every ordered comparison, so a plain range check could let it through. It must end
  // as full volume, and as the last step it also leaves the static volume at 1.
  engine::AudioListener::SetVolume(std::nanf(""));
  EXPECT_FLOAT_EQ(engine::AudioListener::Volume(), 1.0f);
  EXPECT_EQ(log_, (std::vector<std::string>{"master 25", "master 100", "master 0", "master 100"}));
}

TEST(AudioSpatial, GainFallsLinearlyFromMinToMaxDistance) {
  struct Case {
    const char* name;
    bool spatial;
    float minDistance, maxDistance, distance;
    float gain;
  };
  const Case cases[] = {
      {"at the listener", true, 2, 12, 0, 1},
      {"inside min distance", true, 2, 12, 1.5f, 1},
      {"at min distance", true, 2, 12, 2, 1},
      {"a quarter of the way", true, 2, 12, 4.5f, 0.75f},
      {"halfway", true, 2, 12, 7, 0.5f},
      {"at max distance", true, 2, 12, 12, 0},
      {"beyond max distance", true, 2, 12, 50, 0},
      {"max below min is a sharp edge, inside", true, 5, 1, 4.9f, 1},
      {"max below min is a sharp edge, outside", true, 5, 1, 5.1f, 0},
      {"negative min counts as zero", true, -3, 10, 5, 0.5f},
      {"flat ignores distance", false, 2, 12, 50, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const engine::VoicePlacement at{c.spatial, {0, 0, c.distance}, c.minDistance, c.maxDistance};
    EXPECT_NEAR(engine::Hear(engine::ListenerPose{}, at).gain, c.gain, 1e-5f);
  }
}

// Pan is the share of the source's direction that lies along the listener's right, from -1 on the
// left to 1 on the right. For (3, 0, 3) that is 3 / sqrt(18), about 0.7071.
TEST(AudioSpatial, PanFollowsTheListenersFacing) {
  struct Case {
    const char* name;
    engine::Vec3 forward, source;
    float pan;
  };
  const Case cases[] = {
      {"ahead is centred", engine::kForward, {0, 0, 5}, 0},
      {"on the right", engine::kForward, {5, 0, 0}, 1},
      {"on the left", engine::kForward, {-5, 0, 0}, -1},
      {"turned round, right becomes left", -engine::kForward, {5, 0, 0}, -1},
      {"diagonal", engine::kForward, {3, 0, 3}, 0.70711f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const engine::ListenerPose ears{{0, 0, 0}, c.forward, engine::kUp};
    EXPECT_NEAR(engine::Hear(ears, {true, c.source, 1, 100}).pan, c.pan, 1e-4f);
  }
}

// At x = 7 the gain is (12 - 7) / 10 = 0.5. At z = 20 the source is past its max distance; moving
// the listener to z = 19 leaves a distance of 1, inside min, so the gain is 1. Moving the source
// sends only a place line, and moving the listener only a listener line.
TEST_F(AudioTest, SpatialSourceIsHeardFromItsMovingObject) {
  engine::Object& ears = scene_.CreateObject("player");
  ears.AddComponent<engine::AudioListenerAnchor>();
  auto& hum = Source(Clip("hum", 1.0f));
  hum.spatial = true;
  hum.loop = true;
  hum.minDistance = 2;
  hum.maxDistance = 12;
  object_.GetTransform().SetPosition({7, 0, 0});
  hum.Play();
  EXPECT_NEAR(hum.Heard().gain, 0.5f, 1e-5f);
  EXPECT_NEAR(hum.Heard().pan, 1, 1e-5f);
  object_.GetTransform().SetPosition({0, 0, 20});  // it moves out of earshot
  engine_.Frame(0.05f);
  EXPECT_EQ(hum.Heard().gain, 0);
  ears.GetTransform().SetPosition({0, 0, 19});  // and the listener follows it
  engine_.Frame(0.05f);
  EXPECT_EQ(hum.Heard().gain, 1);
  engine_.Frame(0.05f);  // nothing moved: nothing sent
  EXPECT_EQ(log_, (std::vector<std::string>{"play hum v100 p100 loop at 7,0,0", "place 1 at 0,0,20",
                                            "listener 0,0,19"}));
}

// A spatial source starts flat while no anchor exists, so its play line has no position. The
// enabled anchor makes the next frame place voice 2, and disabling it makes it flat again. The
// flat click is voice 1 and is never placed, although it is 50 units away with a max distance of
// 5.
TEST_F(AudioTest, FlatSourcesAndSourcesWithoutAListenerAreUnchanged) {
  object_.GetTransform().SetPosition({0, 0, 50});
  auto& click = Source(Clip("click", 1.0f));
  click.maxDistance = 5;  // ignored: not spatial
  auto& alarm = Source(Clip("alarm", 1.0f));
  alarm.spatial = true;  // but nobody is listening from anywhere
  click.Play();
  alarm.Play();
  engine_.Frame(0.05f);
  for (const engine::AudioSource* s : {&click, &alarm}) {
    EXPECT_EQ(s->Heard().gain, 1);
    EXPECT_EQ(s->Heard().pan, 0);
  }
  engine::Object& ears = scene_.CreateObject("player");
  auto& anchor = ears.AddComponent<engine::AudioListenerAnchor>();
  engine_.Frame(0.05f);
  EXPECT_EQ(click.Heard().gain, 1);
  EXPECT_EQ(alarm.Heard().gain, 0);
  anchor.SetEnabled(false);  // the listener goes: back to flat
  engine_.Frame(0.05f);
  EXPECT_EQ(alarm.Heard().gain, 1);
  EXPECT_EQ(log_, (std::vector<std::string>{"play click v100 p100", "play alarm v100 p100",
                                            "place 2 at 0,0,50", "place 2 flat"}));
}

TEST(AudioSynth, MixPlacesTonesAtTheirDelaysAndNeverWraps) {
  using engine::synth::Tone;
  using engine::synth::Wave;
  struct Case {
    const char* name;
    std::shared_ptr<const engine::AudioClip> clip;
    float seconds;
  };
  Tone late{Wave::Sine, 440, 440, 0.2f};
  late.delay = 0.3f;
  Tone loud{Wave::Square, 220, 220, 0.1f, 0.001f, 0.01f, 0, 1.0f};
  const Case cases[] = {
      {"one", engine::synth::Mix("one", {{Wave::Triangle, 660, 990, 0.14f}}), 0.14f},
      {"late", engine::synth::Mix("late", {{Wave::Noise, 0, 0, 0.1f}, late}), 0.5f},  // the delay counts
      {"loud", engine::synth::Mix("loud", {loud, loud, loud}), 0.1f},                 // soft-clipped sum
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.clip->Name(), c.name);
    EXPECT_NEAR(c.clip->Length(), c.seconds, 0.002);
    int peak = 0;
    // Widening to int before taking the absolute value makes -32768 count as 32768, which the
    // upper bound below rejects.
    for (std::int16_t s : c.clip->Samples()) peak = std::max(peak, std::abs(static_cast<int>(s)));
    EXPECT_GT(peak, 8000);   // audible
    EXPECT_LE(peak, 32767);  // never wraps
  }
  // Noise must not depend on state carried over from an earlier Mix, or two equal recipes would
  // give different samples.
  const auto a = engine::synth::Mix("n", {{Wave::Noise, 0, 0, 0.1f}});
  const auto b = engine::synth::Mix("n", {{Wave::Noise, 0, 0, 0.1f}});
  EXPECT_EQ(a->Samples(), b->Samples());  // deterministic
}

TEST(AudioBackend, NoDeviceFallsBackToNullWithOneLine) {
  TAGFIELD_SKIP_WITHOUT_STDERR_CAPTURE();
  testing::internal::CaptureStderr();
  auto backend = engine::CreateBestAudioBackend();
  // Reading the captured text also ends the capture, so it comes before the assertion and the
  // skip, both of which can leave the test early.
  const std::string err = testing::internal::GetCapturedStderr();
  ASSERT_NE(backend, nullptr);
  if (std::string(backend->Name()) == "openal") GTEST_SKIP() << "this machine has a sound device";
  EXPECT_EQ(std::string(backend->Name()), "null");
  EXPECT_EQ(err, "tagfield: no OpenAL output device; sound is off\n");
  // The null backend still returns a positive voice number, so callers can treat it like a real
  // one.
  EXPECT_GT(backend->Play(engine::synth::Mix("tick", {{}}), 1, 1, false, {}), 0);  // and it just works
}

}  // namespace
