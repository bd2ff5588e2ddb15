/*
 * Builds the pause menu, the button that opens it and the lost-game menu for a level.
 * BuildLevelMenus takes the parent of the organizer's player controls as the HUD root, creates the
 * closed pause panel under that root and the button under the controls, then links button and menu
 * to each other and both to the organizer. The lost-game menu is instead built into a panel the
 * organizer already holds. In both menus the parts are made first, then handed to the menu
 * component, and last arranged by the menu layout.
 */
#include "game/panels/level_menus.h"

#include <string>

#include "engine/anim/clip_player.h"
#include "engine/audio/audio_source.h"
#include "engine/core/scene.h"
#include "engine/physics/colliders.h"
#include "engine/physics/layers.h"
#include "engine/render/camera.h"
#include "engine/render/text_mesh.h"
#include "game/base/level_tables.h"
#include "game/match/level_description.h"
#include "game/match/level_organizer.h"
#include "game/menus/game_lost_menu.h"
#include "game/menus/pause_button.h"
#include "game/menus/pause_menu.h"
#include "game/panels/menu_layout.h"
#include "game/panels/menu_parts.h"

namespace game {

namespace {

using engine::Object;
using engine::Scene;
using engine::Vec4;
using namespace menu_parts;

// In front of the rest of the HUD (the controls camera is 10 units behind the HUD's plane).
constexpr float kMenuZ = -3.0f;

// Leaves PauseButtObj and LevOrgScript unset; the caller fills them through the returned
// reference.
PauseMenu& BuildPauseMenu(Scene& s, Object& panel, engine::Camera& cam, engine::AudioSource* sound) {
  // Full height: a shorter panel cut the match timer at the top of the screen in half.
  Backdrop(s, panel, {13.0f, 10.2f, 0.1f}, kPanelColour);
  engine::TextMesh& title = Title(s, panel, "Title", "PAUSED", {0, 3.6f, 0}, 0.75f, kGold);
  Object& info = Part(s, panel, "LevelInfo", {0, 2.2f, 0});
  // One hidden page per level, made in level order, so level 3 has the page "Level3". The menu is
  // given just their parent, so order and names must stay in step with the level index.
  for (int level = 0; level < kLevelTableSize; ++level) {
    Object& page = Part(s, info, "Level" + std::to_string(level), {0, 0, 0}, false);
    Label(s, page, "Title", LevelTitle(level), {0, 0.45f, 0}, 0.45f, kWhite);
    Label(s, page, "Description", LevelDescription(level), {0, -0.45f, 0}, 0.3f, kGrey);
  }
  engine::TextMesh& coinsLabel = Label(s, panel, "CoinsLabel", "Coins", {-2.5f, 0.65f, 0}, 0.28f, kGrey);
  engine::TextMesh& coins = Label(s, panel, "TotalCoinsText", "0", {-2.5f, 0.2f, 0}, 0.42f);
  engine::TextMesh& boostersLabel =
      Label(s, panel, "BoostersLabel", "Boosters", {2.5f, 0.65f, 0}, 0.28f, kGrey);
  engine::TextMesh& boosters = Label(s, panel, "TotalBoostersText", "0", {2.5f, 0.2f, 0}, 0.42f);

  // The button has no label of its own: two texts share its face, and the one for sound on starts
  // visible. The three buttons of this row are 3.2 wide with centres 4.2 apart, which leaves 1
  // unit between them and puts the outer edges at 5.8, inside the backdrop's 6.5.
  const Button soundButt =
      MakeButton(s, panel, "SoundOnOffButt", {-4.2f, -1.2f, -0.2f}, {3.2f, 1.0f}, kChoiceColour, "");
  Object& on = Part(s, *soundButt.object, "SoundIsOnSymbol", {0, 0, -0.15f});
  on.AddComponent<engine::TextMesh>("SOUND ON", 0.36f);
  Object& off = Part(s, *soundButt.object, "SoundIsOffSymbol", {0, 0, -0.15f}, false);
  off.AddComponent<engine::TextMesh>("SOUND OFF", 0.36f);
  const Button touch =
      MakeButton(s, panel, "TouchControlButt", {0, -1.2f, -0.2f}, {3.2f, 1.0f}, kChoiceColour, "SWIPE");
  const Button stick =
      MakeButton(s, panel, "JoyStickControlButt", {4.2f, -1.2f, -0.2f}, {3.2f, 1.0f}, kChoiceColour, "STICK");
  const Button home =
      MakeButton(s, panel, "HomeButt", {-2.2f, -3.0f, -0.2f}, {3.2f, 1.1f}, kStopColour, "HOME", 0.45f);
  const Button close =
      MakeButton(s, panel, "CloseButt", {2.2f, -3.0f, -0.2f}, {3.2f, 1.1f}, kGoColour, "RESUME", 0.45f);

  auto& menu = panel.AddComponent<PauseMenu>();
  menu.ControlsCam = cam;
  if (sound) menu.ButtonSound = *sound;
  menu.TotalCoinsText = coins;
  menu.TotalBoostersText = boosters;
  menu.SoundOnOffButt = soundButt.collider;
  menu.SoundOnOffButtAnim = soundButt.anim;
  menu.SoundIsOnSymbol = on;
  menu.SoundIsOffSymbol = off;
  menu.TouchControlButt = touch.collider;
  menu.TouchControlButtAnim = touch.anim;
  menu.JoyStickControlButt = stick.collider;
  menu.JoyStickControlButtAnim = stick.anim;
  menu.HomeButt = home.collider;
  menu.HomeButtButtAnim = home.anim;
  menu.CloseButt = close.collider;
  menu.CloseButtAnim = close.anim;
  menu.LAllLevelInfoObj = info;
  // Both totals read "0" while the panel is built, so the layout gets a fixed room for them
  // instead of the width of one digit.
  const engine::Vec2 kTotalRoom{1.9f, 0.5f};  // seven digits
  // The plate covers the whole screen: the match behind stays still and out of the way.
  menu_layout::For(panel, true)
      .Row()
      .Add(title.GetObject())
      .Row()
      .Add(info)
      .Row()
      .Add(menu_layout::Figure(coinsLabel.GetObject(), coins.GetObject(), kTotalRoom))
      .Add(menu_layout::Figure(boostersLabel.GetObject(), boosters.GetObject(), kTotalRoom))
      .Row()
      .Add(*soundButt.object, true)
      .Add(*touch.object, true)
      .Add(*stick.object, true)
      .Row()
      .Add(*home.object, true)
      .Add(*close.object, true);
  return menu;
}

// Fills a panel that already exists: it is renamed and moved to its parent's centre at the menu
// depth, but its active state is left as it was.
void BuildGameLostMenu(Scene& s, Object& panel, engine::Camera& cam, engine::AudioSource* sound) {
  panel.SetName("GameLostMenu");
  panel.GetTransform().SetLocalPosition({0, 0, kMenuZ});
  Backdrop(s, panel, {10.0f, 5.0f, 0.1f}, kPanelColour);
  engine::TextMesh& title =
      Title(s, panel, "Title", "You lost this one", {0, 1.4f, 0}, 0.6f, {1.0f, 0.45f, 0.4f, 1.0f});
  const Button home =
      MakeButton(s, panel, "HomeButt", {-2.2f, -0.8f, -0.2f}, {3.4f, 1.2f}, kStopColour, "HOME", 0.5f);
  const Button replay =
      MakeButton(s, panel, "ReplayButt", {2.2f, -0.8f, -0.2f}, {3.4f, 1.2f}, kGoColour, "REPLAY", 0.5f);
  auto& menu = panel.AddComponent<GameLostMenu>();
  menu.ControlsCam = cam;
  if (sound) menu.ButtonSound = *sound;
  menu.HomeButtColl = home.collider;
  menu.HomeButtButtAnim = home.anim;
  menu.ReplayButtColl = replay.collider;
  menu.ReplayButtAnim = replay.anim;
  menu_layout::For(panel)
      .Row()
      .Add(title.GetObject())
      .Row()
      .Add(*home.object, true)
      .Add(*replay.object, true);
}

}  // namespace

// Call before LayOutLevelHud, which looks the pause button up by the name "PauseButton" and places
// it only if found.
void BuildLevelMenus(Scene& scene, LevelOrganizer& organizer, engine::Camera& controlsCamera,
                     engine::AudioSource* buttonSound) {
  Object* controls = organizer.PlayerControlsObj.Get();
  if (!controls) return;
  // Without a parent there is no HUD to build into, and the function returns having made nothing,
  // the lost-game menu included.
  Object* hud = controls->GetTransform().Parent() ? &controls->GetTransform().Parent()->GetObject() : nullptr;
  if (!hud) return;

  // A sibling of the controls, not a child: deactivating the controls would take the pause button
  // away but leave this menu alone.
  Object& pausePanel = Part(scene, *hud, "PauseMenu", {0, 0, kMenuZ}, false);
  PauseMenu& menu = BuildPauseMenu(scene, pausePanel, controlsCamera, buttonSound);

  // Top left, clear of the coin count and of the mini-map on the right.
  const Button pause = MakeButton(scene, *controls, "PauseButton", {-8.0f, 4.3f, -0.2f}, {1.0f, 0.8f},
                                  {0.3f, 0.3f, 0.4f, 1.0f}, "II", 0.4f);
  auto& button = pause.object->AddComponent<PauseButton>();
  button.ControlsCam = controlsCamera;
  button.ThisButt = *pause.object;
  button.ThisButtColl = pause.collider;
  if (buttonSound) button.ButtonSound = *buttonSound;
  button.PauseMenuObj = pausePanel;
  button.LevOrgScript = organizer;

  // The links run both ways: the button needs the panel and the menu needs the button, so the
  // menu's side is filled in once both exist.
  menu.PauseButtObj = *pause.object;
  menu.LevOrgScript = organizer;

  if (Object* lost = organizer.PlayerDefeatMenu.Get())
    BuildGameLostMenu(scene, *lost, controlsCamera, buttonSound);
}

}  // namespace game
