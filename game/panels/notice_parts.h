#pragma once
// The storage notice's parts on the persistent services object: the words about the player's saved
// data, seen through a camera of their own over every scene.
namespace engine {
class Object;
class Scene;
}  // namespace engine

namespace game {

/// The notice's own layer: drawn only by its camera.
inline constexpr int kLayerNotice = 21;

/// Adds "StorageNotice" under `services`: the StorageNotice component and its view (a camera over every
/// scene's but the advert's, a plate and the words, laid out in the lower part of the screen).
void BuildStorageNotice(engine::Scene& scene, engine::Object& services);

}  // namespace game
