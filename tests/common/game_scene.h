#pragma once
// The whole game in a test: an engine with the systems the program gives it, a scratch data
// directory for its record and preferences, the game's scenes registered; then frames, the objects
// shown, their points on screen and taps on them, as a player's finger would.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/input/input_system.h"
#include "engine/platform/headless/scratch_data_dir.h"
#include "engine/platform/persistence.h"
#include "engine/platform/platform_services.h"
#include "engine/platform/text_entry.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "game/base/level_tables.h"
#include "game/base/pref_keys.h"
#include "game/menus/services_object.h"
#include "game/scenes/scenes.h"

namespace tagfield_test {

/// Which of the program's systems the game gets; all of them unless a test says otherwise.
struct GameSceneSetup {
  float frame = 0.02f;  ///< seconds a frame
  bool input = true;
  bool audio = true;
  bool render = true;
  bool platformServices = true;              ///< browser, text entry, adverts
  engine::LocalAdvertSettings adverts = {};  ///< with platformServices
  std::optional<std::uint64_t> seed;         ///< seeds the shared generator before anything is made

  GameSceneSetup& Frame(float seconds) { return frame = seconds, *this; }
  GameSceneSetup& Seed(std::uint64_t value) { return seed = value, *this; }
  GameSceneSetup& Adverts(engine::LocalAdvertSettings settings) {
    return adverts = std::move(settings), *this;
  }
  GameSceneSetup& NoAudio() { return audio = false, *this; }
  GameSceneSetup& NoPlatformServices() { return platformServices = false, *this; }
};

class GameScene {
 public:
  explicit GameScene(const engine::ScratchDataDir& dir, GameSceneSetup setup = {}) : frame_(setup.frame) {
    if (setup.seed) engine::Random::Seed(*setup.seed);
    if (setup.input) input_ = &engine_.AddSystem(std::make_unique<engine::InputSystem>());
    if (setup.audio) engine_.AddSystem(std::make_unique<engine::AudioSystem>());
    if (setup.render) engine_.AddSystem(std::make_unique<engine::RenderSystem>());
    if (setup.platformServices) adverts_ = &engine::AddPlatformServices(engine_, setup.adverts).adverts;
    prefs_ = &engine::AddPersistence(engine_, *dir.GetStorage()).GetPrefs();
    std::string error;
    EXPECT_TRUE(game::RegisterGameScenes(engine_, &error)) << error;
  }

  /// Loads a scene by name and runs its first frame.
  void Load(const char* scene) {
    engine_.Scenes().LoadScene(scene);
    engine_.EndFrameNow();
    Frames(1);
  }
  /// Loads campaign level `level` as the main menu's play button does: the level preference, the
  /// services object, the level's map; then runs its first frame.
  void LoadLevel(int level) {
    prefs_->SetInt(game::kPrefLevelSettingsSeq, level);
    game::EnsureServicesObject(engine_);
    engine_.Scenes().LoadScene(game::MapOfLevel(level));
    engine_.EndFrameNow();
    Frames(1);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine_.Frame(frame_);
  }
  void Seconds(float s) { Frames(static_cast<int>(s / frame_ + 0.5f)); }

  engine::Scene& Active() { return *engine_.Scenes().ActiveScene(); }
  /// The first active object of that name in the active scene (as a touch script's @NAME).
  engine::Object* Shown(const std::string& name) { return ShownIn(Active(), name); }
  /// The same, looked for in the persistent scene first (the services object's panels).
  engine::Object* ShownInAnyScene(const std::string& name) {
    if (engine::Object* o = ShownIn(engine_.Scenes().PersistentScene(), name)) return o;
    return Shown(name);
  }
  bool IsShown(const std::string& name) { return Shown(name) != nullptr; }
  /// The first object of that name in the active scene, shown or not; the test fails without one.
  engine::Object& Get(const std::string& name) {
    engine::Object* o = Active().Find(name);
    EXPECT_NE(o, nullptr) << name;
    return *o;
  }

