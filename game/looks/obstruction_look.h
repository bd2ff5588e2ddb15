#pragma once
// The animated obstructions on a map's obstruction slots: swinging bars that strike (a "Hit" volume),
// sliding walls and turning arms that shove (solid, with a "Push" volume round them). Each is sized
// to the open floor round its slot so it never cuts into a wall and never closes a passage for
// more than a moment, and each is marked on the ground and striped so it reads at a glance.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "game/maps/map_data.h"

namespace engine {
class AnimationClip;
class AudioClip;
class Object;
class Scene;
}  // namespace engine

namespace game {

enum class ObstructionKind : std::uint8_t { SwingingBar, SlidingWall, TurningArm };
inline constexpr int kObstructionKinds = 3;

/// The kind an obstruction slot gets: the kinds in turn, in the slots' reading order.
ObstructionKind KindOfSlot(int slotIndex);
const char* ObstructionName(ObstructionKind kind);
/// "Hit" or "Push": the tag of the kind's volume.
const char* ObstructionTag(ObstructionKind kind);

/// The open floor round a slot: the centre of the open rectangle through the slot's row and
/// column, and its half sizes (each capped), units.
struct ObstructionRoom {
  engine::Vec3 centre{0.0f};
  float halfX = 0, halfZ = 0;
};
ObstructionRoom MeasureRoom(const MapData& map, engine::Vec3 slot);

/// How far the obstruction's moving part reaches from its centre (half its length), units, so
/// that everything it sweeps stays over walkable floor.
float ObstructionReach(const MapData& map, ObstructionKind kind, const ObstructionRoom& room);

/// Builds the obstruction under `slot` (an object standing on the slot): child 0 "Rig" carries the
/// ClipPlayer (its default clip loops; stopped until the match switches it on) that moves the
/// striking or pushing part; the ground marker follows.
void BuildObstruction(engine::Scene& scene, engine::Object& slot, const MapData& map, ObstructionKind kind);

/// The looping clip of each kind and its sound (both shared, built once).
std::shared_ptr<const engine::AnimationClip> ObstructionClip(ObstructionKind kind);
std::shared_ptr<const engine::AudioClip> ObstructionSound(ObstructionKind kind);

/// Builds every obstruction of the map on the children of `slots` and, under `sounds`, one looping
/// sound source per obstruction (stopped), at its centre.
void BuildObstructions(engine::Scene& scene, engine::Object& slots, engine::Object& sounds,
                       const MapData& map);

}  // namespace game
