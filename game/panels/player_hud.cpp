#include "game/panels/player_hud.h"

#include <memory>

#include "engine/anim/clip_player.h"
#include "engine/audio/audio_source.h"
#include "engine/core/scene.h"
#include "engine/physics/colliders.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/render/text_mesh.h"
#include "game/base/variable_holder.h"
#include "game/looks/button_press.h"
#include "game/looks/game_sounds.h"
#include "game/match/start_menu.h"
#include "game/menus/select_controls.h"
#include "game/panels/menu_parts.h"
#include "game/player/steering.h"
#include "game/templates/templates.h"

namespace game {

namespace {

using engine::Object;
using engine::Scene;
using engine::Vec3;
using MaterialPtr = std::shared_ptr<engine::Material>;

// Local x/y in HUD units (the controls camera shows ±5 vertically); z > 0 is farther from the camera.
constexpr float kButtonSize = 1.5f;
constexpr float kPadDepth = 1.0f;  // behind the buttons, so a press on a button never steers

// The buttons' and plates' faces: rounded like the menus' (menu_parts::Plate).
MaterialPtr Rounded(engine::Vec4 colour) {
  MaterialPtr m = engine::Material::Unlit(colour);
  m->surface = engine::Surface::Panel;
  m->cornerRadius = menu_parts::kCornerRadius;
  return m;
}

struct HudLooks {
  MaterialPtr boost = Rounded({0.2f, 0.55f, 1.0f, 0.9f});
  MaterialPtr refresher = Rounded({0.25f, 0.85f, 0.35f, 0.9f});
  MaterialPtr release = Rounded({0.95f, 0.6f, 0.15f, 0.9f});
  MaterialPtr choice = Rounded({0.2f, 0.25f, 0.35f, 0.92f});
  MaterialPtr chosen = engine::Material::Unlit({1.0f, 0.85f, 0.3f, 1.0f});
  MaterialPtr backdrop = Rounded({0.05f, 0.07f, 0.1f, 0.7f});
  MaterialPtr stickBase = engine::Material::Unlit({1.0f, 1.0f, 1.0f, 0.25f});
  MaterialPtr stickThumb = engine::Material::Unlit({1.0f, 1.0f, 1.0f, 0.7f});
};

const HudLooks& Looks() {
  static const HudLooks looks;
  return looks;
}

Object& Hud(Scene& scene, Object& parent, const char* name, Vec3 local, bool active = true) {
  Object& o = scene.CreateObject(name, &parent);
  o.SetLayer(kLayerControls);
  o.GetTransform().SetLocalPosition(local);
  o.SetActive(active);
  return o;
}

engine::TextMesh& Text(Scene& scene, Object& parent, const char* name, const char* text, Vec3 local,
                       float size = 0.4f) {
  return Hud(scene, parent, name, local).AddComponent<engine::TextMesh>(text, size);
}

// A flat disc facing the controls camera (which looks along +z).
void Disc(Object& o, float diameter, const MaterialPtr& material) {
  o.GetTransform().SetLocalScale({diameter, 0.01f, diameter});
  o.GetTransform().SetLocalEulerAngles({-90, 0, 0});
  o.AddComponent<engine::MeshRenderer>(engine::Meshes::Cylinder(), material);
}

struct Button {
  Object* object;
  engine::BoxCollider* collider;
  engine::ClipPlayer* anim;
};

// A square button named after its collider field; the face is a child so the press clip can
// squash it without moving the collider.
// `labelY` leaves room under the label for a count.
Button MakeButton(Scene& scene, Object& parent, const char* name, Vec3 local, const MaterialPtr& look,
                  const char* label, bool active = true, engine::Vec2 size = {kButtonSize, kButtonSize},
                  float labelY = 0.25f) {
  Object& o = Hud(scene, parent, name, local, active);
  auto& box = o.AddComponent<engine::BoxCollider>();
  box.SetSize({size.x, size.y, 0.2f});
  Object& face = Hud(scene, o, "Face", {0, 0, 0.05f});
  face.GetTransform().SetLocalScale({size.x, size.y, 0.05f});
  face.AddComponent<engine::MeshRenderer>(engine::Meshes::Box(), look);
  Text(scene, o, "Label", label, {0, labelY, -0.1f}, 0.32f).SetBold(true);
  auto& anim = AddButtonPress(o);
  return {&o, &box, &anim};
}

}  // namespace

void BuildPlayerHud(Scene& scene, Object& hud, VariableHolder& holder) {
  const HudLooks& looks = Looks();

  auto& sound = hud.AddComponent<engine::AudioSource>(sounds::ButtonClick());
  holder.ButtonSound = sound;

  // Steering begins anywhere on the screen that holds no button.
  Object& pad = Hud(scene, hud, "PlayerMoveRot", {0, 0, kPadDepth});
  pad.AddComponent<engine::BoxCollider>().SetSize({60.0f, 12.0f, 0.1f});
  holder.PlayerMoveRotColl = pad.GetComponent<engine::BoxCollider>();

  // One boost button on each side, for either thumb.
  Object& boost = Hud(scene, hud, "BoostButtons", {0, 0, 0}, false);
  holder.BoostButtons = boost;
  const Button left = MakeButton(scene, boost, "LeftBoostButt", {-7.0f, -3.4f, 0}, looks.boost, "BOOST");
  holder.LeftBoostButtColl = left.collider;
  holder.LeftBoostButtAnim = left.anim;
  holder.TotalBoostersLeftText = Text(scene, *left.object, "LeftBoostersText", "0", {0, -0.3f, -0.1f}, 0.45f);
  const Button right = MakeButton(scene, boost, "RightBoostButt", {7.0f, -3.4f, 0}, looks.boost, "BOOST");
  holder.RightBoostButtColl = right.collider;
  holder.RightBoostButtAnim = right.anim;
  holder.TotalBoostersRightText =
      Text(scene, *right.object, "RightBoostersText", "0", {0, -0.3f, -0.1f}, 0.45f);

  const Button refresher =
      MakeButton(scene, hud, "InstRefresherButt", {7.0f, -1.5f, 0}, looks.refresher, "REFRESH", false);
  holder.InstRefresherButt = *refresher.object;
  holder.InstRefresherButtColl = refresher.collider;
  holder.InstRefresherButtAnim = refresher.anim;
  Text(scene, *refresher.object, "Price", "1000", {0, -0.3f, -0.1f}, 0.32f);

  const Button release =
      MakeButton(scene, hud, "InstReleaseButt", {-7.0f, -1.5f, 0}, looks.release, "RELEASE", false);
  holder.InstReleaseButt = *release.object;
  holder.InstReleaseButtColl = release.collider;
  holder.InstReleaseButtAnim = release.anim;

  Object& hint = Hud(scene, hud, "TouchToStartInfo", {0, -2.6f, 0}, false);
  hint.AddComponent<engine::TextMesh>("Touch and drag to run", 0.5f);
  holder.TouchToStartInfo = hint;

  // The joystick sits in front of everything else, at its own depth from the camera.
  const float stickZ = kJoystickDepth - 10.0f;
  Object& stick = Hud(scene, hud, "Joystick", {-4, -2, stickZ});
  Disc(Hud(scene, stick, "Base", {0, 0, 0}), 2.0f, looks.stickBase);
  holder.JoystickMainObjGO = stick;
  holder.JoystickMainObjT = stick;
  Object& thumb = Hud(scene, stick, "JoystickThumb", {0, 0, -0.01f});
  Disc(thumb, 0.8f, looks.stickThumb);
  holder.JoystickThumb = thumb;
  stick.SetActive(false);
}

Object& BuildSelectControlsPanel(Scene& scene, Object& hud, const VariableHolder& holder) {
  const HudLooks& looks = Looks();
  // One row along the bottom edge, under the level start panel and clear of the player in the middle
  // of the screen; it closes when the match starts.
  Object& panel = Hud(scene, hud, "SelectControlsMenu", {0, -4.35f, 0});
  Object& back = Hud(scene, panel, "Backdrop", {0, 0, 0.3f});
  back.GetTransform().SetLocalScale({9.4f, 1.1f, 0.05f});
  back.AddComponent<engine::MeshRenderer>(engine::Meshes::Box(), looks.backdrop);
  Text(scene, panel, "Title", "Choose your controls", {-2.4f, 0, -0.1f}, 0.34f);
  const engine::Vec2 size{2.1f, 0.85f};
  const Button touch =
      MakeButton(scene, panel, "TouchControlButt", {1.05f, 0, 0}, looks.choice, "SWIPE", true, size, 0);
  const Button stick =
      MakeButton(scene, panel, "JoyStickControlButt", {3.4f, 0, 0}, looks.choice, "STICK", true, size, 0);

  // The stored choice wears a frame round its button.
  auto mark = [&](const Button& b) -> Object& {
    Object& frame = Hud(scene, *b.object, "ChosenMark", {0, 0, 0.12f}, false);
    frame.GetTransform().SetLocalScale({size.x + 0.18f, size.y + 0.18f, 0.04f});
    frame.AddComponent<engine::MeshRenderer>(engine::Meshes::Box(), looks.chosen);
    return frame;
  };
  Object& touchMark = mark(touch);
  Object& stickMark = mark(stick);

  auto& select = panel.AddComponent<SelectControls>();
  select.TouchChosenMark = touchMark;
  select.JoyStickChosenMark = stickMark;
  select.ControlsCam = holder.ControlsCam;
  select.ButtonSound = holder.ButtonSound;
  select.ThisMenu = panel;
  select.TouchControlButt = touch.collider;
  select.TouchControlButtAnim = touch.anim;
  select.JoyStickControlButt = stick.collider;
  select.JoyStickControlButtAnim = stick.anim;
  panel.SetActive(false);
  return panel;
}

}  // namespace game
