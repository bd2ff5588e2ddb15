#include "game/agents/visibility_markers.h"

#include "engine/physics/collider.h"
#include "engine/render/renderer.h"
#include "game/camera/direction_pointer.h"

namespace game {

void VisibilityMarker::ShowPointer(bool show) {
  if (DetectMe) engine::SetActiveIfLive(ItsDirPointerObj, show);
}

void VisibilityMarker::DontDetectMe() {
  DetectMe = false;
  engine::SetActiveIfLive(ItsDirPointerObj, false);
}

void IfAgentVisible::AssignArrow(bool NormalMode) {
  ArrowToUse = NormalMode ? NormalArrow : CapturedArrow;
  // The template builds the normal arrow switched on: outside "NormalChaser" nobody points at free
  // runners, so it goes off too (left on, it sat at the player's own spot on the mini-map).
  if (!NormalMode) engine::SetActiveIfLive(NormalArrow, false);
  engine::Object* arrow = ArrowToUse.Get();
  if (!arrow) return;
  arrow->SetActive(NormalMode);
  if (DirectionPointer* pointer = ItsDirPointerObjScript.Get()) pointer->PointerArrow = *arrow;
}

void IfAgentVisible::GotCaptured() {
  engine::SetActiveIfLive(ArrowToUse, true);
  DirectionPointer* pointer = ItsDirPointerObjScript.Get();
  if (pointer && CapturedArrow) pointer->PointerArrow = CapturedArrow;
}

void IfAgentVisible::GotReleased() {
  engine::SetActiveIfLive(ArrowToUse, false);
  DirectionPointer* pointer = ItsDirPointerObjScript.Get();
  if (pointer && NormalArrow) pointer->PointerArrow = NormalArrow;
}

bool IfFlagCollectionVisible::DoFlagCollection() {
  if (!DetectMe || !GetObject().ActiveInHierarchy()) return false;
  DontDetectMe();
  GetObject().SetActive(false);
  return true;
}

void IfFlagCollectionVisible::ReviveThisPointAgain() {
  DetectMe = true;
  const engine::Renderer* r = ItsRenderer.Get();
  // Asked now, not at the next visibility event: a point revived on screen keeps its pointer off.
  if (!(r && r->IsVisible())) engine::SetActiveIfLive(ItsDirPointerObj, true);
}

void IfFlagSubmissionVisible::DoFlagSubmission() { StartRoutine(DisableThisObject()); }

engine::Routine IfFlagSubmissionVisible::DisableThisObject() {
  engine::Object* effect = FlagSubmitEffect.Get();
  if (!effect) co_return;
  effect->SetActive(true);
  if (!effect->ActiveInHierarchy()) co_return;
  co_await engine::Wait(kEffectSeconds);
  engine::SetActiveIfLive(FlagSubmitEffect, false);
}

void IfAreaVisible::Secure() {
  secured_ = true;
  DontDetectMe();
  engine::SetActiveIfLive(ItsSecuredArea, true);
  GetObject().SetActive(false);
}

bool IfAreaVisible::SecureOnce() {
  if (claimed_) return false;
  if (!secured_) {
    if (!GetObject().ActiveInHierarchy()) return false;  // not (yet) a target
    Secure();
  }
  claimed_ = true;
  return true;
}

void IfAreaVisible::OnTriggerEnter(engine::Collider& other) {
  if (!DetectMe || secured_ || !other.GetObject().CompareTag("Runner")) return;
  Secure();
}

}  // namespace game
