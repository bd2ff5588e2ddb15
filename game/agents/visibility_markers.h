#pragma once
// Markers on the targets the player looks for (runner agents, flag points, areas): each switches
// its target's mini-map pointer off while the target is on screen and on while it is off screen,
// as long as its DetectMe is set, and carries its target's small state changes.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"

namespace engine {
class Collider;
class Renderer;
}  // namespace engine

namespace game {

class DirectionPointer;

/// The rule every marker shares: shows or hides `pointer` on a visibility event while `detect` is
/// set. The events come from the renderer on the marker's own object.
class VisibilityMarker : public engine::Component {
 public:
  bool DetectMe;                                    ///< the pointer follows visibility
  engine::Handle<engine::Object> ItsDirPointerObj;  ///< the target's pointer object

  /// Switches the pointer off for good (the target is done with: secured, taken, turned chaser).
  void DontDetectMe();

 protected:
  explicit VisibilityMarker(bool detectMe) : DetectMe(detectMe) {}
  void OnBecameVisible() override { ShowPointer(false); }
  void OnBecameInvisible() override { ShowPointer(true); }
  void ShowPointer(bool show);
};

/// On every runner agent.
class IfAgentVisible : public VisibilityMarker {
 public:
  IfAgentVisible() : VisibilityMarker(false) {}  // set by the organizer when it hooks up the pointer
  engine::Handle<DirectionPointer> ItsDirPointerObjScript;
  engine::Handle<engine::Object> NormalArrow;
  engine::Handle<engine::Object> CapturedArrow;
  engine::Handle<engine::Object> ArrowToUse;  ///< chosen by AssignArrow

  /// The normal arrow (shown) in "NormalChaser", else the captured arrow (shown while captured).
  /// A missing arrow leaves the pointer's arrow as it was.
  void AssignArrow(bool NormalMode);
  /// Shows the chosen arrow and points with the captured one.
  void GotCaptured();
  /// Hides the chosen arrow and points with the normal one.
  void GotReleased();
};

/// On every flag collection point.
class IfFlagCollectionVisible : public VisibilityMarker {
 public:
  IfFlagCollectionVisible() : VisibilityMarker(true) {}
  engine::Handle<engine::Renderer> ItsRenderer;  ///< asked whether the point is on screen

  /// Takes the flag: true, and the point vanishes with its pointer, only for the first taker while
  /// the point stands (two runners arriving in one step take one flag).
  bool DoFlagCollection();
  /// After the point's object is active again (its flag came back): a target again, its pointer
  /// shown unless the point is on screen.
  void ReviveThisPointAgain();
};

/// On every flag submission point.
class IfFlagSubmissionVisible : public VisibilityMarker {
 public:
  IfFlagSubmissionVisible() : VisibilityMarker(true) {}
  engine::Handle<engine::Object> FlagSubmitEffect;  ///< shown for 2 s after each submission

  /// Shows the submission effect for 2 s (a second submission meanwhile does not lengthen it); the
  /// point stays.
  void DoFlagSubmission();
  static constexpr float kEffectSeconds = 2.0f;

 private:
  engine::Routine DisableThisObject();
};

/// On every area to secure: a free runner's body secures it.
class IfAreaVisible : public VisibilityMarker {
 public:
  IfAreaVisible() : VisibilityMarker(true) {}
  /// The secured look, shown once the area is secured; not a child of the area (which goes off).
  engine::Handle<engine::Object> ItsSecuredArea;

  /// The runner's claim on the area, for its reward and the counter: true once per area. Secures
  /// the area if its own contact handler has not yet, so the area counts once whichever of the two
  /// handlers of one contact runs first.
  bool SecureOnce();

 protected:
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  void Secure();
  bool secured_ = false;
  bool claimed_ = false;
};

/// A general marker the levels may place on any target; whoever places it wires its pointer.
class IfVisibleInCam : public VisibilityMarker {
 public:
  IfVisibleInCam() : VisibilityMarker(true) {}
};

}  // namespace game
