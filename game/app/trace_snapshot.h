#pragma once
// What one trace line reports: the scene, the match, the coins and every participant of the level.
// Filled into the same object line after line, so reading it allocates nothing once its list has
// grown to the level's head count.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace game {

/// Condition flags of a participant, as bits in the order the trace lists them.
enum TraceFlag : std::uint8_t {
  kTraceTired = 1 << 0,
  kTraceHitted = 1 << 1,
  kTraceBoosted = 1 << 2,
  kTraceCaptured = 1 << 3,
  kTraceResting = 1 << 4,
  kTraceEngaged = 1 << 5,
};

/// One participant. The strings point into the live objects: valid until the next frame.
struct TraceParticipant {
  int seq = 0;
  const std::string* name = nullptr;
  bool player = false;
  const std::string* tag = nullptr;
  float x = 0, z = 0;  ///< world position, units
  float speed = 0;     ///< the speed the character is set to move at, units/s
  int stamina = 0;
  const std::string* anim = nullptr;  ///< current animator state's short name; null without one
  std::uint8_t flags = 0;             ///< TraceFlag bits
};

struct TraceSnapshot {
  double time = 0;                             ///< game time, seconds
  const std::string* scene = nullptr;          ///< active scene's name; null before the first load
  const char* match = nullptr;                 ///< the organizer's phase; null outside a level
  std::optional<int> coins;                    ///< the player's coins; unset without the record
  std::vector<TraceParticipant> participants;  ///< by seat (sequence number)
};

/// Reads the current state of `engine` into `out` (the list is refilled, its capacity kept).
void ReadTraceSnapshot(engine::Engine& engine, TraceSnapshot& out);

}  // namespace game
