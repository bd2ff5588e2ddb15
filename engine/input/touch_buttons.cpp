#include "engine/input/touch_buttons.h"

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/input/input_system.h"
#include "engine/physics/physics_system.h"
#include "engine/render/camera.h"

namespace engine {

namespace {
Collider* PhysicsPick(Engine& engine, const Ray& ray, float maxDistance, std::uint32_t layerMask) {
  PhysicsSystem* physics = engine.FindSystem<PhysicsSystem>();
  if (!physics) return nullptr;  // no world at all: nothing to press
  auto hit = physics->Raycast(ray.origin, ray.direction, maxDistance, layerMask, true);
  return hit ? hit->collider : nullptr;
}
}  // namespace

Collider* TouchButtons::Pick(const Camera& camera, Vec2 screenPoint, float maxDistance,
                             std::uint32_t layerMask, const RayPick& pick) {
  // A camera sees only through its own rectangle: a point outside it (a list scrolled out of its
  // window) is not under anything this camera shows.
  if (!camera.PixelRect().Contains(screenPoint)) return nullptr;
  const Ray ray = camera.ScreenPointToRay(screenPoint);
  return pick ? pick(ray, maxDistance, layerMask)
              : PhysicsPick(camera.GetScene().GetEngine(), ray, maxDistance, layerMask);
}

namespace {
int PressEach(std::span<const Touch> touches, const Camera& camera, float maxDistance,
              const std::function<void(Collider&, const Touch&)>& onPress, const Component* owner,
              std::uint32_t layerMask, const RayPick& pick) {
  int presses = 0;
  // Touches do not change within a frame; a press may change anything else, hence the checks per turn.
  for (std::size_t i = 0; i < touches.size(); ++i) {
    if ((owner && !owner->IsActiveAndEnabled()) || !camera.IsActiveAndEnabled()) break;
    const Touch touch = touches[i];
    if (touch.phase != TouchPhase::Began) continue;
    if (Collider* hit = TouchButtons::Pick(camera, touch.position, maxDistance, layerMask, pick)) {
      ++presses;
      onPress(*hit, touch);
    }
  }
  return presses;
}
}  // namespace

int TouchButtons::ForEachPress(const Camera& camera, float maxDistance,
                               const std::function<void(Collider&, const Touch&)>& onPress,
                               const Component* owner, std::uint32_t layerMask, const RayPick& pick) {
  const InputSystem* input = InputSystem::Find(camera.GetScene().GetEngine());
  return input ? PressEach(input->Touches(), camera, maxDistance, onPress, owner, layerMask, pick) : 0;
}

int TouchButtons::ForEachOverlayPress(const Camera& camera, float maxDistance,
                                      const std::function<void(Collider&, const Touch&)>& onPress,
                                      const Component* owner, std::uint32_t layerMask, const RayPick& pick) {
  const InputSystem* input = InputSystem::Find(camera.GetScene().GetEngine());
  return input ? PressEach(input->OverlayTouches(), camera, maxDistance, onPress, owner, layerMask, pick) : 0;
}

}  // namespace engine
