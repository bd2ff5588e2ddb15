#pragma once
// The persistent services object: the player data store (and, from the content's fuller template, the
// advert controller and the coins panel). It is made once per run and outlives every scene load.
#include <functional>

#include "engine/core/math.h"

namespace engine {
class Engine;
class Object;
class Scene;
}  // namespace engine

namespace game {

/// Scene object name of the services object.
inline constexpr const char* kServicesObjectName = "PlayerServices";

/// The services template: a root object "PlayerServices" at `at` carrying SingletonScript6 first (so
/// a duplicate is condemned before anything else on it wakes), then the data store and a
/// preferences auto-save. The store loads or creates the record when the object wakes.
engine::Object& ServicesTemplate(engine::Scene& scene, engine::Vec3 at);

using ServicesMaker = std::function<engine::Object&(engine::Scene&, engine::Vec3)>;

/// Makes the services object exist for a run that does not start at the main menu: clones `make`
/// (by default the bare template) into the persistent scene unless a live one exists. Returns the
/// live object.
engine::Object& EnsureServicesObject(engine::Engine& engine, const ServicesMaker& make = ServicesTemplate);

}  // namespace game
