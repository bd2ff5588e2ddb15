#pragma once
// Where a touch must land to press a scene object named in a touch script (`@NAME`).
#include <string>
#include <string_view>

#include "engine/core/math.h"

namespace engine {

class Engine;
class Object;

/// The screen point (pixels, bottom-left origin) of the centre of the collider of the first active
/// object named `name` (persistent scene first, then the active scene, each in creation order; the
/// object's origin when it has no collider), through the last-drawn enabled camera whose culling
/// mask holds the object's layer. False with the reason in `why` when there is no such object, no
/// camera draws its layer, or the point is behind that camera.
bool NamedTargetPoint(Engine& engine, std::string_view name, Vec2& point, std::string& why);

/// The same for one object: its collider's centre through the camera that draws its layer, as
/// pixels (x, y) and that camera's depth (z, world units in front of it: smaller is nearer).
bool ObjectTargetPoint(Engine& engine, const Object& object, Vec3& screen, std::string& why);

}  // namespace engine
