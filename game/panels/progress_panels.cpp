/*
 * Builds the main menu's levels, upgrades and achievements panels, each returned inactive with its
 * controller component wired. A builder makes the parts, hands them to the controller and ends
 * with the layout. The two list panels also get a window: entries hang under a slider on a layer
 * of their own, which a second camera draws only inside the window's rectangle. That camera comes
 * one depth step after the controls camera, and the levels panel adds a third, one step later, for
 * its dialog and messages. Layers are set once a subtree is complete, since new parts start on the
 * controls layer.
 */
#include "game/panels/progress_panels.h"

#include <functional>
#include <string>

#include "engine/anim/clip_player.h"
#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/physics/colliders.h"
#include "engine/physics/layers.h"
#include "engine/render/camera.h"
#include "engine/render/clip_camera.h"
#include "engine/render/text_mesh.h"
#include "game/base/level_tables.h"
#include "game/maps/game_data.h"
#include "game/match/level_description.h"
#include "game/menus/main_menu.h"
#include "game/panels/menu_layout.h"
#include "game/panels/menu_parts.h"
#include "game/progress/achievement_tiers.h"
#include "game/progress/achievements_menu.h"
#include "game/progress/levels_menu.h"
#include "game/progress/player_details.h"
#include "game/progress/stamina_boost_upgrade.h"

