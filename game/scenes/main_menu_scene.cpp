/*
 * Assembles the main menu scene in one pass: organizer and backdrop, then the controls camera with
 * its click sound, then the main menu panel, then the panels that open over it. A panel that leads
 * to another takes it as a parameter, so the panels are built from the last one reached back to
 * the first: levels, then modes, then online/offline. The builders in the unnamed namespace make
 * the parts, hand them to the panel's component, hide the panel and return its root. The MainMenu
 * component is added near the end, when all that it refers to exists.
 */
#include "game/scenes/main_menu_scene.h"

#include <string>
#include <vector>

#include "engine/anim/clip_player.h"
#include "engine/audio/audio_source.h"
#include "engine/core/scene.h"
#include "engine/physics/colliders.h"
#include "engine/physics/layers.h"
#include "engine/platform/text_field.h"
#include "engine/render/camera.h"
#include "engine/render/text_mesh.h"
#include "game/base/variable_holder.h"
#include "game/looks/game_sounds.h"
#include "game/menus/input_player_name.h"
#include "game/menus/main_menu.h"
#include "game/menus/main_menu_lev_org.h"
#include "game/menus/modes_menu.h"
#include "game/menus/on_line_off_line_menu.h"
#include "game/menus/quit_menu.h"
#include "game/menus/services_object.h"
#include "game/panels/advert_parts.h"
#include "game/panels/menu_layout.h"
#include "game/panels/menu_parts.h"
#include "game/panels/progress_panels.h"
#include "game/scenes/menu_backdrop.h"
#include "game/templates/templates.h"

