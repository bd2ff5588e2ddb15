/*
 * Registers the game's scenes with the engine and builds a level scene from its map.
 * RegisterGameScenes loads and checks all maps before it registers anything, then gives each map a
 * builder that calls BuildLevelScene. That function works in a fixed order: level, cameras, HUD,
 * organizer, then the panels that fill the organizer's empty objects, and last the coins buttons
 * and the layout. Small structs of plain pointers carry the results from step to step; the objects
 * themselves belong to the scene. The navigation mesh made by the first build of a map is kept and
 * handed to later builds.
 */
#include "game/scenes/scenes.h"

#include <cstdio>
#include <vector>

#include "engine/anim/animation_system.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/nav/nav_system.h"
#include "engine/physics/colliders.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics_system.h"
#include "engine/render/camera.h"
#include "engine/render/text_mesh.h"
#include "game/ads/double_reward.h"
#include "game/base/level_tables.h"
#include "game/base/variable_holder.h"
#include "game/camera/main_cam_script.h"
#include "game/camera/mini_map_cam_script.h"
#include "game/camera/panel_layout.h"
#include "game/maps/game_data.h"
#include "game/maps/map_parser.h"
#include "game/maps/map_requirements.h"
#include "game/match/level_organizer.h"
#include "game/match/start_menu.h"
#include "game/menus/pause_menu.h"
#include "game/panels/advert_parts.h"
#include "game/panels/level_hud.h"
#include "game/panels/level_menus.h"
#include "game/panels/match_panels.h"
#include "game/panels/player_hud.h"
#include "game/panels/results_panel.h"
#include "game/progress/score_board_menu.h"
#include "game/scenes/controls_demo_scene.h"
#include "game/scenes/level_builder.h"
#include "game/scenes/main_menu_scene.h"
#include "game/templates/templates.h"