namespace game {

namespace {

using engine::Object;
using engine::Scene;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;
using namespace menu_parts;

// Window and entry are each a step lighter than kPanelColour, so stacked plates stay distinct.
constexpr Vec4 kWindowColour{0.09f, 0.12f, 0.19f, 1.0f};
constexpr Vec4 kEntryColour{0.14f, 0.19f, 0.3f, 1.0f};
// Marks what is not reached or not available: empty stamina bars, the top-level plate and unearned
// steps.
constexpr Vec4 kOffColour{0.25f, 0.27f, 0.32f, 1.0f};
constexpr Vec4 kEarnedColour{1.0f, 0.8f, 0.2f, 1.0f};

// Finds the collider that Backdrop made. Null when the panel has no such child, and PickerFor then
// leaves DragCatcher unset.
engine::Collider* Blocker(Object& panel) {
  engine::Transform* t = panel.GetTransform().Find("TouchBlocker");
  return t ? t->GetObject().GetComponent<engine::BoxCollider>() : nullptr;
}

// The list's window: an object at its centre holding its plate and the scrolled content, and a camera
// that draws and presses only `layer` inside the rectangle, over what the controls camera drew (no
// clear, so nearer controls parts such as a dialog stay in front). The layout moves the window.
struct ListWindowParts {
  // These are references into the scene, so the struct must not outlive the panel.
  Object& window;
  Object& plate;
  Object& content;  // the scrolled part goes in here
  engine::Camera& camera;
  engine::ClipCamera& clip;
  Vec2 size;  // the window's design size
  int layer;  // the only layer its camera draws and presses
};
ListWindowParts ListWindow(Scene& s, Object& panel, const PanelContext& c, Vec3 centre, Vec2 size,
                           int layer) {
  Object& window = Part(s, panel, "ListWindow", {centre.x, centre.y, 0});
  // Stays on the controls layer, so the controls camera draws it and the list camera then draws
  // the entries over it. Depth is not cleared in between, so entries must be nearer than z 0.3.
  Object& plate = Plate(s, window, {0, 0, 0.3f}, {size.x, size.y, 0.05f}, kWindowColour);
  Object& content = Part(s, window, "ListContent", {0, 0, 0});
  Object& o = Part(s, panel, "ListCamera", {0, 0, 0});
  auto& cam = o.AddComponent<engine::Camera>();
  // The same orthographic size as the controls camera, so a unit in the list is as large on screen
  // as a unit around it.
  cam.SetOrthographic(c.controls.lens.orthographicSize);
  cam.clearFlags = engine::ClearFlags::Nothing;
  cam.depth = c.controls.depth + 1;
  cam.cullingMask = engine::LayerBit(layer);
  auto& clip = o.AddComponent<engine::ClipCamera>();
  clip.Source = c.controls;
  // The clip rectangle is given in world space, so the panel must already hang at its final place
  // under the root when this is read.
  const Vec3 panelAt = panel.GetTransform().Position();
  clip.WorldCentre = panelAt + Vec3(centre.x, centre.y, 0);
  clip.WorldSize = size;
  clip.Refresh();
  // Filled by position in the struct's field order. The first three are all Object&, so swapping
  // two of them would still compile.
  return {window, plate, content, cam, clip, size, layer};
}

// A full panel of the main menu: the backdrop and the title along the top.
Object& TitledPanel(const PanelContext& c, const char* name, const char* title) {
  Object& panel = Part(c.scene, c.root, name, {0, 0, c.z});
  Backdrop(c.scene, panel, {12.4f, 8.8f, 0.1f}, kPanelColour);
  // TitleOf looks this label up by the name "Title", so the name has to stay.
  Label(c.scene, panel, "Title", title, {0, 3.75f, 0}, 0.6f, kGold);
  return panel;
}

// Only for panels made by TitledPanel: the result of the lookup is used without a null check.
Object& TitleOf(Object& panel) { return panel.GetTransform().Find("Title")->GetObject(); }

// The close button right of a titled panel's title.
Button TitleCloseButton(Scene& s, Object& panel) {
  // The right edge lies at 5.1 + 0.9 = 6.0, just inside the backdrop's half width of 6.2.
  return MakeButton(s, panel, "CloseButt", {5.1f, 3.75f, -0.2f}, {1.8f, 0.7f}, kStopColour, "CLOSE", 0.3f);
}

// What a list panel's touches go through: its fixed buttons, the list's window, then its backdrop.
ListPicker PickerFor(const PanelContext& c, Object& panel, const ListWindowParts& list) {
  ListPicker picker;
  picker.ControlsCam = c.controls;
  picker.ListCam = list.camera;
  picker.ListLayer = list.layer;
  if (engine::Collider* b = Blocker(panel)) picker.DragCatcher = *b;
  return picker;
}

// A titled list panel's layout, over the panels it opened from: the title with its close button,
// then the list's window and its scroll hint; a caller may add rows below.
// The list window's growth as its panel's layout last found it (a tall screen shows more of the list).
std::function<float()> GrowthOf(PanelLayout& layout) {
  // The function outlives this call, so it keeps a handle and not a reference: once the handle
  // yields no layout, the growth reads as 0.
  return [h = engine::Handle<PanelLayout>(layout)] {
    const PanelLayout* l = h.Get();
    return l ? l->WindowGrowth() : 0.0f;
  };
}

// The words under a list's window that say where it goes on (shown by the list's component).
engine::TextMesh& ScrollHint(Scene& s, Object& panel) {
  // Lies in the strip between the window's lower edge at -0.45 - 3.45 = -3.9 and the backdrop's at
  // -4.4. The text starts empty.
  return Label(s, panel, "ScrollHint", "", {0, -4.2f, -0.05f}, 0.3f, kGrey);
}

// Returns the layout so that a caller can go on adding rows. The hint gets a fixed room of 4 by
// 0.4 because its text is still empty when the layout is made.
PanelLayout& ListPanelLayout(Object& panel, const ListWindowParts& list, const Button& close,
                             engine::TextMesh& hint) {
  return menu_layout::For(panel, true)
      .Window(list.clip, list.window, list.size, list.plate, list.content)
      .Row()
      .Add(TitleOf(panel))
      .Add(*close.object, true)
      .Row()
      .Add(list.window)
      .Row()
      .Add(hint.GetObject(), false, {4.0f, 0.4f});
}

}  // namespace

// Three cameras share this panel: the controls camera draws the backdrop, title and close button,
// the list camera the entries, and the front camera the dialog and messages. A new part has to be
// on the layer of the camera meant to show it.
Object& BuildLevelsMenu(const PanelContext& c) {
  Scene& s = c.scene;
  Object& panel = TitledPanel(c, "LevelsMenu", "Levels");
  const Button close = TitleCloseButton(s, panel);
  const Vec3 windowCentre{0, -0.45f, 0};
  const Vec2 windowSize{10.0f, 6.9f};
  const ListWindowParts list = ListWindow(s, panel, c, windowCentre, windowSize, kLayerLevelsList);

  auto& m = panel.AddComponent<LevelsMenu>();
  // Looks the main menu up at the time of the call, so nothing is captured that could go stale,
  // and without a main menu it does nothing.
  m.OnCoinsSpent = [] {
    if (MainMenu* menu = MainMenu::MainMenuScript.Get()) menu->UpdateTexts();
  };
  // The slider is separate from the content object because the layout is given the content and the
  // controller is given the slider.
  Object& slider = Part(s, list.content, "MenuSlider", {0, 0, 0});
  Object& holder = Part(s, slider, "AllLevelsHolder", {0, 0, 0});
  // Each entry: the map's name, the levels it plays and their modes on the left, its button right.
  constexpr float kEntryPitch = 1.9f, kEntryHeight = 1.75f, kEdge = 0.15f, kTextLeft = -4.55f;
  // The first entry's centre: 3.45 - 0.15 - 0.875 = 2.425. With six maps the last centre is at
  // 2.425 - 9.5 = -7.075 and SliderMax is 9.5 + 1.75 + 0.3 - 6.9 = 4.65. Scrolled that far, the
  // last entry's lower edge is at -3.3, again 0.15 inside the window.
  const float top = windowSize.y * 0.5f - kEdge - kEntryHeight * 0.5f;
  // Far enough to bring the last entry to the window's bottom edge.
  m.SliderMax = kEntryPitch * static_cast<float>(kMapCount - 1) + kEntryHeight + 2 * kEdge - windowSize.y;
  // Maps count from 1 but the lists and button names from 0, so map 1 owns "PlayButton0" and index
  // 0.
  for (int map = 1; map <= kMapCount; ++map) {
    const int i = map - 1;
    Object& entry = Part(s, holder, MapSceneName(map), {0, top - kEntryPitch * static_cast<float>(i), 0});
    Plate(s, entry, {0, 0, 0.1f}, {9.4f, kEntryHeight, 0.05f}, kEntryColour);
    Label(s, entry, "Name", "Map " + std::to_string(map), {kTextLeft, 0.5f, -0.05f}, 0.4f)
        .SetAnchor(engine::TextAnchor::MiddleLeft);
    engine::TextMesh& levels =
        Label(s, entry, "Levels", MapLevelsLine(map), {kTextLeft, 0.08f, -0.05f}, 0.3f, kGrey);
    engine::TextMesh& modes =
        Label(s, entry, "Modes", MapModesLine(map, 26), {kTextLeft, -0.47f, -0.05f}, 0.3f, kGold);
    // Both texts can wrap, so the lines are aligned left as well as the anchor. From -4.55 a width
    // of 5.4 ends at 0.85, and the buttons begin at 2.6 - 1.7 = 0.9.
    for (engine::TextMesh* t : {&levels, &modes}) {
      t->SetAnchor(engine::TextAnchor::MiddleLeft);
      t->SetAlignment(engine::TextAlignment::Left);
      t->SetMaxWidth(5.4f);  // clear of the button
    }
    // Play and buy have the same place and size. The buy button's face at z -0.4 hides even the
    // play label at -0.3, and its collider lies wholly in front of the other.
    const Button play = MakeButton(s, entry, "PlayButton" + std::to_string(i), {2.6f, 0, -0.2f}, {3.4f, 1.0f},
                                   kGoColour, "PLAY", 0.38f);
    // In front of the play button while the map is locked, so it takes the touches.
    const Button buy = MakeButton(s, entry, "BuyButton" + std::to_string(i), {2.6f, 0, -0.45f}, {3.4f, 1.0f},
                                  kBuyColour, "BUY 20000", 0.34f);
    // Five parallel lists, all indexed by map - 1: each pass must add exactly one element to each.
    m.PlayButtons.emplace_back(play.collider);
    m.PlayButtonsAnims.emplace_back(play.anim);
    m.BuyButtons.emplace_back(buy.object);
    m.BuyButtonsColls.emplace_back(buy.collider);
    m.BuyButtonsAnims.emplace_back(buy.anim);
  }
  // Only now is the tree complete. Entries left on the controls layer would miss the list camera
  // and its clipping.
  SetLayerTree(slider, kLayerLevelsList);

  // The dialog has a backdrop of its own. Its touch blocker ends up at -1.2 + 0.4 = -0.8, nearer
  // than the buy buttons at -0.45, so it also covers the list while the dialog is open.
  Object& dialog = Part(s, panel, "ConfirmPurchaseMsg", {0, 0, -1.2f}, false);
  Backdrop(s, dialog, {8.0f, 4.0f, 0.1f}, {0.12f, 0.1f, 0.06f, 1.0f});
  engine::TextMesh& question =
      Label(s, dialog, "Question", "Unlock this level for 20000 coins?", {0, 0.9f, 0}, 0.4f, kGold);
  const Button ok = MakeButton(s, dialog, "ConfirmPurchaseOKButt", {-1.8f, -0.7f, -0.2f}, {2.8f, 1.0f},
                               kGoColour, "BUY", 0.4f);
  const Button cancel = MakeButton(s, dialog, "ConfirmPurchaseCloseButt", {1.8f, -0.7f, -0.2f}, {2.8f, 1.0f},
                                   kStopColour, "CANCEL", 0.4f);
  Object& reject = Part(s, panel, "RejectPurchaseMsg", {0, -3.9f, -1.0f}, false);
  Plate(s, reject, {0, 0, 0.1f}, {6.0f, 0.8f, 0.05f}, {0.45f, 0.12f, 0.12f, 1.0f});
  Label(s, reject, "Text", "Not enough coins", {0, 0, -0.05f}, 0.4f);
  Object& loading = Part(s, panel, "LevelLoadingIndicator", {0, -3.9f, -1.0f}, false);
  // Label only makes active parts, so a text that starts hidden is put directly on an inactive
  // Part.
  loading.AddComponent<engine::TextMesh>("Loading...", 0.45f).SetColor(kGold);

  // Over the list: drawn by a camera of the whole screen after the list's window.
  SetLayerTree(dialog, kLayerLevelsFront);
  SetLayerTree(reject, kLayerLevelsFront);
  SetLayerTree(loading, kLayerLevelsFront);
  Object& frontObj = Part(s, panel, "FrontCamera", {0, 0, 0});
  auto& front = frontObj.AddComponent<engine::Camera>();
  // Clearing depth lets the dialog and messages cover the list whatever z its entries have, while
  // the colours already drawn stay as background.
  front.clearFlags = engine::ClearFlags::DepthOnly;  // over everything the list drew
  front.depth = c.controls.depth + 2;
  front.cullingMask = engine::LayerBit(kLayerLevelsFront);
  auto& frontClip = frontObj.AddComponent<engine::ClipCamera>();
  frontClip.Source = c.controls;
  frontClip.WorldCentre = c.controls.GetTransform().Position() + Vec3(0, 0, 1);
  frontClip.WorldSize = {1000.0f, 1000.0f};  // the whole screen
  frontClip.Refresh();

  m.ControlsCam = c.controls;
  if (c.sound) m.ButtonSound = *c.sound;
  m.AllLevelsHolder = holder;
  m.ConfirmPurchaseMsg = dialog;
  m.ConfirmPurchaseOKButt = ok.collider;
  m.ConfirmPurchaseCloseButt = cancel.collider;
  m.RejectPurchaseMsg = reject;
  m.CloseButt = close.collider;
  m.CloseButtAnim = close.anim;
  m.MenuSlider = slider;
  m.LevelLoadingIndicator = loading;
  m.Picker = PickerFor(c, panel, list);
  // Must be set before the next line, which reads the label back through this field.
  m.ScrollHint = ScrollHint(s, panel);
  PanelLayout& layout = ListPanelLayout(panel, list, close, *m.ScrollHint);
  // The rejection message has a row of its own, with its plate's size as room. The loading text is
  // pinned to it, so both appear in the same spot.
  layout.Row().Add(reject, false, {6.0f, 0.8f}).Pin(loading, reject);
  m.ListGrowth = GrowthOf(layout);
  // The dialog gets its own layout, which picks up the dialog's plate, veil and blocker instead of
  // the panel's.
  menu_layout::For(dialog)
      .Row()
      .Add(question.GetObject())
      .Row()
      .Add(*ok.object, true)
      .Add(*cancel.object, true);
  panel.SetActive(false);
  return panel;
}

// Has no scrolling list, so everything stays on the controls layer and no extra camera is needed.
// Boosters are on the left and stamina on the right, each column a single layout item.
Object& BuildStaminaBoostUpgrade(const PanelContext& c) {
  Scene& s = c.scene;
  Object& panel = TitledPanel(c, "StaminaBoostUpgrade", "Upgrades");
  engine::TextMesh& coinsLabel = Label(s, panel, "CoinsLabel", "Coins", {-4.6f, 2.9f, 0}, 0.3f, kGrey);
  engine::TextMesh& coins = Label(s, panel, "TotalCoinsText", "0", {-4.6f, 2.4f, 0}, 0.45f);
  engine::TextMesh& boostersLabel =
      Label(s, panel, "BoostersLabel", "Boosters", {-2.6f, 2.9f, 0}, 0.3f, kGrey);
  engine::TextMesh& boosters = Label(s, panel, "TotalBoostersText", "0", {-2.6f, 2.4f, 0}, 0.45f);
  // An empty wrapper round the button. The controller gets the wrapper as CloseButton and the
  // inner collider for presses, while the layout places the inner object. Place and size repeat
  // TitleCloseButton.
  Object& closeObj = Part(s, panel, "CloseButton", {0, 0, 0});
  const Button close =
      MakeButton(s, closeObj, "CloseButt", {5.1f, 3.75f, -0.2f}, {1.8f, 0.7f}, kStopColour, "CLOSE", 0.3f);

  // Boosters, left.
  engine::TextMesh& boosterTitle =
      Label(s, panel, "BoosterTitle", "Speed booster", {-3.0f, 1.0f, 0}, 0.45f, kGold);
  engine::TextMesh& boosterPrice =
      Label(s, panel, "BoosterPrice", "500 coins each", {-3.0f, 0.3f, 0}, 0.35f, kGrey);
  const Button buyBoost =
      MakeButton(s, panel, "BuyBoostButt", {-3.0f, -1.0f, -0.2f}, {3.4f, 1.1f}, kGoColour, "BUY", 0.45f);
  Object& boostEffect = Part(s, panel, "BuyBoostButtEffect", {-3.0f, -2.1f, -0.3f}, false);
  boostEffect.AddComponent<engine::TextMesh>("+1 booster", 0.4f).SetColor(kEarnedColour);

  // Stamina, right: one bar picture per level.
  engine::TextMesh& staminaTitle = Label(s, panel, "StaminaTitle", "Stamina", {3.0f, 1.0f, 0}, 0.45f, kGold);
  auto& u = panel.AddComponent<StaminaBoostUpgrade>();
  // One more picture than there are bars, because level 0 has its own. In picture 2 the bars 0 and
  // 1 are green and the others grey. The pictures are stored in order, so StaminaBars[level] is
  // the one for that level.
  for (int level = 0; level <= kMaxStaminaLevel; ++level) {
    Object& bars = Part(s, panel, "StaminaBars" + std::to_string(level), {3.0f, 0.45f, 0}, false);
    for (int b = 0; b < kMaxStaminaLevel; ++b)
      Plate(s, bars, {-1.6f + 0.8f * static_cast<float>(b), 0, 0}, {0.65f, 0.45f, 0.05f},
            b < level ? kGoColour : kOffColour);
    u.StaminaBars.emplace_back(bars);
  }
  engine::TextMesh& price = Label(s, panel, "StaminaPriceText", "0", {3.0f, -0.15f, 0}, 0.38f, kGrey);
  const Button buyStamina =
      MakeButton(s, panel, "BuyStaminaButt", {3.0f, -1.0f, -0.2f}, {3.4f, 1.1f}, kGoColour, "UPGRADE", 0.4f);
  // Takes the upgrade button's place and size but has no collider, so it cannot be pressed.
  Object& noMore = Part(s, panel, "NoMoreStaminaButt", {3.0f, -1.0f, -0.2f}, false);
  Plate(s, noMore, {0, 0, 0.05f}, {3.4f, 1.1f, 0.05f}, kOffColour);
  Label(s, noMore, "Label", "TOP LEVEL", {0, 0, -0.1f}, 0.38f, kGrey);
  Object& staminaEffect = Part(s, panel, "BuyStaminaButtEffect", {3.0f, -2.1f, -0.3f}, false);
  staminaEffect.AddComponent<engine::TextMesh>("Stamina up", 0.4f).SetColor(kEarnedColour);
  Object& notEnough = Part(s, panel, "NotEnoughCoinsMsg", {0, -3.2f, -0.5f}, false);
  Plate(s, notEnough, {0, 0, 0.1f}, {6.0f, 0.8f, 0.05f}, {0.45f, 0.12f, 0.12f, 1.0f});
  Label(s, notEnough, "Text", "Not enough coins", {0, 0, -0.05f}, 0.4f);

  u.ControlsCam = c.controls;
  if (c.sound) u.ButtonSound = *c.sound;
  u.EnableCloseButton = true;
  u.CloseButton = closeObj;
  u.CloseButtColl = close.collider;
  u.CloseButtAnim = close.anim;
  u.TotalCoinsText = coins;
  u.TotalBoostersText = boosters;
  u.StaminaPriceText = price;
  u.BuyBoostButt = buyBoost.object;
  u.BuyBoostButtColl = buyBoost.collider;
  u.BuyBoostButtAnim = buyBoost.anim;
  u.BuyBoostButtEffect = boostEffect;
  u.BuyStaminaButt = buyStamina.object;
  u.BuyStaminaButtColl = buyStamina.collider;
  u.BuyStaminaButtAnim = buyStamina.anim;
  u.BuyStaminaButtEffect = staminaEffect;
  u.NoMoreStaminaButt = noMore;
  u.NotEnoughCoinsMsg = notEnough;
  u.OnCoinsSpent = [] {
    if (MainMenu* menu = MainMenu::MainMenuScript.Get()) menu->UpdateTexts();
  };
  const engine::Vec2 kTotalRoom{1.9f, 0.5f};  // seven digits
  PanelLayout& layout = menu_layout::For(panel, true);
  // Only the first stamina picture is a part of the column. The top-level plate is pinned to the
  // upgrade button, so it follows wherever the layout puts that button.
  layout.Row()
      .Add(TitleOf(panel))
      .Add(*close.object, true)
      .Row()
      .Add(menu_layout::Figure(coinsLabel.GetObject(), coins.GetObject(), kTotalRoom))
      .Add(menu_layout::Figure(boostersLabel.GetObject(), boosters.GetObject(), kTotalRoom))
      .Row()
      .Add(
          {{{boosterTitle.GetObject()}, {boosterPrice.GetObject()}, {*buyBoost.object, true}, {boostEffect}}})
      .Add({{{staminaTitle.GetObject()},
             {*u.StaminaBars.front()},
             {price.GetObject(), false, {1.9f, 0.4f}},
             {*buyStamina.object, true},
             {staminaEffect}}})
      .Row()
      .Add(notEnough)
      .Pin(noMore, *buyStamina.object);
  // Starts at 1 because picture 0 already has its place in the column. The others are pinned to
  // it, so changing the level does not shift the bars.
  for (std::size_t level = 1; level < u.StaminaBars.size(); ++level)
    layout.Pin(*u.StaminaBars[level], *u.StaminaBars.front());
  panel.SetActive(false);
  return panel;
}

// Five blocks, one per achievement type, stand one below the other in the slider. Each has a row
// of steps for a single match and one for all matches, and the controller gets blocks and progress
// texts in the same order.
Object& BuildAchievementsMenu(const PanelContext& c) {
  Scene& s = c.scene;
  Object& panel = TitledPanel(c, "AchievementsMenu", "Achievements");
  const Button close = TitleCloseButton(s, panel);
  const Vec3 windowCentre{0, -0.45f, 0};
  const Vec2 windowSize{11.0f, 6.9f};
  const ListWindowParts list = ListWindow(s, panel, c, windowCentre, windowSize, kLayerAchievementsList);

  auto& a = panel.AddComponent<AchievementsMenu>();
  Object& slider = Part(s, list.content, "MenuSlider", {0, 0, 0});
  // Order matters: title k belongs to the block named AchievementTypesNames[k].
  static constexpr const char* kTitles[] = {"Time survived", "Runners caught", "Runners rescued",
                                            "Areas secured", "Flags secured"};
  static constexpr const char* kRowTitles[] = {"In one match", "Over all matches"};
  // Index 0 is the single-match row and 1 the overall row, as in kRowTitles and in the choice of
  // thresholds below.
  static constexpr int kTiers[] = {kLevelAchTiers, kGameAchTiers};
  // The list is 28.6 units longer than its window: five blocks share the window's height plus that.
  const float blockHeight = (windowSize.y + 28.6f) / 5.0f;
  // Blocks hang down from their origin. Each is (6.9 + 28.6) / 5 = 7.1 high, so the last starts at
  // 3.45 - 28.4 = -24.95 and ends at -32.05. Scrolled by 28.6 it ends at -3.45, exactly the
  // window's lower edge.
  const float top = windowSize.y * 0.5f;
  // Row titles end left of the first step, well inside the block's plate (10.4 wide).
  constexpr float kFirstStepX = -0.75f, kStepPitch = 1.3f, kStepSize = 1.15f;
  // -0.75 - 0.575 - 0.25 = -1.575: a gap of 0.25 to the first step's left edge. The titles are
  // anchored on their right, so longer ones grow away from the steps.
  constexpr float kRowTitleRight = kFirstStepX - kStepSize * 0.5f - 0.25f;
  for (int k = 0; k < 5; ++k) {
    Object& block = Part(s, slider, AchievementsMenu::AchievementTypesNames[static_cast<std::size_t>(k)],
                         {0, top - blockHeight * static_cast<float>(k), 0});
    // Rows first: a block's child 0 and 1 are its rows, a row's children its steps.
    for (int row = 0; row < 2; ++row) {
      Object& r =
          Part(s, block, row == 0 ? "LevelRow" : "GameRow", {0, -2.3f - 2.2f * static_cast<float>(row), 0});
      for (int t = 0; t < kTiers[row]; ++t) {
        // Steps stand at -0.75, 0.55, 1.85 and so on. A fifth ends at 4.45 + 0.575 = 5.025, inside
        // the plate's edge at 5.2; a sixth would stick out.
        Object& cell =
            Part(s, r, "Tier" + std::to_string(t), {kFirstStepX + kStepPitch * static_cast<float>(t), 0, 0});
        // Reached: gold, with a tick in its corner.
        Object& mark = Part(s, cell, "Earned", {0, 0, -0.02f}, false);
        // Slightly smaller and nearer than the grey plate, so a grey rim of 0.05 remains. The
        // number at z -0.1 stays in front of both.
        Plate(s, mark, {0, 0, 0}, {kStepSize - 0.1f, kStepSize - 0.1f, 0.05f}, kEarnedColour);
        Label(s, mark, "Tick", "\u2713", {0.33f, 0.33f, -0.12f}, 0.32f, kPanelColour);
        Plate(s, cell, {0, 0, 0.05f}, {kStepSize, kStepSize, 0.05f}, kOffColour);
        const int target = row == 0 ? kLevelAchThresholds[static_cast<std::size_t>(t)]
                                    : kGameAchThresholds[static_cast<std::size_t>(t)];
        Label(s, cell, "Step", std::to_string(target), {0, -0.05f, -0.1f}, 0.36f);
      }
    }
    // A loop of its own on purpose: merged into the one above, the first title would become child
    // 1 in place of "GameRow".
    for (int row = 0; row < 2; ++row)
      Label(s, block, "RowTitle" + std::to_string(row), kRowTitles[row],
            {kRowTitleRight, -2.3f - 2.2f * static_cast<float>(row), -0.05f}, 0.3f, kGrey)
          .SetAnchor(engine::TextAnchor::MiddleRight);
    engine::TextMesh& progress = Label(s, block, "Progress", "", {0, -5.55f, -0.05f}, 0.3f, kWhite);
    // Covers -0.7 to -6.3 of the block's 7.1 units, which leaves 1.5 between one plate and the
    // next.
    Plate(s, block, {0, -3.5f, 0.1f}, {10.4f, 5.6f, 0.05f}, kEntryColour);
    Label(s, block, "Name", kTitles[k], {0, -1.25f, -0.05f}, 0.5f, kGold);
    a.AchievementTypes.emplace_back(block);
    a.ProgressTexts.emplace_back(progress);
  }
  // Runs after the last block for the same reason as in the levels menu: parts start on the
  // controls layer, where the list camera does not see them.
  SetLayerTree(slider, kLayerAchievementsList);

  a.ControlsCam = c.controls;
  if (c.sound) a.ButtonSound = *c.sound;
  a.CloseButt = close.collider;
  a.CloseButtAnim = close.anim;
  a.MenuSlider = slider;
  a.Picker = PickerFor(c, panel, list);
  a.ScrollHint = ScrollHint(s, panel);
  // The hint field set just above is read here, so the two lines cannot change places.
  a.ListGrowth = GrowthOf(ListPanelLayout(panel, list, close, *a.ScrollHint));
  panel.SetActive(false);
  return panel;
}

}  // namespace game
