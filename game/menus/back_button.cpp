#include "game/menus/back_button.h"

#include <limits>
#include <string>
#include <string_view>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/input/input_system.h"
#include "engine/input/named_target.h"
#include "game/base/organizer_calls.h"
#include "game/menus/main_menu.h"

namespace game {

namespace {

constexpr int kBackFinger = 29;  // the synthesised press; real fingers count up from 0

bool Live(const engine::Object& o) { return o.ActiveInHierarchy() && !o.IsDestroyed(); }

engine::Object* FindLive(engine::Scene& scene, std::string_view name) {
  for (const auto& o : scene.Objects())
    if (o->Name() == name && Live(*o)) return o.get();
  return nullptr;
}

}  // namespace

void BackButton::Update() {
  engine::InputSystem* input = engine::InputSystem::Find(GetScene().GetEngine());
  if (!input) return;
  if (liftFinger_ >= 0) {
    input->Push({engine::TouchEventKind::Up, liftFinger_, liftAt_});
    liftFinger_ = -1;
  }
  if (input->GetKeyDown(engine::Key::Escape)) Back();
}

void BackButton::Tap(const engine::Object& button) {
  engine::Engine& engine = GetScene().GetEngine();
  engine::InputSystem* input = engine::InputSystem::Find(engine);
  engine::Vec3 screen;
  std::string why;
  if (!input || liftFinger_ >= 0 || !engine::ObjectTargetPoint(engine, button, screen, why)) return;
  liftAt_ = {screen.x, screen.y};
  input->Push({engine::TouchEventKind::Down, kBackFinger, liftAt_});
  liftFinger_ = kBackFinger;
}

void BackButton::Back() {
  engine::Engine& engine = GetScene().GetEngine();
  engine::Scene* scene = engine.Scenes().ActiveScene();
  if (!scene) return;
  // The panel on top: of the close buttons showing, the one nearest the camera.
  const engine::Object* top = nullptr;
  float nearest = std::numeric_limits<float>::infinity();
  for (const auto& o : scene->Objects()) {
    if (!Live(*o)) continue;
    bool closes = false;
    for (const char* name : kCloseButtonNames) closes = closes || o->Name() == name;
    engine::Vec3 screen;
    std::string why;
    if (closes && engine::ObjectTargetPoint(engine, *o, screen, why) && screen.z < nearest) {
      nearest = screen.z;
      top = o.get();
    }
  }
  if (top) {
    Tap(*top);
    return;
  }
  if (const OrganizerCalls* org = OrganizerCalls::Live.Get(); org && &org->GetScene() == scene) {
    // A running match pauses as its pause button would; before the start or after the end, back
    // leaves the level as the home button does.
    const char* phase = org->MatchPhase();
    engine::Object* pause = FindLive(*scene, "PauseButton");
    if (phase && std::string_view(phase) == "running" && pause)
      Tap(*pause);
    else
      engine.Scenes().LoadScene("MainMenu");
    return;
  }
  if (const MainMenu* menu = MainMenu::MainMenuScript.Get(); menu && &menu->GetScene() == scene) {
    // Nothing open on the main menu: ask before quitting (the question's NO is a close button).
    for (const auto& o : scene->Objects())
      if (o->Name() == "QuitMenu" && !o->IsDestroyed()) o->SetActive(true);
    return;
  }
  engine.Scenes().LoadScene("MainMenu");
}

}  // namespace game
