#pragma once
// A scene object shown for a while: an effect, a message. Started with StartRoutine, the display
// belongs to that component (gone with it, the object keeps its state).
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {

/// Switches the object on now and off after `seconds` of game time; a gone object is left alone.
inline Routine ShowForSeconds(Handle<Object> object, float seconds) {
  SetActiveIfLive(object, true);
  co_await Wait(seconds);
  SetActiveIfLive(object, false);
}

}  // namespace engine