  /// Where `o` is on screen through `camera` (by default the active scene's "ControlsCamera").
  engine::Vec2 ScreenPointOf(const engine::Object& o, const engine::Camera* camera = nullptr) {
    if (!camera) camera = Active().Find("ControlsCamera")->GetComponent<engine::Camera>();
    const engine::Vec3 p = camera->WorldToScreenPoint(o.GetTransform().Position());
    return {p.x, p.y};
  }
  engine::Vec2 ScreenPointOf(const std::string& name) { return ScreenPointOf(*Shown(name)); }

  /// A finger down at `at` one frame, up the next; then `thenSeconds` of frames.
  void TapAt(engine::Vec2 at, float thenSeconds, int finger = 3) {
    input_->Push({engine::TouchEventKind::Down, finger, at});
    Frames(1);
    input_->Push({engine::TouchEventKind::Up, finger, at});
    Seconds(thenSeconds);
  }
  /// Taps the shown object of that name, then waits out the button's press delay.
  void Tap(const std::string& name, float thenSeconds = 0.6f) {
    engine::Object* o = Shown(name);
    ASSERT_NE(o, nullptr) << name;
    TapAt(ScreenPointOf(*o), thenSeconds);
  }
  /// One finger down at `from`, moved `pixelsY` in `steps` frames, lifted.
  void Drag(engine::Vec2 from, float pixelsY, int steps, int finger = 5) {
    input_->Push({engine::TouchEventKind::Down, finger, from});
    Frames(1);
    engine::Vec2 at = from;
    for (int i = 0; i < steps; ++i) {
      at.y += pixelsY / static_cast<float>(steps);
      input_->Push({engine::TouchEventKind::Move, finger, at});
      Frames(1);
    }
    input_->Push({engine::TouchEventKind::Up, finger, at});
    Frames(1);
  }
  /// Types into the focused text field.
  void Type(const std::string& text) { ASSERT_TRUE(engine::TextEntry::Find(engine_)->Type(text)); }

  engine::Engine& Engine() { return engine_; }
  engine::InputSystem& Input() { return *input_; }
  engine::Prefs& Prefs() { return *prefs_; }
  engine::LocalAdverts& Adverts() { return *adverts_; }
  float Frame() const { return frame_; }

 private:
  static engine::Object* ShownIn(engine::Scene& scene, const std::string& name) {
    for (const auto& o : scene.Objects())
      if (o->Name() == name && o->ActiveInHierarchy() && !o->IsDestroyed()) return o.get();
    return nullptr;
  }

  engine::Engine engine_;
  engine::InputSystem* input_ = nullptr;
  engine::Prefs* prefs_ = nullptr;
  engine::LocalAdverts* adverts_ = nullptr;
  float frame_;
};

}  // namespace tagfield_test

namespace tagfield_test {

/// A test of one level's rules on the game's scenes with no input, sound or drawing: an engine with
/// persistence only. The level is loaded as the play button loads it, under a seed of the test's.
class BareLevelTest : public ::testing::Test {
 protected:
  static constexpr float kDt = 0.02f;
  void SetUp() override {
    ASSERT_TRUE(dir_.Ok());
    engine_ = std::make_unique<engine::Engine>();
    prefs_ = &engine::AddPersistence(*engine_, *dir_.GetStorage()).GetPrefs();
    std::string error;
    ASSERT_TRUE(game::RegisterGameScenes(*engine_, &error)) << error;
  }
  /// Loads level `level`'s map with that level stored; the organizer has set it up on return.
  void LoadLevelScene(int level, std::uint64_t seed) {
    engine::Random::Seed(seed);
    prefs_->SetInt(game::kPrefLevelSettingsSeq, level);
    EXPECT_TRUE(engine_->Scenes().LoadScene(game::MapOfLevel(level)));
    engine_->EndFrameNow();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine_->Frame(kDt);
  }
  void Seconds(float s) { Frames(static_cast<int>(s / kDt + 0.5f)); }

  engine::ScratchDataDir dir_;
  std::unique_ptr<engine::Engine> engine_;
  engine::Prefs* prefs_ = nullptr;
};

}  // namespace tagfield_test
