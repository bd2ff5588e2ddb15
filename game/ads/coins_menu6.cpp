/*
 * Runs the coins panel: places it before the active scene's camera, turns presses into closing or
 * an advert request, and writes how each request ended. OnEnable() and every scene load call
 * TakeSceneParts(), since camera and button sound belong to the scene while the panel outlives it.
 * Requests go out through AdsManager6::DoWork(), and their ends come back by Update() watching its
 * outcome count.
 */
#include "game/ads/coins_menu6.h"

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/input/touch_buttons.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/text_mesh.h"
#include "game/ads/ads_manager6.h"
#include "game/ads/ads_time_count6.h"
#include "game/base/variable_holder.h"
#include "game/menus/singleton_script6.h"
#include "game/progress/menu_press.h"

namespace game {

void CoinsMenu6::Awake() {
  // The panel's object is a child of the services object: a duplicate condemns the whole tree.
  const engine::Transform* parent = GetObject().GetTransform().Parent();
  doomed_ = IsDoomedDuplicate(*this) || (parent && parent->GetObject().GetComponent<SingletonScript6>() &&
                                         parent->GetObject().GetComponent<SingletonScript6>()->Doomed());
  if (!doomed_) CoinsMenuScript = this;
}

void CoinsMenu6::OnEnable() {
  if (doomed_) return;
  // The listener holds a handle rather than this, so a call after the panel is destroyed finds
  // nothing and does nothing.
  engine::Handle<CoinsMenu6> self(this);
  sceneLoaded_ = GetScene().GetEngine().Scenes().AddSceneLoadedListener([self](engine::Scene&) {
    if (CoinsMenu6* menu = self.Get()) {
      menu->TakeSceneParts();
      CoinsMenuScript = menu;
    }
  });
  if (const AdsTimeCount6* timer = WatchAdButtTimerScript.Get(); timer && timer->TimerIsActive)
    engine::SetActiveIfLive(WatchAdButtTimerObj, true);
  // A note belongs to the visit it was written in.
  if (engine::TextMesh* note = AdvertNote.Get()) note->SetText("");
  // Ends reached while the panel was closed, such as those of the results board's adverts, count
  // as told already.
  if (const AdsManager6* ads = AdvertisementScript.Get()) toldOutcomes_ = ads->OutcomeCount();
  // The press that opened the panel is still in its first frame: it must not press the panel too.
  openedFrame_ = engine::Time::FrameCount();
  TakeSceneParts();
}

void CoinsMenu6::OnDisable() {
  if (sceneLoaded_) {
    GetScene().GetEngine().Scenes().RemoveSceneLoadedListener(*sceneLoaded_);
    sceneLoaded_.reset();
  }
  // Only the display goes off. TimerIsActive is left alone, so the next OnEnable() can show it
  // again.
  engine::SetActiveIfLive(WatchAdButtTimerObj, false);
}

void CoinsMenu6::TakeSceneParts() {
  const VariableHolder* holder = VariableHolder::VariableHolderScript.Get();
  // A holder left from another scene is not used: both handles are emptied instead, so no press is
  // cast from an old camera.
  const bool current = holder && &holder->GetScene() == GetScene().GetEngine().Scenes().ActiveScene();
  ControlsCam = current ? holder->ControlsCam : engine::Handle<engine::Camera>();
  ButtonSound = current ? holder->ButtonSound : engine::Handle<engine::AudioSource>();
  engine::Object* panel = CoinsMenuObj ? CoinsMenuObj.Get() : &GetObject();
  const engine::Camera* cam = ControlsCam.Get();
  if (!cam) {
    // Without a camera there is nowhere to place the panel. OnEnable() gets here too, so opening
    // it in such a scene closes it again.
    panel->SetActive(false);
    return;
  }
  const engine::Transform& view = cam->GetObject().GetTransform();
  // Placed once per opening or scene load; the panel does not follow a camera that moves
  // afterwards.
  panel->GetTransform().SetPositionAndRotation(view.Position() + view.Forward() * kDistance, view.Rotation());
}

void CoinsMenu6::Update() {
  if (doomed_) return;
  // The count is compared, not the outcome: two skipped adverts in a row are two ends, and both
  // are told.
  if (const AdsManager6* ads = AdvertisementScript.Get(); ads && ads->OutcomeCount() != toldOutcomes_) {
    toldOutcomes_ = ads->OutcomeCount();
    if (engine::TextMesh* note = AdvertNote.Get()) note->SetText(OutcomeWords(ads->LastOutcome()));
  }
  if (engine::Time::FrameCount() == openedFrame_) return;
  const engine::Camera* cam = ControlsCam.Get();
  if (!cam) return;
  engine::TouchButtons::ForEachPress(
      *cam, kRayLength,
      [&](engine::Collider& hit, const engine::Touch&) {
        if (&hit == CloseButtColl.Get())
          StartRoutine(CloseThisMenu());
        else if (&hit == WatchAdButtColl.Get())
          StartRoutine(WatchAdvertisement());
      },
      this);
}

engine::Routine CoinsMenu6::CloseThisMenu() {
  PlayPress(ButtonSound, CloseButtAnim);
  co_await engine::Wait(ButtonPressDelay);
  engine::SetActiveIfLive(CoinsMenuObj, false);
}

engine::Routine CoinsMenu6::WatchAdvertisement() {
  PlayPress(ButtonSound, WatchAddButtAnim);
  // A second press during this wait starts a second routine. Its DoWork() is turned away while the
  // first advert is pending, and the amount already taken for that one stays as it was.
  co_await engine::Wait(ButtonPressDelay);
  // The countdown's collider normally takes the touch; a press that slipped past it still must not
  // start a second cooldown's advert.
  if (const AdsTimeCount6* timer = WatchAdButtTimerScript.Get(); timer && timer->TimerIsActive) co_return;
  // The result can be ignored: a request refused because no advert is ready also raises the
  // outcome count, so Update() writes the note. The flag makes a paid advert start the cooldown.
  if (AdsManager6* ads = AdvertisementScript.Get()) ads->DoWork(RewardedCashForAds, true);
}

}  // namespace game
