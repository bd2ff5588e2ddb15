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
};

/// On every flag collection point.
class IfFlagCollectionVisible : public engine::Component {
 public:
  bool DetectMe = true;
  engine::Handle<engine::Object> ItsDirPointerObj;
  engine::Handle<engine::Renderer> ItsRenderer;
};

/// On every flag submission point.
class IfFlagSubmissionVisible : public engine::Component {
 public:
  bool DetectMe = true;
  engine::Handle<engine::Object> ItsDirPointerObj;
  engine::Handle<engine::Object> FlagSubmitEffect;
};

/// On every area to secure.
class IfAreaVisible : public engine::Component {
 public:
  bool DetectMe = true;
  engine::Handle<engine::Object> ItsDirPointerObj;
  engine::Handle<engine::Object> ItsSecuredArea;
};

}  // namespace game
