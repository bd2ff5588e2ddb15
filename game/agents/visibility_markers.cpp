#include "game/agents/visibility_markers.h"

#include "engine/render/renderer.h"
#include "game/camera/direction_pointer.h"

namespace game {

void IfAgentVisible::AssignArrow(bool NormalMode) {
  ArrowToUse = NormalMode ? NormalArrow : CapturedArrow;
  if (engine::Object* arrow = ArrowToUse.Get()) arrow->SetActive(NormalMode);
  if (DirectionPointer* pointer = ItsDirPointerObjScript.Get()) pointer->PointerArrow = ArrowToUse;
}

void IfAgentVisible::GotCaptured() {
  if (engine::Object* arrow = ArrowToUse.Get()) arrow->SetActive(true);
  if (DirectionPointer* pointer = ItsDirPointerObjScript.Get()) pointer->PointerArrow = CapturedArrow;
}

void IfAgentVisible::GotReleased() {
  if (engine::Object* arrow = ArrowToUse.Get()) arrow->SetActive(false);
  if (DirectionPointer* pointer = ItsDirPointerObjScript.Get()) pointer->PointerArrow = NormalArrow;
}

void IfAgentVisible::DontDetectMe() {
  DetectMe = false;
  if (engine::Object* pointer = ItsDirPointerObj.Get()) pointer->SetActive(false);
}

bool IfFlagCollectionVisible::DoFlagCollection() {
  if (!DetectMe || !GetObject().ActiveInHierarchy()) return false;
  DetectMe = false;
  if (engine::Object* pointer = ItsDirPointerObj.Get()) pointer->SetActive(false);
  GetObject().SetActive(false);
  return true;
}

void IfFlagCollectionVisible::ReviveThisPointAgain() {
  DetectMe = true;
  const engine::Renderer* r = ItsRenderer.Get();
  if (engine::Object* pointer = ItsDirPointerObj.Get(); pointer && !(r && r->IsVisible()))
    pointer->SetActive(true);
}

void IfFlagSubmissionVisible::DoFlagSubmission() { StartRoutine(DisableThisObject()); }

engine::Routine IfFlagSubmissionVisible::DisableThisObject() {
  engine::Object* effect = FlagSubmitEffect.Get();
  if (!effect) co_return;
  effect->SetActive(true);
  if (!effect->ActiveInHierarchy()) co_return;
  co_await engine::Wait(2.0f);
  if (engine::Object* e = FlagSubmitEffect.Get()) e->SetActive(false);
}

bool IfAreaVisible::SecureOnce() {
  if (!DetectMe || !GetObject().ActiveInHierarchy()) return false;
  DetectMe = false;
  if (engine::Object* pointer = ItsDirPointerObj.Get()) pointer->SetActive(false);
  if (engine::Object* secured = ItsSecuredArea.Get()) secured->SetActive(true);
  GetObject().SetActive(false);
  return true;
}

}  // namespace game
