/*
 * Fills the panel objects the organizer already holds and skips any whose handle yields null. For
 * the start panel the parts come first, then a StartMenu component that is handed those parts, and
 * last a PanelLayout that takes the same parts in rows. The countdown hands its label to a
 * CountdownDisplay in the same way, while the message and the banners get neither a controller nor
 * a layout. A second build on the same organizer would add a second set of parts.
 */
#include "game/panels/match_panels.h"

#include <memory>
#include <string>

#include "engine/anim/clip_player.h"
#include "engine/audio/audio_source.h"
#include "engine/core/scene.h"
#include "engine/physics/colliders.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/render/text_mesh.h"
#include "game/base/level_tables.h"
#include "game/looks/button_press.h"
#include "game/match/countdown_display.h"
#include "game/match/level_description.h"
#include "game/match/level_organizer.h"
#include "game/match/start_menu.h"
#include "game/panels/menu_layout.h"
#include "game/panels/menu_parts.h"
#include "game/templates/templates.h"

namespace game {

namespace {

using engine::Object;
using engine::Scene;
using engine::Vec3;

using menu_parts::Label;
using menu_parts::Part;

// The panel's own plate, raised like the other panels' but without their veil and touch blocker:
// the control choice under it and the steering pad stay live.
void RaisedPlate(Scene& scene, Object& parent, Vec3 size, engine::Vec4 colour) {
  // Drop and corner radius repeat those in menu_parts::Backdrop, so a change there belongs here
  // too. The controls camera looks along +z, so z 0.5 keeps the plate behind texts at z 0.
  menu_parts::Raise(scene, menu_parts::Plate(scene, parent, {0, 0, 0.5f}, size, colour), {0.08f, -0.14f},
                    menu_parts::kPanelCornerRadius);
}

// The plate has to exist before menu_layout::For runs at the end, because For finds it by name
// among the panel's children.
void BuildStartMenu(Scene& scene, Object& panel, engine::Camera& controlsCamera, engine::AudioSource* sound) {
  RaisedPlate(scene, panel, {11.0f, 7.5f, 0.1f}, {Vec3(menu_parts::kPanelColour), 0.9f});
  Object& info = Part(scene, panel, "LevelInfo", {0, 1.6f, 0});
  // One hidden page per level, counted from 0. Nothing else goes under LevelInfo, so page 3 is
  // both named "Level3" and child 3.
  for (int level = 0; level < kLevelTableSize; ++level) {
    Object& page = Part(scene, info, "Level", {0, 0, 0}, false);
    page.SetName("Level" + std::to_string(level));
    menu_parts::Title(scene, page, "Title", LevelTitle(level), {0, 1.0f, 0}, 0.6f);
    Label(scene, page, "Description", LevelDescription(level), {0, -0.5f, 0}, 0.34f);
  }
  engine::TextMesh& coinsLabel =
      Label(scene, panel, "CoinsLabel", "Coins", {-2.5f, -1.6f, 0}, 0.3f, {0.8f, 0.8f, 0.8f, 1});
  engine::TextMesh& coins = Label(scene, panel, "TotalCoinsText", "0", {-2.5f, -2.1f, 0}, 0.45f);
  engine::TextMesh& boostersLabel =
      Label(scene, panel, "BoostersLabel", "Boosters", {2.5f, -1.6f, 0}, 0.3f, {0.8f, 0.8f, 0.8f, 1});
  engine::TextMesh& boosters = Label(scene, panel, "TotalBoostersText", "0", {2.5f, -2.1f, 0}, 0.45f);

  const menu_parts::Button playButton = menu_parts::MakeButton(
      scene, panel, "PlayButt", {0, -2.7f, 0}, {3.0f, 1.1f}, menu_parts::kGoColour, "PLAY", 0.5f);
  Object& play = *playButton.object;
  engine::BoxCollider& box = *playButton.collider;
  engine::ClipPlayer& press = *playButton.anim;

  auto& menu = panel.AddComponent<StartMenu>();
  menu.ControlsCam = controlsCamera;
  menu.PlayButtColl = box;
  menu.PlayButtAnim = press;
  // Without a sound the field keeps its default, which is how a null `sound` comes to mean no
  // click.
  if (sound) menu.ButtonSound = *sound;
  menu.TotalCoinsText = coins;
  menu.TotalBoostersText = boosters;
  menu.LAllLevelInfoObj = info;
  const engine::Vec2 kTotalRoom{1.9f, 0.5f};  // seven digits
  // Clear of the HUD's counters and mini-map above and of the control choice below.
  PanelLayout& layout = menu_layout::For(panel);
  layout.ClearOfHud = true;
  layout.ClearBottom = 0.12f;
  layout.MostScale = 1.0f;
  // Three rows: the level pages as one part, the two totals side by side, then the play button. A
  // part added to the panel later needs its own place here.
  layout.Row()
      .Add(info)
      .Row()
      .Add(menu_layout::Figure(coinsLabel.GetObject(), coins.GetObject(), kTotalRoom))
      .Add(menu_layout::Figure(boostersLabel.GetObject(), boosters.GetObject(), kTotalRoom))
      .Row()
      .Add(play, true);
}

// The plate is a fixed 9 by 1.8 units, so a longer word than these needs a wider plate or a
// smaller size.
void Banner(Scene& scene, Object& panel, const char* text, engine::Vec4 colour) {
  RaisedPlate(scene, panel, {9.0f, 1.8f, 0.1f}, {Vec3(menu_parts::kPanelColour), 0.85f});
  menu_parts::Title(scene, panel, "Text", text, {0, 0, 0}, 1.0f, colour);
}

}  // namespace

void BuildMatchPanels(Scene& scene, LevelOrganizer& organizer, engine::Camera& controlsCamera,
                      engine::AudioSource* buttonSound) {
  if (Object* panel = organizer.StartMenu.Get()) BuildStartMenu(scene, *panel, controlsCamera, buttonSound);
  if (Object* countdown = organizer.StartCountDownObj.Get()) {
    auto& display = countdown->AddComponent<CountdownDisplay>();
    display.Text = Label(scene, *countdown, "Text", "3", {0, 0, 0}, 1.6f, {1.0f, 0.9f, 0.3f, 1.0f});
    display.Text->SetBold(true);
  }
  if (Object* last = organizer.LastRunnerMsg.Get()) {
    // The message's own object is moved, so the label can stay at its origin.
    last->GetTransform().SetLocalPosition({0, 2.2f, 0});
    Label(scene, *last, "Text", "Last runner left!", {0, 0, 0}, 0.6f, {1.0f, 0.5f, 0.2f, 1.0f}).SetBold(true);
  }
  if (Object* won = organizer.PlayerVictory.Get()) Banner(scene, *won, "VICTORY", {0.4f, 1.0f, 0.4f, 1.0f});
  if (Object* lost = organizer.PlayerDefeat.Get()) Banner(scene, *lost, "DEFEAT", {1.0f, 0.35f, 0.3f, 1.0f});
}

}  // namespace game
