/*
 * Mirrors the local advert service's playback on screen by polling it each frame. Update()
 * switches the view and the input overlay with the playback, moves the figures, refreshes the
 * texts when their numbers change, and hands presses on the two buttons back to the service as
 * Skip() or Close(). The service alone decides when either is allowed; this class keeps only what
 * it last showed.
 */
#include "game/ads/advert_screen.h"

#include <cmath>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/input/input_system.h"
#include "engine/input/touch_buttons.h"
#include "engine/physics/collider.h"
#include "engine/platform/local_adverts.h"
#include "engine/render/camera.h"
#include "engine/render/text_mesh.h"
#include "game/menus/singleton_script6.h"

namespace game {

void AdvertScreen::Awake() {
  if (!Service) Service = engine::LocalAdverts::Find(GetScene().GetEngine());
  engine::SetActiveIfLive(AdvertView, false);
}

// Update() no longer runs once disabled, so the overlay has to be released here or the input
// system would stay in it.
void AdvertScreen::OnDisable() { Hold(false); }

void AdvertScreen::Hold(bool on) {
  if (holding_ == on) return;
  holding_ = on;
  if (engine::InputSystem* input = engine::InputSystem::Find(GetScene().GetEngine())) input->SetOverlay(on);
}

void AdvertScreen::Update() {
  engine::Object* view = AdvertView.Get();
  const bool showing = Service && Service->Playback().showing && !IsDoomedDuplicate(*this);
  // Comes before the check for a view, so the overlay is released even when the view is gone.
  Hold(showing);
  if (view && view->ActiveSelf() != showing) {
    view->SetActive(showing);
    // -2 is "nothing written yet", apart from -1 for "no count", so both texts are written afresh
    // at each showing.
    shownCountdown_ = shownSkip_ = -2;
  }
  if (!showing || !view) return;
  const engine::AdvertPlayback& play = Service->Playback();
  Animate(play.elapsed);

  // Rounded up: 8.2 seconds left read as "Reward in 9". The change to -1 at the end also triggers
  // the update of Ended below.
  const int left = play.ended ? -1 : static_cast<int>(std::ceil(Service->TimeLeft()));
  if (left != shownCountdown_) {
    shownCountdown_ = left;
    if (engine::TextMesh* t = CountdownText.Get())
      t->SetText(left < 0 ? std::string("Reward earned") : "Reward in " + std::to_string(left));
    engine::SetActiveIfLive(Ended, play.ended);
  }
  const int skipIn = Service->CanSkip() || play.ended ? -1 : static_cast<int>(std::ceil(Service->SkipIn()));
  if (skipIn != shownSkip_) {
    shownSkip_ = skipIn;
    if (engine::TextMesh* t = SkipInText.Get())
      t->SetText(skipIn > 0 ? "Skip in " + std::to_string(skipIn) : "");
  }
  engine::SetActiveIfLive(SkipAdvertButt, Service->CanSkip());
  engine::SetActiveIfLive(CloseAdvertButt, Service->CanClose());

  const engine::Camera* cam = AdvertCam.Get();
  if (!cam) return;
  engine::TouchButtons::ForEachOverlayPress(
      *cam, 30.0f,
      [&](engine::Collider& hit, const engine::Touch&) {
        if (&hit == SkipAdvertButtColl.Get())
          Service->Skip();
        else if (&hit == CloseAdvertButtColl.Get())
          Service->Close();
      },
      this, LayerMask);
}

void AdvertScreen::Animate(float elapsed) {
  // A runner crosses the field with chasers on its heels, round and round: the game in one glance.
  for (std::size_t i = 0; i < Figures.size(); ++i) {
    engine::Object* f = Figures[i].Get();
    if (!f) continue;
    // Each figure follows the one before it, 0.55 radians behind on the same path: at 1 second the
    // first is at phase 0.9, the second at 0.35. Doubling the phase for y bends the path into a
    // figure eight.
    const float phase = elapsed * 0.9f - static_cast<float>(i) * 0.55f;
    const float x = std::sin(phase) * 5.5f;
    const float y = -1.6f + std::sin(phase * 2.0f) * 0.5f;
    f->GetTransform().SetLocalPosition({x, y, 0.0f});
  }
  if (engine::Object* title = Title.Get()) {
    const float s = 1.0f + 0.06f * std::sin(elapsed * 4.0f);
    title->GetTransform().SetLocalScale({s, s, 1.0f});
  }
}

}  // namespace game
