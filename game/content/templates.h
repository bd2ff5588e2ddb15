#pragma once
// Templates (prefabs): each builds one participant or level object tree at a world position. The
// organizer clones them by calling them inside Scene::Instantiate.
//
// Participants: root tagged with the role ("Chaser" or "Runner"), layer Body, a kinematic rigid body
// and a trigger capsule (the body); child 0 the direction pointer (inactive; the player instead has
// its pointer holders there), child 1 the detection volume (8 x 1 x 8 trigger box, layer Detection,
// tagged "ChaserDetected" or "RunnerDetected"), child 2 the name plate with stamina and boost bars,
// child 3 the effect objects (inactive), child 4 the figure with its Animator (character_look.h). Agents
// also carry a navigation agent.
#include "engine/core/math.h"

namespace engine {
class Object;
class Scene;
}  // namespace engine

namespace game {

/// Layer of the mini-map pointers: seen by the mini-map camera only.
inline constexpr int kLayerPointers = 11;
/// Layer of the heads-up display: seen by the controls camera only.
inline constexpr int kLayerControls = 12;

/// Size of every detection volume, units.
inline constexpr engine::Vec3 kDetectionSize{8.0f, 1.0f, 8.0f};
/// Body capsule, units.
inline constexpr float kBodyRadius = 0.5f;
inline constexpr float kBodyHeight = 2.0f;

/// A computer-controlled chaser (AgentScript + AgentChaser).
engine::Object& ChaserTemplate(engine::Scene& scene, engine::Vec3 position);
/// A computer-controlled runner (AgentScript + AgentRunner + IfAgentVisible).
engine::Object& RunnerTemplate(engine::Scene& scene, engine::Vec3 position);
/// The player as chaser (PlayerScript + PlayerChaser), object name "Player".
engine::Object& PlayerChaserTemplate(engine::Scene& scene, engine::Vec3 position);
/// The player as runner (PlayerScript + PlayerRunner), object name "Player".
engine::Object& PlayerRunnerTemplate(engine::Scene& scene, engine::Vec3 position);
/// A flag collection point, tagged "CollectFlag".
engine::Object& FlagCollectionTemplate(engine::Scene& scene, engine::Vec3 position);
/// A flag submission point, tagged "SubmitFlag".
engine::Object& FlagSubmissionTemplate(engine::Scene& scene, engine::Vec3 position);
/// An area to secure, tagged "Area"; its secured look is a separate root object (it must outlive
/// the area's own object, which is switched off once secured).
engine::Object& AreaTemplate(engine::Scene& scene, engine::Vec3 position);

}  // namespace game
