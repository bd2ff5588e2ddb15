#pragma once
// Templates (prefabs): each builds one participant or level object tree at a world position and
// returns its typed parts, every reference its scripts need already wired. The organizer clones
// them by calling them inside Scene::Instantiate; the scene builder binds the TemplateContext.
//
// Participants: root tagged with the role ("Chaser" or "Runner"), layer Body, a kinematic rigid body
// and a trigger capsule (the body); child 0 the direction pointer (inactive; the player instead has
// its pointer holders there: 0 chasers, 1 runners, 2/0 flag collection, 2/1 flag submission, 3
// areas), child 1 the detection volume (8 x 1 x 8 trigger box, layer Detection, tagged
// "ChaserDetected" or "RunnerDetected"), child 2 the name plate with stamina and boost bars, child 3
// the effect objects (inactive), child 4 the figure with its Animator (character_look.h); the
// player also carries its marker ring. Agents also carry a navigation agent. The player's body is
// dynamic, with a solid capsule (walls stop it) under its trigger capsule.
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/effect_pool.h"
#include "game/base/layers_and_sizes.h"
#include "game/base/template_parts.h"

namespace engine {
class Camera;
class Scene;
}  // namespace engine

namespace game {

/// What the level scene gives its templates: the objects they reference outside their own tree.
struct TemplateContext {
  engine::Handle<engine::Object> mainCamera;     ///< name plates turn like it; agents keep it
  engine::Handle<engine::Camera> miniMapCamera;  ///< the direction pointers draw for it
  engine::Handle<engine::EffectPool> effects;    ///< where the characters' and points' cues burst
};

/// A computer-controlled chaser (AgentScript + AgentChaser).
AgentParts ChaserTemplate(engine::Scene& scene, engine::Vec3 position, const TemplateContext& context);
/// A computer-controlled runner (AgentScript + AgentRunner + IfAgentVisible).
AgentParts RunnerTemplate(engine::Scene& scene, engine::Vec3 position, const TemplateContext& context);
/// The player as chaser (PlayerScript + PlayerChaser), object name "Player".
PlayerParts PlayerChaserTemplate(engine::Scene& scene, engine::Vec3 position, const TemplateContext& context);
/// The player as runner (PlayerScript + PlayerRunner), object name "Player".
PlayerParts PlayerRunnerTemplate(engine::Scene& scene, engine::Vec3 position, const TemplateContext& context);
/// A flag collection point, tagged "CollectFlag".
PointParts FlagCollectionTemplate(engine::Scene& scene, engine::Vec3 position,
                                  const TemplateContext& context);
/// A flag submission point, tagged "SubmitFlag".
PointParts FlagSubmissionTemplate(engine::Scene& scene, engine::Vec3 position,
                                  const TemplateContext& context);
/// An area to secure, tagged "Area"; its secured look is a separate root object (it must outlive
/// the area's own object, which is switched off once secured).
PointParts AreaTemplate(engine::Scene& scene, engine::Vec3 position, const TemplateContext& context);

/// Binds `context` to a template of the three kinds above, giving the organizer's field type.
template <class Parts>
std::function<Parts(engine::Scene&, engine::Vec3)> Bound(Parts (*t)(engine::Scene&, engine::Vec3,
                                                                    const TemplateContext&),
                                                         const TemplateContext& context) {
  return [t, context](engine::Scene& scene, engine::Vec3 position) { return t(scene, position, context); };
}

}  // namespace game
