#pragma once
// A small field for the player's tests: the real player template and HUD, a data store with the
// first-run record, the cameras, a floor, and helpers to touch the screen one event per frame.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/input/input_system.h"
#include "engine/physics/colliders.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/headless/scratch_data_dir.h"
#include "engine/platform/persistence.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "game/base/variable_holder.h"
#include "game/camera/main_cam_script.h"
#include "game/panels/player_hud.h"
#include "game/player/player_script.h"
#include "game/progress/save_load_data.h"
#include "game/templates/templates.h"

namespace test {

inline constexpr float kFrame = 0.02f;  // one physics step per frame

/// A controller with the seven triggers, each leading from any state to a state of its own name.
inline std::shared_ptr<const engine::AnimatorController> SevenTriggerController() {
  auto c = engine::AnimatorController::Make();
  for (const char* name :
       {"Idle", "Run", "TiredIdle", "TiredRun", "HitIdle", "HitRun", "Caught", "Win", "Loose"})
    c->AddState(name, nullptr);
  const char* triggers[][2] = {{"GoToIdle", "Idle"},           {"GoToRun", "Run"},
                               {"GoToTiredIdle", "TiredIdle"}, {"GoToTiredRun", "TiredRun"},
                               {"GoToHitIdle", "HitIdle"},     {"GoToHitRun", "HitRun"},
                               {"GoToCaught", "Caught"}};
  for (auto& t : triggers) c->AddAnyStateTransition(t[0], c->FindState(t[1]), 0.0f, true);
  return c;
}

class PlayerField : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.Ok());
    MakeEngine();
    BuildField();
  }

  void MakeEngine() {
    engine_.reset();  // first: an engine made while another lives hands "current" back to it on exit
    engine_ = std::make_unique<engine::Engine>();
    input_ = &engine_->AddSystem(std::make_unique<engine::InputSystem>());
    engine_->AddSystem(std::make_unique<engine::AudioSystem>());
    engine_->AddSystem(std::make_unique<engine::RenderSystem>());
    prefs_ = &engine::AddPersistence(*engine_, *dir_.GetStorage()).GetPrefs();
    engine::PhysicsSystem::Install(*engine_);
  }

  void BuildField(engine::Vec3 playerAt = {0, 0, 0}) {
    scene_ = &engine_->CreateLooseScene("Field");
    scene_->Instantiate([&](engine::Scene& s) {
      store_ = &s.CreateObject("Services").AddComponent<game::SaveLoadData>();
      engine::Object& floor = s.CreateObject("Floor");
      floor.SetLayer(engine::kLayerLevel);
      floor.GetTransform().SetPosition({0, -0.5f, 0});
      floor.AddComponent<engine::BoxCollider>().SetSize({200, 1, 200});

      engine::Object& mainObj = s.CreateObject("MainCamera");
      mainObj.GetTransform().SetPosition({0, 23, 10});
      mainObj.GetTransform().LookAt({0, 0, 0});
      mainObj.AddComponent<engine::Camera>().cullingMask = ~engine::LayerBit(game::kLayerControls);
      mainCam_ = &mainObj.AddComponent<game::MainCamScript>();
      mainCam_->ThisTransform = mainObj;

      engine::Object& hud = s.CreateObject("HUD");
      hud.SetLayer(game::kLayerControls);
      hud.GetTransform().SetPosition({0, -500, 0});
      engine::Object& camObj = s.CreateObject("ControlsCamera");
      camObj.GetTransform().SetPosition({0, -500, -10});
      controls_ = &camObj.AddComponent<engine::Camera>();
      controls_->SetOrthographic(5.0f);
      controls_->cullingMask = engine::LayerBit(game::kLayerControls);
      holder_ = &hud.AddComponent<game::VariableHolder>();
      holder_->MainCam = mainObj;
      holder_->ControlsCam = *controls_;
      game::BuildPlayerHud(s, hud, *holder_);
      selectPanel_ = &game::BuildSelectControlsPanel(s, hud, *holder_);
    });
    SpawnPlayer(playerAt);
  }

  void SpawnPlayer(engine::Vec3 at) {
    const game::TemplateContext context{mainCam_->GetObject(), nullptr, nullptr};
    const game::PlayerParts parts =
        scene_->Instantiate([&](engine::Scene& s) { return game::PlayerRunnerTemplate(s, at, context); });
    engine::Object& p = *parts.root;
    player_ = parts.script.Get();
    if (!player_->PlayerAnimator) {
      auto& anim = p.AddComponent<engine::Animator>();
      anim.SetController(SevenTriggerController());
      player_->PlayerAnimator = anim;
    }
    mainCam_->Target = p;
    Frames(1);  // first frames: the player takes its references
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine_->Frame(kFrame);
  }
  void Seconds(float s) { Frames(static_cast<int>(s / kFrame + 0.5f)); }

  /// Screen point of an object of the HUD.
  engine::Vec2 ScreenOf(const engine::Object& o) const {
    const engine::Vec3 p = controls_->WorldToScreenPoint(o.GetTransform().Position());
    return {p.x, p.y};
  }
  engine::Object& Hud(const char* name) const { return *scene_->Find(name); }

  /// One touch event, then one frame (so every event is seen in its own frame).
  void Touch(engine::TouchEventKind kind, int finger, engine::Vec2 at) {
    input_->Push({kind, finger, at});
    Frames(1);
  }
  void Down(int finger, engine::Vec2 at) { Touch(engine::TouchEventKind::Down, finger, at); }
  void Move(int finger, engine::Vec2 at) { Touch(engine::TouchEventKind::Move, finger, at); }
  void Up(int finger, engine::Vec2 at) { Touch(engine::TouchEventKind::Up, finger, at); }
  void Tap(engine::Vec2 at, int finger = 5) {
    Down(finger, at);
    Up(finger, at);
  }

  /// Starts the match for the player as the organizer does.
  void Start() {
    player_->StartTheGame();
    Frames(1);
  }

  game::PlayerDetails& Record() { return store_->DataToFromDisk; }
  /// Where the body is in the simulation (what is drawn trails it by up to a step).
  engine::Vec3 PlayerPos() const { return player_->PlayerRB->Position(); }

  static constexpr engine::Vec2 kPadPoint{640, 360};  // the middle of the screen steers

  engine::ScratchDataDir dir_;
  std::unique_ptr<engine::Engine> engine_;
  engine::InputSystem* input_ = nullptr;
  engine::Prefs* prefs_ = nullptr;
  engine::Scene* scene_ = nullptr;
  game::SaveLoadData* store_ = nullptr;
  game::MainCamScript* mainCam_ = nullptr;
  engine::Camera* controls_ = nullptr;
  game::VariableHolder* holder_ = nullptr;
  engine::Object* selectPanel_ = nullptr;
  game::PlayerScript* player_ = nullptr;
};

}  // namespace test
