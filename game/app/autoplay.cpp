#include "game/app/autoplay.h"

#include <cmath>
#include <string_view>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/input/touch_buttons.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_world.h"
#include "engine/physics/collider.h"
#include "engine/platform/text_entry.h"
#include "engine/platform/text_field.h"
#include "engine/render/camera.h"
#include "game/base/layers_and_sizes.h"
#include "game/base/variable_holder.h"
#include "game/camera/mini_map_cam_script.h"
#include "game/match/level_organizer.h"
#include "game/match/start_menu.h"
#include "game/menus/input_player_name.h"
#include "game/menus/main_menu.h"
#include "game/player/player_roles.h"
#include "game/player/player_script.h"

namespace game {

namespace {

using engine::TouchEvent;
using engine::TouchEventKind;
using engine::Vec2;
using engine::Vec3;

constexpr int kButtonFinger = 9;
constexpr float kStepPixels = 6.0f;        // one steering move; only its direction counts
constexpr float kHandOverPixels = 160.0f;  // the finger starts afresh before it leaves the screen
constexpr float kCornerReached = 0.35f;    // units: a path corner this near is passed
constexpr float kArrived = 0.3f;           // units: the goal is reached
constexpr double kTapGap = 0.6;            // seconds between two taps: a press acts after 0.5 s
constexpr float kSnap = 2.5f;              // units: how far a point may be from the walkable area
constexpr float kCosTurn = 0.9986f;        // a heading change under ~3 degrees is not sent

// Button names the bot may meet on a panel before the match, in the order it presses them: the
// control choice of the first level (touch steering), then the start panel's play button.
constexpr std::string_view kPanelButtons[] = {"TouchControlButt"};
constexpr const char* kBotName = "Autoplay";  // typed when the main menu asks for a name

float Flat(Vec3 a, Vec3 b) { return glm::length(Vec2{a.x - b.x, a.z - b.z}); }

bool Shown(const engine::Handle<engine::Object>& o) {
  const engine::Object* obj = o.Get();
  return obj && obj->ActiveInHierarchy();
}

}  // namespace

AutoplayBot::AutoplayBot(engine::Engine& engine, BotSkill skill, std::uint64_t seed)
    : engine_(engine), skill_(skill, seed), brain_(skill_.Profile().brain) {
  path_.reserve(engine::NavMesh::kMaxCorners);  // the longest path there is: steering never allocates
  nav_.pathLength = [this](Vec3 a, Vec3 b) { return mesh_ ? mesh_->PathLength(a, b, kSnap) : Flat(a, b); };
  nav_.snap = [this](Vec3 p) -> std::optional<Vec3> {
    return mesh_ ? mesh_->SamplePosition(p, kSnap) : std::optional<Vec3>(p);
  };
}

void AutoplayBot::Poll(double now, Vec2 screen, std::vector<TouchEvent>& touches,
                       std::vector<std::pair<engine::Key, bool>>& /*keys*/,
                       std::vector<engine::WheelEvent>& /*wheels*/) {
  if (liftNext_ >= 0) {
    touches.push_back({TouchEventKind::Up, liftNext_, anchor_});
    liftNext_ = -1;
  }
  if (buttonDown_) {
    touches.push_back({TouchEventKind::Up, kButtonFinger, buttonAt_});
    buttonDown_ = false;
  }
  const engine::Scene* scene = engine_.Scenes().ActiveScene();
  if (scene && scene->Name() == "MainMenu") {
    if (now >= nextTap_ && TapMainMenu(*scene, touches)) nextTap_ = now + kTapGap;
    return;
  }
  const LevelOrganizer* org = LevelOrganizer::LevOrgScript.Get();
  if (!scene || !org || &org->GetScene() != scene) {
    steerFinger_ = -1;
    return;
  }
  // Looked up every time: the next match's scene may be built where the last one was, and a mesh
  // kept by the scene's address would then be the last map's.
  const engine::NavWorld* nav = scene->FindService<engine::NavWorld>();
  mesh_ = nav ? nav->GetNavMesh().get() : nullptr;

  const std::string_view phase = org->MatchPhase() ? org->MatchPhase() : "";
  if (phase == "setup") {
    if (now >= nextTap_ && TapNamedButton(*scene, touches)) nextTap_ = now + kTapGap;
    return;
  }
  if (phase != "running") {
    if (phase == "countdown") RefreshTagged(*scene);  // the first look's room made before play
    Lift(touches);
    if (playOn_ && (phase == "won" || phase == "lost") && now >= nextTap_ &&
        TapButtonNamed(*scene, phase == "won" ? "NextLevelButt" : "ReplayButt", touches))
      nextTap_ = now + kTapGap;
    return;
  }
  if (now >= nextDecision_) {
    ReadView(*scene);
    if (!skill_.Perfect())
      skill_.Perceive(
          view_, [this](Vec3 p) { return OnScreenOrMiniMap(p); }, now);
    intent_ = skill_.Act(brain_.Decide(view_, nav_), now, view_);
    nextDecision_ = now + kDecisionInterval;
    const VariableHolder* hud = VariableHolder::VariableHolderScript.Get();
    const engine::Camera* cam = hud ? hud->ControlsCam.Get() : nullptr;
    if (cam && now >= nextTap_ && !buttonDown_) {
      const engine::Collider* button = intent_.release     ? hud->InstReleaseButtColl.Get()
                                       : intent_.refresher ? hud->InstRefresherButtColl.Get()
                                       : intent_.boost     ? hud->LeftBoostButtColl.Get()
                                                           : nullptr;
      if (button && TapCollider(*cam, button, touches)) nextTap_ = now + kTapGap;
    }
  }
  Steer(view_.captured ? std::nullopt : intent_.goal, screen, now, touches);
}

bool AutoplayBot::TapMainMenu(const engine::Scene& scene, std::vector<TouchEvent>& touches) {
  const MainMenu* menu = MainMenu::MainMenuScript.Get();
  if (!menu || &menu->GetScene() != &scene || !menu->ControlsCam) return false;
  // A first start asks for a name: type one, then submit it; otherwise play the campaign level.
  if (const engine::Object* entry = menu->InputPlayerName.Get(); entry && entry->ActiveInHierarchy()) {
    const InputPlayerName* panel = entry->GetComponent<InputPlayerName>();
    const engine::TextField* field = panel ? panel->InputPlayerNameText.Get() : nullptr;
    if (field && field->Text().empty())
      if (engine::TextEntry* keyboard = engine::TextEntry::Find(engine_)) keyboard->Type(kBotName);
    return panel && TapCollider(*menu->ControlsCam, panel->SubmitButtColl.Get(), touches);
  }
  return TapCollider(*menu->ControlsCam, menu->PlayButtColl.Get(), touches);
}

bool AutoplayBot::TapNamedButton(const engine::Scene& scene, std::vector<TouchEvent>& touches) {
  const VariableHolder* hud = VariableHolder::VariableHolderScript.Get();
  const engine::Camera* cam = hud ? hud->ControlsCam.Get() : nullptr;
  if (!cam) return false;
  for (std::string_view name : kPanelButtons) {
    const engine::Object* o = scene.Find(name);
    if (o && o->ActiveInHierarchy() && TapCollider(*cam, o->GetComponent<engine::Collider>(), touches))
      return true;
  }
  const LevelOrganizer* org = LevelOrganizer::LevOrgScript.Get();
  const engine::Object* panel = org ? org->StartMenu.Get() : nullptr;
  const StartMenu* menu = panel && panel->ActiveInHierarchy() ? panel->GetComponent<StartMenu>() : nullptr;
  return menu && TapCollider(*cam, menu->PlayButtColl.Get(), touches);
}

bool AutoplayBot::TapButtonNamed(const engine::Scene& scene, std::string_view name,
                                 std::vector<TouchEvent>& touches) {
  const VariableHolder* hud = VariableHolder::VariableHolderScript.Get();
  const engine::Camera* cam = hud ? hud->ControlsCam.Get() : nullptr;
  const engine::Object* o = cam ? scene.Find(name) : nullptr;
  return o && o->ActiveInHierarchy() && TapCollider(*cam, o->GetComponent<engine::Collider>(), touches);
}

bool AutoplayBot::TapCollider(const engine::Camera& cam, const engine::Collider* collider,
                              std::vector<TouchEvent>& touches) {
  if (!collider || !collider->IsActiveAndEnabled()) return false;
  const Vec3 world = collider->GetTransform().TransformPoint(collider->Center());
  const Vec3 s = cam.WorldToScreenPoint(world);
  const Vec2 at{s.x, s.y};
  // Only what a finger there would really press: the button must be the nearest thing hit.
  if (engine::TouchButtons::Pick(cam, at, kButtonRayLength) != collider) return false;
  touches.push_back({TouchEventKind::Down, kButtonFinger, at});
  buttonDown_ = true;
  buttonAt_ = at;
  return true;
}

void AutoplayBot::ReadView(const engine::Scene& scene) {
  view_.Clear();
  const LevelOrganizer* org = LevelOrganizer::LevOrgScript.Get();
  const PlayerScript* player = org ? org->PlayerScript.Get() : nullptr;
  if (!player) return;
  const engine::Object& me = player->GetObject();
  view_.mode = org->GameMode;
  view_.chaser = me.CompareTag("Chaser");
  view_.self = me.GetTransform().Position();
  view_.captured = player->Captured;
  view_.tired = player->Tired;
  view_.boosted = player->Boosted;
  view_.stamina =
      player->FullStamina > 0 ? static_cast<float>(player->CurrStamina) / player->FullStamina : 1.0f;
  const PlayerRunner* runner = me.GetComponent<PlayerRunner>();
  view_.carryingFlag = runner && runner->CarryingFlag;

  const VariableHolder* hud = VariableHolder::VariableHolderScript.Get();
  view_.boostButton = hud && Shown(hud->BoostButtons) && !player->Boosted && player->TotalBoosters > 0;
  view_.refresherButton = hud && Shown(hud->InstRefresherButt);
  view_.releaseButton = hud && Shown(hud->InstReleaseButt);
  const engine::Object* camObject = hud ? hud->MainCam.Get() : nullptr;
  const engine::Camera* mainCam = camObject ? camObject->GetComponent<engine::Camera>() : nullptr;

  RefreshTagged(scene);
  for (const Tagged& t : tagged_) {
    const engine::Object* o = t.object.Get();
    if (!o || o == &me || o->IsDestroyed() || !o->ActiveInHierarchy()) continue;
    const Vec3 p = o->GetTransform().Position();
    if (t.points) {
      (view_.*t.points).push_back(p);
      continue;
    }
    bool visible = true;  // a runner: seen on the main camera's screen or not
    if (mainCam) {
      const Vec3 v = mainCam->WorldToViewportPoint(p);
      visible = v.z > 0 && v.x >= 0 && v.x <= 1 && v.y >= 0 && v.y <= 1;
    }
    view_.freeRunners.push_back({p, visible});
  }
}

// The objects whose tags the bot reads, in scene order: one walk of the scene, again only when
// some tag changed or the scene is another (a destroyed one reads as null meanwhile).
void AutoplayBot::RefreshTagged(const engine::Scene& scene) {
  const std::uint64_t changes = engine::Object::TagChangesCount();
  if (taggedScene_ == &scene && taggedChanges_ == changes) return;
  taggedScene_ = &scene;
  taggedChanges_ = changes;
  tagged_.clear();
  // Room for the whole scene and half as much again, here and in each of the view's lists, made on
  // the first look at a scene: a match's later looks (tags passing from list to list, objects
  // made) allocate nothing.
  if (const std::size_t objects = scene.Objects().size(); tagged_.capacity() < objects) {
    tagged_.reserve(objects + objects / 2);
    view_.Reserve(tagged_.capacity());
  }
  // The list each tag goes to; the runners' (null here) carry their visibility too.
  static const std::pair<std::string_view, std::vector<Vec3> BotView::*> kLists[] = {
      {"Chaser", &BotView::chasers},
      {"Runner", nullptr},
      {"Captured", &BotView::capturedRunners},
      {"CollectFlag", &BotView::flagCollections},
      {"SubmitFlag", &BotView::flagSubmissions},
      {"Area", &BotView::areas},
      {"Booster", &BotView::boosterGifts},
      {"Refresher", &BotView::refresherGifts}};
  for (const auto& owned : scene.Objects())
    for (const auto& [tag, points] : kLists)
      if (owned->Tag() == tag) {
        tagged_.push_back({engine::Handle<engine::Object>(owned.get()), points});
        break;
      }
}

// What a person at the screen could see: the main camera's view or the mini-map's.
bool AutoplayBot::OnScreenOrMiniMap(Vec3 p) const {
  auto inside = [&](const engine::Camera* cam) {
    if (!cam) return false;
    const Vec3 v = cam->WorldToViewportPoint(p);
    return v.z > 0 && v.x >= 0 && v.x <= 1 && v.y >= 0 && v.y <= 1;
  };
  const VariableHolder* hud = VariableHolder::VariableHolderScript.Get();
  const engine::Object* mainObject = hud ? hud->MainCam.Get() : nullptr;
  const MiniMapCamScript* mini = MiniMapCamScript::MiniMapCameraScript.Get();
  const engine::Object* miniObject = mini ? mini->ThisTransform.Get() : nullptr;
  return inside(mainObject ? mainObject->GetComponent<engine::Camera>() : nullptr) ||
         inside(miniObject ? miniObject->GetComponent<engine::Camera>() : nullptr);
}

std::optional<Vec2> AutoplayBot::PadPoint(Vec2 screen) const {
  const VariableHolder* hud = VariableHolder::VariableHolderScript.Get();
  const engine::Camera* cam = hud ? hud->ControlsCam.Get() : nullptr;
  const engine::Collider* pad = hud ? hud->PlayerMoveRotColl.Get() : nullptr;
  if (!cam || !pad) return std::nullopt;
  static constexpr Vec2 kCandidates[] = {
      {0.5f, 0.45f}, {0.4f, 0.5f}, {0.6f, 0.5f}, {0.5f, 0.3f}, {0.3f, 0.4f}};
  for (Vec2 c : kCandidates) {
    const Vec2 at = c * screen;
    if (engine::TouchButtons::Pick(*cam, at, kButtonRayLength) == pad) return at;
  }
  return std::nullopt;
}

void AutoplayBot::Lift(std::vector<TouchEvent>& touches) {
  if (steerFinger_ < 0) return;
  touches.push_back({TouchEventKind::Up, steerFinger_, finger_});
  steerFinger_ = -1;
  sentHeading_ = Vec3{0.0f};
}

void AutoplayBot::Steer(std::optional<Vec3> goal, Vec2 screen, double now, std::vector<TouchEvent>& touches) {
  const LevelOrganizer* org = LevelOrganizer::LevOrgScript.Get();
  const PlayerScript* player = org ? org->PlayerScript.Get() : nullptr;
  if (!player || !goal) {
    Lift(touches);
    return;
  }
  const Vec3 self = player->GetObject().GetTransform().Position();
  if (Flat(self, *goal) < kArrived) {
    Lift(touches);
    return;
  }
  // Round the walls: head for the first corner of the walk that is not yet reached.
  Vec3 next = *goal;
  if (mesh_) {
    mesh_->FindPath(self, *goal, path_, kSnap);
    for (std::size_t i = 1; i < path_.size(); ++i)
      if (Flat(path_[i], self) > kCornerReached || i + 1 == path_.size()) {
        next = path_[i];
        break;
      }
  }
  Vec3 heading{next.x - self.x, 0.0f, next.z - self.z};
  if (glm::dot(heading, heading) < 1e-8f) return;
  heading = skill_.Aim(glm::normalize(heading), now);

  if (steerFinger_ < 0) {
    const std::optional<Vec2> at = PadPoint(screen);
    if (!at) return;
    steerFinger_ = nextFinger_;
    nextFinger_ = nextFinger_ % 4 + 1;
    anchor_ = finger_ = *at;
    touches.push_back({TouchEventKind::Down, steerFinger_, finger_});
    sentHeading_ = Vec3{0.0f};
  } else if (glm::length(finger_ - anchor_) > kHandOverPixels) {
    // A second finger takes over at the pad's centre; the first lifts next frame, unseen by the
    // steering, which follows only the newest steering touch.
    liftNext_ = steerFinger_;
    steerFinger_ = nextFinger_;
    nextFinger_ = nextFinger_ % 4 + 1;
    finger_ = anchor_;
    touches.push_back({TouchEventKind::Down, steerFinger_, finger_});
    sentHeading_ = Vec3{0.0f};
  }
  if (glm::dot(heading, sentHeading_) > skill_.TurnCosine(kCosTurn)) return;
  // The steering reads the heading from the finger's movement: screen right is world -x, screen up
  // world -z (the follow camera looks back along -z).
  finger_ += Vec2{-heading.x, -heading.z} * kStepPixels;
  touches.push_back({TouchEventKind::Move, steerFinger_, finger_});
  sentHeading_ = heading;
}

}  // namespace game
