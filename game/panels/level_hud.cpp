#include "game/panels/level_hud.h"

#include <memory>

#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/render/text_mesh.h"
#include "game/base/variable_holder.h"
#include "game/camera/hud_layout.h"
#include "game/camera/name_plate_board.h"
#include "game/match/level_organizer.h"
#include "game/panels/menu_parts.h"
#include "game/progress/save_load_data.h"
#include "game/templates/templates.h"

namespace game {

namespace {

using engine::Object;
using engine::Scene;
using engine::Vec3;
using engine::Vec4;

// A counter's plate, HUD units (the controls camera shows 10 units vertically at design size).
constexpr float kPlateWidth = 2.7f, kPlateHeight = 1.0f;
constexpr float kBarWidth = 1.5f, kBarHeight = 0.16f;
// Opaque enough that the field never shows through the words.
constexpr Vec4 kPlateColour{0.04f, 0.06f, 0.10f, 0.9f};
constexpr Vec4 kWordColour{0.85f, 0.88f, 0.95f, 1.0f};
constexpr float kWordGap = 0.15f;  // least room between a plate's word and its number

Object& Part(Scene& scene, Object& parent, const char* name, Vec3 local) {
  Object& o = scene.CreateObject(name, &parent);
  o.SetLayer(kLayerControls);
  o.GetTransform().SetLocalPosition(local);
  return o;
}

engine::MeshRenderer& Box(Object& o, Vec3 size, Vec4 colour) {
  o.GetTransform().SetLocalScale(size);
  return o.AddComponent<engine::MeshRenderer>(engine::Meshes::Box(), engine::Material::Unlit(colour));
}

engine::TextMesh& Words(Scene& scene, Object& parent, const char* name, const char* text, Vec3 local,
                        float size, Vec4 colour, engine::TextAnchor anchor) {
  auto& t = Part(scene, parent, name, local).AddComponent<engine::TextMesh>(text, size);
  t.SetColor(colour);
  t.SetAnchor(anchor);
  return t;
}

}  // namespace

HudCounter MakeHudCounter(Scene& scene, Object& hud, const char* name, const char* word, Vec4 colour) {
  // The plate is the first renderer below the counter, so it is what the anchoring measures; it
  // is a child so its scale does not stretch the texts.
  Object& bar = Part(scene, hud, name, {0, 0, 0});
  menu_parts::Plate(scene, bar, {0, 0, 0.2f}, {kPlateWidth, kPlateHeight, 0.05f}, kPlateColour);
  const float left = -kPlateWidth * 0.5f + 0.15f;
  Words(scene, bar, "Word", word, {left, 0.22f, 0}, 0.3f, kWordColour, engine::TextAnchor::MiddleLeft);
  engine::TextMesh& text = Words(scene, bar, "Text", "0", {kPlateWidth * 0.5f - 0.15f, 0.0f, 0}, 0.62f,
                                 {1, 1, 1, 1}, engine::TextAnchor::MiddleRight);
  text.SetBold(true);
  // Right of the bar, which runs under the word: a long count draws smaller instead of over it.
  text.SetMaxWidth(kPlateWidth - 0.3f - kBarWidth - kWordGap);
  Object& back = Part(scene, bar, "BarBack", {left + kBarWidth * 0.5f, -0.2f, 0.1f});
  Box(back, {kBarWidth, kBarHeight, 0.02f}, {1, 1, 1, 0.18f});
  Object& fill = Part(scene, bar, "Fill", {left, -0.2f, 0.05f});  // pivot at the bar's left end
  Object& fillBox = Part(scene, fill, "FillBox", {kBarWidth * 0.5f, 0, 0});
  Box(fillBox, {kBarWidth, kBarHeight, 0.02f}, colour);
  bar.SetActive(false);
  return {&bar, &fill, &text};
}

engine::TextMesh& MakeCoinsCounter(Scene& scene, Object& hud) {
  Object& coins = Part(scene, hud, "CoinsCounter", {0, 0, 0});
  menu_parts::Plate(scene, coins, {0, 0, 0.2f}, {kPlateWidth, kPlateHeight * 0.7f, 0.05f}, kPlateColour);
  const float left = -kPlateWidth * 0.5f + 0.15f;
  // A coin beside the word: the same gold as the coins on the field.
  Object& coin = Part(scene, coins, "CoinIcon", {left + 0.15f, 0, 0.1f});
  coin.GetTransform().SetLocalEulerAngles({-90, 0, 0});
  coin.GetTransform().SetLocalScale({0.34f, 0.02f, 0.34f});
  coin.AddComponent<engine::MeshRenderer>(engine::Meshes::Cylinder(),
                                          engine::Material::Unlit({0.95f, 0.78f, 0.15f, 1}));
  engine::TextMesh& word = Words(scene, coins, "Word", "COINS", {left + 0.5f, 0, 0}, 0.3f, kWordColour,
                                 engine::TextAnchor::MiddleLeft);
  auto& text = Words(scene, coins, "TotalCoinsText", "0", {kPlateWidth * 0.5f - 0.15f, 0, 0}, 0.5f,
                     {1.0f, 0.9f, 0.45f, 1}, engine::TextAnchor::MiddleRight);
  text.SetBold(true);
  // A big total draws smaller rather than running into the word ("COINS1458").
  text.SetMaxWidth(kPlateWidth - 0.3f - (0.5f + word.LocalBounds().Size().x) - kWordGap);
  // The record's total from the start, not a placeholder until the first advert pays.
  if (const SaveLoadData* store = SaveLoadData::SaveLoadDataScript.Get())
    text.SetText(std::to_string(store->DataToFromDisk.PlayerCoins));
  return text;
}

engine::TextMesh& MakeTimer(Scene& scene, Object& hud, const char* name, Object*& timer) {
  timer = &Part(scene, hud, name, {0, 0, 0});
  menu_parts::Plate(scene, *timer, {0, 0, 0.2f}, {2.6f, 1.0f, 0.05f}, kPlateColour);
  Words(scene, *timer, "Word", "TIME LEFT", {0, 0.28f, 0}, 0.26f, kWordColour,
        engine::TextAnchor::MiddleCenter);
  auto& text =
      Words(scene, *timer, "Text", "", {0, -0.12f, 0}, 0.55f, {1, 1, 1, 1}, engine::TextAnchor::MiddleCenter);
  text.SetBold(true);
  timer->SetActive(false);
  return text;
}

HudLayout& LayOutLevelHud(Scene& scene, Object& hud, engine::Camera& controls, engine::Camera& miniMap,
                          const VariableHolder& holder, const LevelOrganizer& org) {
  auto& layout = hud.AddComponent<HudLayout>();
  layout.ControlsCam = controls;
  layout.MiniMapCam = miniMap;
  // The participants' name plates give way to what this layout puts on the screen.
  auto& plates = hud.AddComponent<NamePlateBoard>();
  if (const Object* main = holder.MainCam.Get()) plates.MainCamera = main->GetComponent<engine::Camera>();
  plates.Hud = layout;
  Object& frame = Part(scene, hud, "MiniMapFrame", {0, 0, -0.5f});
  for (const char* side : {"Top", "Bottom", "Left", "Right"})
    Box(Part(scene, frame, side, {0, 0, 0}), {0.1f, 0.1f, 0.02f}, {0.95f, 0.92f, 0.75f, 1.0f});
  layout.MiniMapFrame = frame;

  auto add = [&](const engine::Handle<Object>& o, HudSlot slot, int level = 0, bool button = false) {
    if (Object* p = o.Get()) layout.Add(*p, slot, level, button);
  };
  auto addButton = [&](const engine::Handle<engine::Collider>& c, HudSlot slot, int level) {
    if (const engine::Collider* p = c.Get()) layout.Add(p->GetObject(), slot, level, true);
  };
  // The pause button takes the corner itself; the counters stack under it.
  if (Object* pause = hud.GetScene().Find("PauseButton")) layout.Add(*pause, HudSlot::TopLeft, 0, true);
  if (Object* coins = hud.GetScene().Find("CoinsCounter")) layout.Add(*coins, HudSlot::TopLeft, 1);
  add(org.TotalChasersBar, HudSlot::TopLeft, 2);
  add(org.TotalFlagsBar, HudSlot::TopLeft, 2);
  add(org.TotalAreasBar, HudSlot::TopLeft, 2);
  add(org.TotalRunnersBar, HudSlot::TopRight, 0);
  add(org.NormalModeTimer, HudSlot::TopMiddle);
  add(org.SurvivalModeTimer, HudSlot::TopMiddle);
  // Under the timer, not in the middle: the player and its name plate stand there at every shape.
  add(org.StartCountDownObj, HudSlot::TopMiddle, 1);
  addButton(holder.LeftBoostButtColl, HudSlot::BottomLeft, 0);
  addButton(holder.InstReleaseButtColl, HudSlot::BottomLeft, 1);
  addButton(holder.RightBoostButtColl, HudSlot::BottomRight, 0);
  addButton(holder.InstRefresherButtColl, HudSlot::BottomRight, 1);
  for (const engine::Handle<Object>* panel :
       {&org.SelectControlsMenu, &org.LastRunnerMsg, &org.PlayerVictory, &org.PlayerDefeat,
        &holder.TouchToStartInfo, &holder.AchievementInfoBoard})
    add(*panel, HudSlot::Centre);
  return layout;
}

}  // namespace game
