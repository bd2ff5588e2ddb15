#pragma once
// Templates (prefabs) as the organizer clones them: functions that build one object tree at a
// world position (no rotation) and hand back, typed, the parts the organizer wires at spawn. The
// scene builder binds whatever else a template needs (the main camera) when it sets these.
#include <functional>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
class Scene;
}

namespace game {

class AgentScript;
class AgentRunner;
class IfAgentVisible;
class PlayerScript;

/// A computer-controlled chaser or runner.
struct AgentParts {
  engine::Handle<engine::Object> root;
  engine::Handle<AgentScript> script;
  engine::Handle<AgentRunner> runner;      ///< runners only
  engine::Handle<IfAgentVisible> marker;   ///< runners only
  engine::Handle<engine::Object> pointer;  ///< its mini-map pointer, inactive until hooked onto the player
};

/// The player character, with its pointer holders (inactive), one per kind of target.
struct PlayerParts {
  engine::Handle<engine::Object> root;
  engine::Handle<PlayerScript> script;
  engine::Handle<engine::Object> chaserPointers;  ///< no mode fills it yet
  engine::Handle<engine::Object> runnerPointers;
  engine::Handle<engine::Object> flagCollectionPointers;
  engine::Handle<engine::Object> flagSubmissionPointers;
  engine::Handle<engine::Object> areaPointers;
};

/// A point the runners touch: a flag collection or submission point, or an area.
struct PointParts {
  engine::Handle<engine::Object> root;
  engine::Handle<engine::Object> pointer;  ///< its mini-map pointer, inactive until hooked onto the player
};

using AgentTemplateFn = std::function<AgentParts(engine::Scene& scene, engine::Vec3 position)>;
using PlayerTemplateFn = std::function<PlayerParts(engine::Scene& scene, engine::Vec3 position)>;
using PointTemplateFn = std::function<PointParts(engine::Scene& scene, engine::Vec3 position)>;

}  // namespace game
