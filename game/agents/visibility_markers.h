#pragma once
// Markers that make a target's mini-map pointer follow whether the target is on screen: the fields
// their templates wire and the organizer sets.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"

namespace engine {
class Renderer;
}

namespace game {

class DirectionPointer;

/// On every runner agent.
class IfAgentVisible : public engine::Component {
 public:
  bool DetectMe = false;  ///< set by the organizer when it hooks up the agent's pointer
  engine::Handle<engine::Object> ItsDirPointerObj;
  engine::Handle<DirectionPointer> ItsDirPointerObjScript;
  engine::Handle<engine::Object> NormalArrow;
  engine::Handle<engine::Object> CapturedArrow;
  engine::Handle<engine::Object> ArrowToUse;

  /// The captured arrow in the modes where runners are captured, the normal one otherwise.
  void AssignArrow(bool NormalMode);
  void GotCaptured();
  void GotReleased();
  /// The runner turned chaser: its pointer stays off for good.
  void DontDetectMe();
};

/// On every flag collection point.
class IfFlagCollectionVisible : public engine::Component {
 public:
  bool DetectMe = true;
  engine::Handle<engine::Object> ItsDirPointerObj;
  engine::Handle<engine::Renderer> ItsRenderer;

  /// Takes the flag: true, and the point vanishes with its pointer, only for the first taker while
  /// the point stands (two runners arriving in one step take one flag).
  bool DoFlagCollection();
  /// After the point's object is active again (its flag came back).
  void ReviveThisPointAgain();
};

/// On every flag submission point.
class IfFlagSubmissionVisible : public engine::Component {
 public:
  bool DetectMe = true;
  engine::Handle<engine::Object> ItsDirPointerObj;
  engine::Handle<engine::Object> FlagSubmitEffect;

  /// Shows the submission effect for 2 s; the point stays.
  void DoFlagSubmission();

 private:
  engine::Routine DisableThisObject();
};

/// On every area to secure.
class IfAreaVisible : public engine::Component {
 public:
  bool DetectMe = true;
  engine::Handle<engine::Object> ItsDirPointerObj;
  engine::Handle<engine::Object> ItsSecuredArea;

  /// Secures the area: true, with the secured look shown and the area switched off, only for the
  /// first free runner while it stands. The runner that touches it claims it, so the claim and its
  /// count are one step (an area switched off first would drop the runner's own contact).
  bool SecureOnce();
};

}  // namespace game
