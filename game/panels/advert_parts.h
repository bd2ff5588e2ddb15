#pragma once
// The advert parts of the persistent services object (the controller, the cooldown, the full-screen
// house advert and the coins panel) and the coins button the scenes place.
#include "engine/core/math.h"

namespace engine {
class AudioSource;
class Camera;
class Object;
class Scene;
}  // namespace engine

namespace game {

/// The house advert's own layer: drawn only by its camera, pressed only through it.
inline constexpr int kLayerAdvert = 20;

/// The services template with its advert parts: the root carries the data store, AdsManager6 and
/// AdsTimeCount6; child 0 is the advert screen, child 1 the coins panel (closed), child 2 the storage
/// notice (hidden).
engine::Object& GameServicesTemplate(engine::Scene& scene, engine::Vec3 at);

/// A coins button "CoinsMenuButton" showing the coin sign, under `parent` at `local`, pressed through
/// `controlsCamera`.
engine::Object& AddCoinsMenuButton(engine::Scene& scene, engine::Object& parent, engine::Vec3 local,
                                   engine::Camera& controlsCamera, engine::AudioSource* sound);

}  // namespace game