namespace game {

namespace {

using engine::Object;
using engine::Scene;
using engine::Vec3;
using engine::Vec4;
using namespace menu_parts;

// The controls camera stands at z = -10 and looks along +z. The main menu's own buttons are 8 units
// in front of it (their rays reach 10); the panels over it are nearer, each one above the last.
constexpr float kCameraZ = -10.0f;
constexpr float kMenuZ = -2.0f;
// Buttons stand 0.2 in front of their own panel, so the one-unit steps keep the stack in order: a
// button of this layer lies at z = -5.2, still behind the modes panel at -6. Keep any new layer
// further from its neighbours than that offset.
constexpr float kPanelZ = -5.0f;   // name entry, achievements, upgrades, online/offline
constexpr float kModesZ = -6.0f;   // over the online/offline panel
constexpr float kLevelsZ = -7.0f;  // over the modes panel
constexpr float kQuitZ = -8.0f;    // the back key's question, over everything

constexpr Vec4 kWebColour{0.35f, 0.35f, 0.45f, 1.0f};
constexpr engine::Vec2 kNameRoom{4.6f, 0.5f};   // sixteen characters at the name's size
constexpr engine::Vec2 kTotalRoom{1.9f, 0.5f};  // seven digits

// What the panel builders have in common. The pointers do not own anything; both components sit on
// the controls camera's object. The builders dereference camera without a test, so it must be set,
// while a null sound just leaves the panel's ButtonSound unset.
struct Shared {
  engine::Camera* camera;
  engine::AudioSource* sound;
};

// Panels differ from one another only in depth: x and y stay 0, and since MenuRoot is not moved,
// the local z given here is also the world z.
Object& PanelRoot(Scene& s, Object& root, const char* name, float z) {
  return Part(s, root, name, {0, 0, z});
}

// displayName is the name text on the main menu, not a part of this panel. It is passed in so that
// the component can reach it, which means the main menu's texts have to be built first.
Object& BuildNameEntry(Scene& s, Object& root, const Shared& shared, engine::TextMesh& displayName) {
  Object& panel = PanelRoot(s, root, "InputPlayerName", kPanelZ);
  Backdrop(s, panel, {10.0f, 5.5f, 0.1f}, kPanelColour);
  engine::TextMesh& title = Label(s, panel, "Title", "Enter your name", {0, 1.8f, 0}, 0.6f, kGold);
  Object& field = Part(s, panel, "InputPlayerNameText", {0, 0.4f, -0.1f});
  Plate(s, field, {0, 0, 0.1f}, {7.0f, 1.0f, 0.05f}, {0.15f, 0.18f, 0.25f, 1.0f});
  // The field limits the length of the name, while kNameRoom reserves the width for it on the main
  // menu. If the limit grows, that room has to grow too.
  auto& text = field.AddComponent<engine::TextField>(kPlayerNameMaxCharacters);
  text.TakeKeyboardOnEnable = true;
  engine::TextMesh& typed = Label(s, field, "Typed", "|", {0, 0, -0.05f}, 0.5f);
  const Button submit =
      MakeButton(s, panel, "SubmitButt", {0, -1.5f, -0.2f}, {3.0f, 1.0f}, kGoColour, "OK", 0.5f);
  auto& c = panel.AddComponent<InputPlayerName>();
  c.ControlsCam = *shared.camera;
  if (shared.sound) c.ButtonSound = *shared.sound;
  c.SubmitButtColl = submit.collider;
  c.SubmitButtAnim = submit.anim;
  c.InputPlayerNameText = text;
  c.DisplayNameObj = displayName;
  c.FieldText = typed;
  // Starts with the counter's wording for an empty name, so the text is right before the first key
  // is typed.
  c.CounterText = Label(s, panel, "CounterText", NameCounter(""), {3.0f, -0.4f, 0}, 0.3f, kGrey);
  // Made hidden, and at the same height as the counter (-0.4). The two get rows of their own in
  // the layout below, so they need not share that spot.
  Object& hint = Part(s, panel, "RefusedHint", {0, -0.4f, 0}, false);
  Label(s, hint, "Text", "The game cannot show that character.\nPlease use another.", {0, 0, 0}, 0.3f, kGold);
  c.RefusedHint = hint;
  // The order of the calls is the order of the rows from top to bottom. The counter is given a
  // fixed room of 1.4 by 0.35 because its text changes after it has been laid out.
  menu_layout::For(panel)
      .Row()
      .Add(title.GetObject())
      .Row()
      .Add(field)
      .Row()
      .Add(c.CounterText->GetObject(), false, {1.4f, 0.35f})
      .Row()
      .Add(hint)
      .Row()
      .Add(*submit.object, true);
  // Hidden last, once the parts and references are in place. The caller hands the returned root to
  // MainMenu.
  panel.SetActive(false);
  return panel;
}

// levelsMenu must already be built, since the component stores it as the panel that follows the
// choice of a mode.
Object& BuildModesMenu(Scene& s, Object& root, const Shared& shared, Object& levelsMenu) {
  Object& panel = PanelRoot(s, root, "ModesMenu", kModesZ);
  Backdrop(s, panel, {12.0f, 8.0f, 0.1f}, kPanelColour);
  engine::TextMesh& title = Label(s, panel, "Title", "Choose a mode", {0, 3.2f, 0}, 0.65f, kGold);
  // Matched by index with ModesMenu::AllModesNames, whose size bounds the loop below. A mode added
  // there needs a title here at the same position, or the loop reads past the end of this array.
  static constexpr const char* kTitles[] = {"NORMAL", "SOLO SURVIVE", "TEAM SURVIVE", "AREA SECURE",
                                            "FLAG CAPTURE"};
  auto& c = panel.AddComponent<ModesMenu>();
  PanelLayout& layout = menu_layout::For(panel, true);  // over the main menu
  std::vector<Object*> modeButtons;
  for (int i = 0; i < static_cast<int>(ModesMenu::AllModesNames.size()); ++i) {
    // Rows are 1.05 apart and buttons 0.85 high, which leaves a gap of 0.2. The first stands at y
    // = 2.0 and the fifth at 2.0 - 4.2 = -2.2, inside the backdrop's lower edge at -4.
    const float y = 2.0f - 1.05f * static_cast<float>(i);
    const Button b = MakeButton(s, panel, "PlayButton" + std::to_string(i), {0, y, -0.2f}, {5.0f, 0.85f},
                                kChoiceColour, kTitles[i], 0.38f);
    // Collider and animation are pushed together, so one index finds both and is also the index of
    // the mode.
    c.PlayButtons.emplace_back(b.collider);
    c.PlayButtonsAnims.emplace_back(b.anim);
    modeButtons.push_back(b.object);
  }
  const Button close =
      MakeButton(s, panel, "CloseButt", {4.6f, 3.2f, -0.2f}, {1.8f, 0.8f}, kStopColour, "CLOSE", 0.32f);
  // The title and CLOSE share the first row. The last Row() opens an empty one, which the loop
  // below fills with the mode buttons.
  layout.Row().Add(title.GetObject()).Add(*close.object, true).Row();
  for (Object* b : modeButtons) layout.Add(*b, true);  // as many abreast as the width takes
  c.ControlsCam = *shared.camera;
  if (shared.sound) c.ButtonSound = *shared.sound;
  c.CloseButt = close.collider;
  c.CloseButtAnim = close.anim;
  c.LevelsMenuObj = levelsMenu;
  panel.SetActive(false);
  return panel;
}

// Takes the modes panel for the same reason that the modes panel takes the levels: the component
// keeps it as the next step.
Object& BuildOnLineOffLine(Scene& s, Object& root, const Shared& shared, Object& modesMenu) {
  Object& panel = PanelRoot(s, root, "OnLineOffLineMenu", kPanelZ);
  Backdrop(s, panel, {10.0f, 5.0f, 0.1f}, kPanelColour);
  engine::TextMesh& title = Label(s, panel, "Title", "How do you want to play?", {0, 1.6f, 0}, 0.55f, kGold);
  const Button on =
      MakeButton(s, panel, "OnLineButt", {-2.2f, -0.4f, -0.2f}, {3.6f, 1.2f}, kChoiceColour, "ONLINE", 0.45f);
  const Button off = MakeButton(s, panel, "OffLineButt", {2.2f, -0.4f, -0.2f}, {3.6f, 1.2f}, kChoiceColour,
                                "OFFLINE", 0.45f);
  auto& c = panel.AddComponent<OnLineOffLineMenu>();
  c.ControlsCam = *shared.camera;
  if (shared.sound) c.ButtonSound = *shared.sound;
  c.OnLineButtColl = on.collider;
  c.OnLineButtAnim = on.anim;
  c.OffLineButtColl = off.collider;
  c.OffLineButtAnim = off.anim;
  c.ModesMenuObj = modesMenu;
  menu_layout::For(panel).Row().Add(title.GetObject()).Row().Add(*on.object, true).Add(*off.object, true);
  panel.SetActive(false);
  return panel;
}

// Asked by the back key on the main menu; over every other panel.
Object& BuildQuitMenu(Scene& s, Object& root, const Shared& shared) {
  // Unlike the other panels built in this namespace, this one gets no layout rows, so its parts
  // keep the positions written here. The buttons span x = -3.6 to -0.4 and 0.4 to 3.6, within a
  // backdrop 9 wide.
  Object& panel = PanelRoot(s, root, "QuitMenu", kQuitZ);
  Backdrop(s, panel, {9.0f, 4.2f, 0.1f}, kPanelColour);
  Label(s, panel, "Title", "Quit the game?", {0, 1.1f, 0}, 0.6f, kGold);
  const Button yes =
      MakeButton(s, panel, "QuitYesButt", {-2.0f, -0.6f, -0.2f}, {3.2f, 1.1f}, kStopColour, "QUIT", 0.45f);
  const Button no =
      MakeButton(s, panel, "CloseButt", {2.0f, -0.6f, -0.2f}, {3.2f, 1.1f}, kGoColour, "STAY", 0.45f);
  auto& c = panel.AddComponent<QuitMenu>();
  c.ControlsCam = *shared.camera;
  if (shared.sound) c.ButtonSound = *shared.sound;
  c.QuitYesButtColl = yes.collider;
  c.QuitYesButtAnim = yes.anim;
  // STAY fills the close slots: staying only means closing the question.
  c.CloseButtColl = no.collider;
  c.CloseButtAnim = no.anim;
  panel.SetActive(false);
  return panel;
}

}  // namespace

void BuildMainMenuScene(Scene& scene) {
  scene.Instantiate([](Scene& s) {
    // First: its creation step makes the services object before anything reads the data store.
    auto& org = s.CreateObject("MainMenuLevOrg").AddComponent<MainMenuLevOrg>();
    org.AdsManagerTemplate = GameServicesTemplate;
    BuildMenuBackdrop(s);

    Object& camObject = s.CreateObject("ControlsCamera");
    camObject.GetTransform().SetPosition({0, 0, kCameraZ});
    auto& cam = camObject.AddComponent<engine::Camera>();
    // An orthographic view draws panels at different depths at the same scale, so z decides only
    // what covers what and which button a ray meets first.
    cam.SetOrthographic(5.0f);
    cam.clearFlags = engine::ClearFlags::DepthOnly;  // over the live backdrop
    cam.backgroundColor = {0.08f, 0.12f, 0.2f, 1.0f};
    // The exact counterpart of the backdrop camera's mask, which leaves out this one layer. Menu
    // objects must therefore be on kLayerControls, or they would turn up in the backdrop's view
    // instead.
    cam.cullingMask = engine::LayerBit(kLayerControls);
    auto& sound = camObject.AddComponent<engine::AudioSource>(sounds::ButtonClick());
    const Shared shared{&cam, &sound};

    Object& root = s.CreateObject("MenuRoot");
    root.SetLayer(kLayerControls);

    Object& menuObj = Part(s, root, "MainMenu", {0, 0, kMenuZ}, false);  // the organizer shows it
    // A light veil over the live backdrop, so the menu's texts and buttons stand out from it.
    Object& background = Plate(s, menuObj, {0, 0, 12.0f}, {40.0f, 12.0f, 0.1f}, {0.05f, 0.09f, 0.18f, 0.3f});
    engine::TextMesh& title = Title(s, menuObj, "Title", "TAGFIELD", {0, 3.3f, 0}, 1.1f, kGold);
    engine::TextMesh& nameLabel = Label(s, menuObj, "NameLabel", "Player", {-5.6f, 4.3f, 0}, 0.3f, kGrey);
    engine::TextMesh& name = Label(s, menuObj, "DisplayNameObj", "", {-5.6f, 3.8f, 0}, 0.45f);
    engine::TextMesh& coinsLabel = Label(s, menuObj, "CoinsLabel", "Coins", {4.8f, 4.3f, 0}, 0.3f, kGrey);
    engine::TextMesh& coins = Label(s, menuObj, "TotalCoinsText", "0", {4.8f, 3.8f, 0}, 0.45f);
    engine::TextMesh& boostersLabel =
        Label(s, menuObj, "BoostersLabel", "Boosters", {6.6f, 4.3f, 0}, 0.3f, kGrey);
    engine::TextMesh& boosters = Label(s, menuObj, "TotalBoostersText", "0", {6.6f, 3.8f, 0}, 0.45f);

    const Button play =
        MakeButton(s, menuObj, "PlayButt", {0, 1.2f, 0}, {4.4f, 1.6f}, kGoColour, "PLAY", 0.8f);
    const Button ach = MakeButton(s, menuObj, "AchMenuButt", {-4.2f, -1.0f, 0}, {3.6f, 1.1f}, kChoiceColour,
                                  "ACHIEVEMENTS", 0.36f);
    const Button upgrade =
        MakeButton(s, menuObj, "UpgradeButt", {0, -1.0f, 0}, {3.6f, 1.1f}, kChoiceColour, "UPGRADES", 0.4f);
    const Button modes =
        MakeButton(s, menuObj, "ModesButt", {4.2f, -1.0f, 0}, {3.6f, 1.1f}, kChoiceColour, "MODES", 0.4f);
    const Button facebook = MakeButton(s, menuObj, "FacebookButt", {-2.2f, -3.1f, 0}, {3.6f, 0.9f},
                                       kWebColour, "FOLLOW US", 0.34f);
    const Button rate =
        MakeButton(s, menuObj, "RateButt", {2.2f, -3.1f, 0}, {3.6f, 0.9f}, kWebColour, "RATE US", 0.34f);
    Object& coinsButton = AddCoinsMenuButton(s, menuObj, {6.4f, 2.9f, 0}, cam, &sound);
    // Shares its place with WebNote below. It starts hidden, and the layout pins it to the note so
    // that both stay together when the rows move.
    Object& loading = Part(s, menuObj, "LevelLoadingIndicator", {0, -4.3f, -0.5f}, false);
    loading.AddComponent<engine::TextMesh>("Loading...", 0.45f).SetColor(kGold);
    engine::TextMesh& webNote = Label(s, menuObj, "WebNote", "", {0, -4.3f, -0.5f}, 0.36f, kGold);
    webNote.SetMaxWidth(6.0f);  // whatever it says stays within the room kept for it
    // Hidden while there is nothing to say. It still takes part in the layout, with a fixed room,
    // because it is empty at that time.
    webNote.GetObject().SetActive(false);
    // Room for the longest name and for totals of seven digits, however short they are when laid out.
    PanelLayout& layout = menu_layout::For(menuObj);
    // The veil is listed as a cover of the screen instead of being added to a row, since it
    // belongs behind all the rows.
    layout.ScreenCovers.emplace_back(background);
    layout.Row()
        .Add(menu_layout::Figure(nameLabel.GetObject(), name.GetObject(), kNameRoom))
        .Add(menu_layout::Figure(coinsLabel.GetObject(), coins.GetObject(), kTotalRoom))
        .Add(menu_layout::Figure(boostersLabel.GetObject(), boosters.GetObject(), kTotalRoom))
        .Add(coinsButton, true)
        .Row()
        .Add(title.GetObject())
        .Row()
        .Add(*play.object, true)
        .Row()
        .Add(*ach.object, true)
        .Add(*upgrade.object, true)
        .Add(*modes.object, true)
        .Row()
        .Add(*facebook.object, true)
        .Add(*rate.object, true)
        .Row()
        .Add(webNote.GetObject(), false, {6.0f, 0.5f})
        .Pin(loading, webNote.GetObject());

    // The first three builders take camera, sound and depth in one braced argument. Levels must
    // come before modes, and modes before online/offline, because each result is passed to the
    // next.
    Object& achPanel = BuildAchievementsMenu({s, root, cam, &sound, kPanelZ});
    Object& upgradePanel = BuildStaminaBoostUpgrade({s, root, cam, &sound, kPanelZ});
    Object& levelsPanel = BuildLevelsMenu({s, root, cam, &sound, kLevelsZ});
    Object& modesPanel = BuildModesMenu(s, root, shared, levelsPanel);
    Object& onOff = BuildOnLineOffLine(s, root, shared, modesPanel);
    Object& nameEntry = BuildNameEntry(s, root, shared, name);
    BuildQuitMenu(s, root, shared);

    // Added to an object that is still inactive, so the fields below are filled before the
    // organizer shows the menu.
    auto& menu = menuObj.AddComponent<MainMenu>();
    menu.ControlsCam = cam;
    menu.ButtonSound = sound;
    menu.TotalCoinsText = coins;
    menu.TotalBoostersText = boosters;
    menu.PlayButtColl = play.collider;
    menu.PlayButtAnim = play.anim;
    menu.AchMenuButtColl = ach.collider;
    menu.AchMenuButtAnim = ach.anim;
    menu.AchMenuObj = achPanel;
    menu.UpgradeButtColl = upgrade.collider;
    menu.UpgradeButtAnim = upgrade.anim;
    menu.UpgradeMenuObj = upgradePanel;
    menu.FacebookButtColl = facebook.collider;
    menu.FacebookButtAnim = facebook.anim;
    menu.RateButtColl = rate.collider;
    menu.RateButtAnim = rate.anim;
    menu.ModesButtColl = modes.collider;
    menu.ModesButtAnim = modes.anim;
    menu.OnLineOffLineMenuObj = onOff;
    // This field takes the panel's root object, although it has the same name as the component on
    // that panel.
    menu.InputPlayerName = nameEntry;
    menu.DisplayNameObj = name;
    menu.LevelLoadingIndicator = loading;
    menu.WebNote = webNote;
    org.MainMenuObj = menuObj;

    // The coins panel and the advert payout take the scene's camera, sound and coin texts from here.
    auto& holder = s.CreateObject("VariableHolder").AddComponent<VariableHolder>();
    holder.ControlsCam = cam;
    holder.ButtonSound = sound;
    // A list, because other scenes show the total in several places; here there is only the main
    // menu's text.
    holder.TotalCoinsTexts.emplace_back(coins);
  });
}

}  // namespace game
