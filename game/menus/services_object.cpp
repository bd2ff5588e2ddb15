/*
 * Builds the root object that carries the singleton guard, the back button and the data store, and
 * makes one on demand. EnsureServicesObject returns the object of the live SingletonScript6 if
 * there is one, without calling the maker; otherwise the maker runs in the persistent scene.
 */
#include "game/menus/services_object.h"

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "game/menus/back_button.h"
#include "game/menus/singleton_script6.h"
#include "game/progress/player_data_setup.h"

namespace game {

engine::Object& ServicesTemplate(engine::Scene& scene, engine::Vec3 at) {
  engine::Object& o = scene.CreateObject(kServicesObjectName);
  o.GetTransform().SetPosition(at);
  o.AddComponent<SingletonScript6>();
  o.AddComponent<BackButton>();
  AddPlayerDataStore(o);
  return o;
}

engine::Object& EnsureServicesObject(engine::Engine& engine, const ServicesMaker& make) {
  if (SingletonScript6* live = SingletonScript6::Live()) return live->GetObject();
  engine::Scene& persistent = engine.Scenes().PersistentScene();
  return persistent.Instantiate([&](engine::Scene& s) -> engine::Object& { return make(s, {}); });
}

}  // namespace game