namespace game {

namespace {

using engine::Object;
using engine::Scene;
using engine::Vec3;

// Where the heads-up display sits in the world, far from any map, in front of the controls camera.
constexpr Vec3 kHudOrigin{0.0f, -500.0f, 0.0f};

// Sets the layer on the object itself, because only the controls camera should draw it; the two
// other level cameras leave this layer out.
Object& HudObject(Scene& scene, Object& parent, const char* name, Vec3 local, bool active) {
  Object& o = scene.CreateObject(name, &parent);
  o.SetLayer(kLayerControls);
  o.GetTransform().SetLocalPosition(local);
  o.SetActive(active);
  return o;
}

engine::TextMesh& HudText(Scene& scene, Object& parent, const char* name, const char* text, Vec3 local,
                          float size = 0.5f) {
  Object& o = HudObject(scene, parent, name, local, true);
  return o.AddComponent<engine::TextMesh>(text, size);
}

// When the camera is straight above or below its target, the usual up vector is parallel to the
// view and gives no orientation, so forward is used instead. The mini-map camera at (0, 40, 0)
// looking at the origin takes that case; the main camera at (0, 23, 10) does not.
engine::Camera& MakeCamera(Scene& scene, const char* name, Vec3 position, Vec3 lookAt) {
  Object& o = scene.CreateObject(name);
  o.GetTransform().SetPosition(position);
  o.GetTransform().LookAt(lookAt,
                          position.z == lookAt.z && position.x == lookAt.x ? engine::kForward : engine::kUp);
  return o.AddComponent<engine::Camera>();
}

// The level's three cameras: the follow camera, the mini-map and the controls camera of the HUD.
struct LevelCameras {
  // These point to components owned by the scene and are meant for use during the build only.
  engine::Camera* main;
  MainCamScript* mainScript;
  engine::Camera* mini;
  MiniMapCamScript* miniScript;
  engine::Camera* controls;
};

LevelCameras MakeLevelCameras(Scene& s) {
  engine::Camera& main = MakeCamera(s, "MainCamera", {0, 23, 10}, {0, 0, 0});
  main.SetPerspective(50.0f);
  main.outdoor = true;
  // A phone held sideways is about twice as wide as high: limit the horizontal field so figures at
  // the screen's edges are not stretched.
  main.lens.maxHorizontalFieldOfView = 75.0f;
  // Pointers are drawn for the mini-map and controls for the HUD camera, so the main view leaves
  // out both layers.
  main.cullingMask = ~(engine::LayerBit(kLayerPointers) | engine::LayerBit(kLayerControls));
  auto& mainScript = main.GetObject().AddComponent<MainCamScript>();
  mainScript.ThisTransform = main.GetObject();

  engine::Camera& mini = MakeCamera(s, "MiniMapCamera", {0, 40, 0}, {0, 0, 0});
  // The same way up as the main camera (which looks along -z from behind the player), so a target
  // to the left on the screen is to the left on the map too.
  mini.GetObject().GetTransform().LookAt({0, 0, 0}, -engine::kForward);
  // Orthographic, so a distance on the map looks the same in the middle and at the edge.
  mini.SetOrthographic(16.0f);
  // 0.74 + 0.24 and 0.70 + 0.28 both come to 0.98, which leaves a margin of 2% of the screen
  // beyond the map on each axis.
  mini.SetViewport({0.74f, 0.70f, 0.24f, 0.28f});
  mini.depth = 1;
  // Its own background: what it leaves out (water, beyond the field) must not show the main view.
  mini.clearFlags = engine::ClearFlags::SolidColor;
  mini.backgroundColor = {0.10f, 0.14f, 0.20f, 1.0f};
  mini.cullingMask = engine::LayerBit(engine::kLayerLevel) | engine::LayerBit(engine::kLayerBody) |
                     engine::LayerBit(kLayerPointers);
  auto& miniScript = mini.GetObject().AddComponent<MiniMapCamScript>();
  miniScript.ThisTransform = mini.GetObject();

  engine::Camera& controls = MakeCamera(s, "ControlsCamera", kHudOrigin + Vec3{0, 0, -10}, kHudOrigin);
  controls.SetOrthographic(5.0f);
  // The highest of the three depths: the HUD is drawn over the main view and the mini-map, and
  // clears only depth so that both stay visible.
  controls.depth = 2;
  controls.clearFlags = engine::ClearFlags::DepthOnly;
  controls.cullingMask = engine::LayerBit(kLayerControls);
  return {&main, &mainScript, &mini, &miniScript, &controls};
}

// The heads-up display: the shared holder with its buttons and texts, and the organizer's timers
// and counter bars.
struct LevelHud {
  // The roots and the texts are kept apart because the organizer takes both: the root to show or
  // hide a timer, the text to write in it.
  Object* root;
  Object* selectControls;
  Object *normalTimer, *survivalTimer;
  engine::TextMesh *normalTimerText, *survivalTimerText;
  HudCounter chasers, flags, areas, runners;
};

// The cameras are put in the holder before BuildPlayerHud receives it, so keep that order. The
// function returns the holder that later steps find again through the HUD's root.
VariableHolder& FillVariableHolder(Scene& s, Object& hud, const LevelCameras& cameras) {
  auto& holder = hud.AddComponent<VariableHolder>();
  holder.MainCam = cameras.main->GetObject();
  holder.ControlsCam = *cameras.controls;
  BuildPlayerHud(s, hud, holder);
  Object& achievement = HudObject(s, hud, "AchievementInfoBoard", {0, 3, 0}, true);
  holder.AchievementInfoBoard = achievement;
  holder.AchievementInfoText = HudText(s, achievement, "AchievementInfoText", "", {0, 0.3f, 0});
  holder.AchievementCoinsText = HudText(s, achievement, "AchievementCoinsText", "", {0, -0.3f, 0});
  // Hidden after its two texts have been added; the board starts empty.
  achievement.SetActive(false);
  // The first entry in the list of coin totals. AddCoinsButtons appends those of the start and
  // pause panels.
  holder.TotalCoinsTexts.push_back(MakeCoinsCounter(s, hud));
  return holder;
}

LevelHud MakeHud(Scene& s, const LevelCameras& cameras) {
  Object& hud = s.CreateObject("HUD");
  hud.SetLayer(kLayerControls);
  hud.GetTransform().SetPosition(kHudOrigin);
  const VariableHolder& holder = FillVariableHolder(s, hud, cameras);

  // Starts with all pointers null; the lines below fill every one of them before the struct is
  // returned.
  LevelHud out{};
  out.root = &hud;
  out.selectControls = &BuildSelectControlsPanel(s, hud, holder);
  // MakeTimer delivers two things: it returns the text and sets the timer's root through its last
  // argument.
  out.normalTimerText = &MakeTimer(s, hud, "NormalModeTimer", out.normalTimer);
  out.survivalTimerText = &MakeTimer(s, hud, "SurvivalModeTimer", out.survivalTimer);
  // The chasers counter counts the chasers' side; each says what it counts.
  out.chasers = MakeHudCounter(s, hud, "TotalChasersBar", "CHASERS", {0.95f, 0.35f, 0.3f, 1});
  out.flags = MakeHudCounter(s, hud, "TotalFlagsBar", "FLAGS", {0.95f, 0.8f, 0.2f, 1});
  out.areas = MakeHudCounter(s, hud, "TotalAreasBar", "AREAS", {0.4f, 0.85f, 0.95f, 1});
  out.runners = MakeHudCounter(s, hud, "TotalRunnersBar", "RUNNERS", {0.35f, 0.6f, 1.0f, 1});
  out.runners.bar->SetActive(true);  // every mode shows the runners counter
  return out;
}

// The organizer, wired to the level, the cameras, the HUD, its panels and the templates. It sets the
// level up when the scene's build ends.
LevelOrganizer& AddOrganizer(Scene& s, const MapData& map, const LevelLayout& level,
                             const LevelCameras& cameras, const LevelHud& hud) {
  // Makes an empty, hidden object at the HUD's origin. The organizer refers to it at once, and the
  // panel builders that run later put the contents in.
  auto panel = [&](const char* name) -> Object& { return HudObject(s, *hud.root, name, {0, 0, 0}, false); };
  // One pool for every burst of the match: sized for sixty characters running at once.
  auto& effects = s.CreateObject("Effects").AddComponent<engine::EffectPool>(768, 12);
  // What a template needs from this level. Bound ties it to each template function, so the
  // organizer can make characters and goals without knowing about cameras or effects.
  const TemplateContext templates{cameras.main->GetObject(), cameras.mini, effects};
  auto& org = s.CreateObject("LevelOrganizer").AddComponent<LevelOrganizer>();
  // A failed navigation build does not stop the scene here; its error travels to the organizer
  // with the rest of the set-up.
  org.SetUpError = level.navError;
  org.HowManyGifts = map.howManyGifts;
  org.GiftsInterval = map.giftsInterval;
  org.UsingObstructions = map.usingObstructions;
  org.UsingEnemyAreas = map.usingEnemyAreas;
  org.SelectControlsMenu = *hud.selectControls;
  org.TotalFlagSubReqd = map.flagSubmissions;
  org.PlayerControlsObj = panel("PlayerControls");
  org.StartMenu = panel("StartMenu");
  org.StartCountDownObj = panel("StartCountDown");
  // The level's slot and point objects are dereferenced without a test, here and below. BuildLevel
  // must supply all of them, even for a map that has no use for some.
  org.AllObstructionsObj = *level.obstructionSlots;
  org.AllObstructionsSoundsObj = *level.obstructionSounds;
  org.AllEnemyAreasObj = *level.enemyAreaSlots;
  org.TotalFlagsBar = *hud.flags.bar;
  org.TotalFlagsBarT = *hud.flags.fill;
  org.TotalFlagsText = hud.flags.text;
  org.FlagColTemplate = Bound(FlagCollectionTemplate, templates);
  org.FlagColPointsObj = *level.flagCollectionPoints;
  org.FlagSubTemplate = Bound(FlagSubmissionTemplate, templates);
  org.FlagSubPointsObj = *level.flagSubmissionPoints;
  org.TotalAreasBar = *hud.areas.bar;
  org.TotalAreasBarT = *hud.areas.fill;
  org.TotalAreasText = hud.areas.text;
  org.AreaTemplate = Bound(game::AreaTemplate, templates);
  org.AreaPointsObj = *level.areaPoints;
  org.TotalChasersBar = *hud.chasers.bar;
  org.TotalChasersBarT = *hud.chasers.fill;
  org.TotalChasersText = hud.chasers.text;
  org.NormalModeTimer = *hud.normalTimer;
  org.NormalModeTimerText = hud.normalTimerText;
  org.ChaserTemplate = Bound(game::ChaserTemplate, templates);
  org.ChaserPointsObj = *level.chaserPoints;
  org.RunnerTemplate = Bound(game::RunnerTemplate, templates);
  org.RunnerPointsObj = *level.runnerPoints;
  // The order matters: the chaser's template is at index 0 and the runner's at index 1.
  org.PlayerTemplate = {Bound(PlayerChaserTemplate, templates), Bound(PlayerRunnerTemplate, templates)};
  org.PlayerPointsObj = *level.playerPoints;
  org.RoutePointsObj = *level.routePoints;
  org.MiniMapCameraScript = cameras.miniScript;
  org.MainCameraScript = cameras.mainScript;
  org.TotalRunnersBar = *hud.runners.bar;
  org.TotalRunnersBarT = *hud.runners.fill;
  org.TotalRunnersText = hud.runners.text;
  org.LastRunnerMsg = panel("LastRunnerMsg");
  for (Object* gift : level.giftObjects) org.InGameGifts.push_back(*gift);
  org.PlayerVictory = panel("PlayerVictory");
  org.PlayerDefeat = panel("PlayerDefeat");
  org.PlayerDefeatMenu = panel("PlayerDefeatMenu");
  org.SurvivalModeTimer = *hud.survivalTimer;
  org.SurvivalModeTimerText = hud.survivalTimerText;
  return org;
}

// Coins buttons where the match stands still (the start panel and the pause menu); the coin totals
// those panels show are refreshed with the HUD's when an advert pays.
void AddCoinsButtons(Scene& s, const LevelOrganizer& org, Object& hud, engine::Camera& controls,
                     VariableHolder& holder) {
  // May be null when the holder has no sound; it is passed on as a pointer for that reason.
  engine::AudioSource* sound = holder.ButtonSound.Get();
  // Needs the panels to be filled already. Before that, the StartMenu object exists but has no
  // layout or menu component, and both steps below would be skipped without a word.
  if (Object* start = org.StartMenu.Get()) {
    Object& button = AddCoinsMenuButton(s, *start, {-3.8f, -2.7f, 0}, controls, sound);
    if (auto* layout = start->GetComponent<PanelLayout>()) layout->Add(button, true);  // beside PLAY
    if (const StartMenu* menu = start->GetComponent<StartMenu>())
      holder.TotalCoinsTexts.push_back(menu->TotalCoinsText);
  }
  // The pause panel is found by its name among the HUD's direct children. Renaming it or moving it
  // deeper would drop its coins button and its total without any error. The button goes under the
  // panel, so the list being walked is not the one that grows.
  for (engine::Transform* child : hud.GetTransform().Children()) {
    if (child->GetObject().Name() != "PauseMenu") continue;
    Object& button = AddCoinsMenuButton(s, child->GetObject(), {-4.8f, 0.3f, -0.2f}, controls, sound);
    if (auto* layout = child->GetObject().GetComponent<PanelLayout>()) layout->Add(button, true);
    if (const PauseMenu* menu = child->GetObject().GetComponent<PauseMenu>())
      holder.TotalCoinsTexts.push_back(menu->TotalCoinsText);
  }
}

}  // namespace

// navMesh may be null, as on the first build of a map. The mesh that the level ends up with is
// returned, so the caller can pass it in next time.
std::shared_ptr<const engine::NavMesh> BuildLevelScene(Scene& scene, const MapData& map,
                                                       std::shared_ptr<const engine::NavMesh> navMesh) {
  return scene.Instantiate([&](Scene& s) {
    const LevelLayout level = BuildLevel(s, map, std::move(navMesh));
    const LevelCameras cameras = MakeLevelCameras(s);
    const LevelHud hud = MakeHud(s, cameras);
    LevelOrganizer& org = AddOrganizer(s, map, level, cameras, hud);
    // The holder was added to the HUD's root by FillVariableHolder. Without one, the panels are
    // built with no sound, and the coins buttons and the HUD layout are left out.
    VariableHolder* holder = hud.root->GetComponent<VariableHolder>();
    BuildMatchPanels(s, org, *cameras.controls, holder ? holder->ButtonSound.Get() : nullptr);
    BuildLevelMenus(s, org, *cameras.controls, holder ? holder->ButtonSound.Get() : nullptr);
    // Only a results panel that has a score board gets the advert callbacks; a null result is
    // simply passed over.
    if (ScoreBoardMenu* board =
            BuildResultsPanel(s, org, *cameras.controls, holder ? holder->ButtonSound.Get() : nullptr)) {
      board->OnWatchAdvertisement = RequestDoubleReward;
      board->LastAdvertWord = LastAdvertWord;
    }
    // After the panel builders, whose components it looks up, and before the layout, so the HUD is
    // laid out with everything in it.
    if (holder) AddCoinsButtons(s, org, *hud.root, *cameras.controls, *holder);
    if (holder) LayOutLevelHud(s, *hud.root, *cameras.controls, *cameras.mini, *holder, org);
    return level.navMesh;
  });
}

// Returns false at the first failure and describes it in error, which may be null. No scene is
// registered by then, because all maps are read and checked first. A mapsDir that is not empty is
// used as it stands; an empty one starts the search for the data folder.
bool RegisterGameScenes(engine::Engine& engine, std::string* error, const std::string& mapsDir) {
  std::string dir = mapsDir;
  if (dir.empty()) {
    const engine::DataFolder data = FindGameDataFolder();
    if (!data.path) {
      if (error) {
        *error = "no game data (maps/map01.txt) in";
        // Lists every place that was searched, so the message shows where the folder was expected.
        for (const std::string& place : data.tried) *error += " " + place;
        *error += std::string("; set ") + kDataFolderVariable + " to the data folder";
      }
      return false;
    }
    dir = *data.path + "/maps";
  }
  std::vector<std::shared_ptr<const MapData>> maps;
  // Maps are numbered from 1, so map 1 ends up at index 0 of the vector and map n at n - 1.
  for (int map = 1; map <= kMapCount; ++map) {
    MapParseResult parsed = LoadMapFile(MapFilePath(dir, map));
    if (!parsed) {
      if (error) *error = parsed.error.ToString();
      return false;
    }
    const std::vector<std::string> problems = CheckMapForLevels(*parsed.map, map);
    if (!problems.empty()) {
      // Only the first problem is reported, with the name of the map file in front.
      if (error) *error = parsed.map->file + ": " + problems.front();
      return false;
    }
    // Held by shared pointer, so the scene builders keep the data alive after this function has
    // returned.
    maps.push_back(std::make_shared<const MapData>(std::move(*parsed.map)));
  }
  // Installed now, while the engine walks nothing: a level's first collider or agent would
  // otherwise install them in the middle of a frame.
  engine::PhysicsSystem::Install(engine);
  engine::NavSystem::Install(engine);
  engine::AnimationSystem::Install(engine);
  engine::SceneManager& scenes = engine.Scenes();
  // The menu has index 0 and each map has its own number, so indices 0 to kMapCount are taken. The
  // controls demo needs one outside that range.
  scenes.Register(0, "MainMenu", BuildMainMenuScene);
  scenes.Register(kControlsDemoBuildIndex, kControlsDemoSceneName, BuildControlsDemoScene);
  for (int map = 1; map <= kMapCount; ++map) {
    std::shared_ptr<const MapData> data = maps[static_cast<std::size_t>(map - 1)];
    // A shared slot for the map's navigation mesh, empty at first. The builder captures the outer
    // pointer, so copies of it still use the same slot. The first load passes null and stores the
    // resulting mesh; when the map is loaded again, that mesh is passed in.
    auto baked = std::make_shared<std::shared_ptr<const engine::NavMesh>>();
    scenes.Register(map, MapSceneName(map),
                    [data, baked](Scene& scene) { *baked = BuildLevelScene(scene, *data, *baked); });
  }
  return true;
}

}  // namespace game
