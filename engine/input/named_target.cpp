/*
 * Turns an object name, or an object already in hand, into a screen position. The by-name lookup
 * passes its match to the by-object one, which picks a camera and projects a world point through
 * it. Both report failure by returning false with a reason in `why`.
 */
#include "engine/input/named_target.h"

#include "engine/core/engine.h"
#include "engine/core/quoted.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"

namespace engine {

namespace {

const Object* FirstActive(const Scene* scene, std::string_view name) {
  if (!scene) return nullptr;
  for (const auto& o : scene->Objects())
    if (o->Name() == name && o->ActiveInHierarchy() && !o->IsDestroyed()) return o.get();
  return nullptr;
}

}  // namespace

bool NamedTargetPoint(Engine& engine, std::string_view name, Vec2& point, std::string& why) {
  const Object* object = FirstActive(&engine.Scenes().PersistentScene(), name);
  // A null active scene is fine here: FirstActive treats it as no match.
  if (!object) object = FirstActive(engine.Scenes().ActiveScene(), name);
  if (!object) {
    why = "no active object " + Quoted(name);
    return false;
  }
  Vec3 screen;
  if (!ObjectTargetPoint(engine, *object, screen, why)) return false;
  point = {screen.x, screen.y};
  return true;
}

bool ObjectTargetPoint(Engine& engine, const Object& object, Vec3& screen, std::string& why) {
  const std::string& name = object.Name();
  const Transform& transform = object.GetTransform();
  const Collider* collider = object.GetComponent<Collider>();
  const Vec3 world = collider ? transform.TransformPoint(collider->Center()) : transform.Position();

  const RenderSystem* render = RenderSystem::Find(engine);
  const Camera* camera = nullptr;
  // No break, so a later match replaces an earlier one. Layer 5, for example, tests mask bit 32.
  if (render)
    for (const Camera* c : render->Cameras())  // drawing order: the last one is drawn on top
      if (c->cullingMask & (1u << static_cast<unsigned>(object.Layer()))) camera = c;
  if (!camera) {
    why = "no camera draws the layer of " + Quoted(name);
    return false;
  }
  screen = camera->WorldToScreenPoint(world);
  // Written as a negation so a NaN depth fails too, as does exactly 0. `screen` is already
  // overwritten by then.
  if (!(screen.z > 0)) {
    why = Quoted(name) + " is behind the camera that draws it";
    return false;
  }
  return true;
}

}  // namespace engine
