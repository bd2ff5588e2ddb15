#pragma once
// `--trace FILE`: one JSON object a line, every half second of game time and once at exit, with the
// scene, the match phase, the coins and each participant (seat, name, role, position, speed,
// stamina, animation state and condition flags). Fixed number formats, so one seed gives one file.
#include <cstdio>
#include <memory>
#include <string>

#include "engine/core/system.h"
#include "game/app/trace_snapshot.h"

namespace engine {
class Engine;
}

namespace game {

/// An engine system: after each frame's LateUpdate it writes a line when game time has reached the
/// next half-second mark. Add it after the other systems; call Finish once the run is over.
class TraceWriter : public engine::System {
 public:
  /// Seconds of game time between two lines.
  static constexpr double kInterval = 0.5;

  /// Creates (or truncates) `path`; nullptr with "cannot write the trace file ...: reason" in `error`.
  /// Open it once the engine's data directory exists: a path that is the player record, the
  /// preferences or any other file directly in that directory is refused (truncating it would lose
  /// the player's progress).
  static std::unique_ptr<TraceWriter> Open(engine::Engine& engine, const std::string& path,
                                           std::string& error);
  ~TraceWriter() override;
  TraceWriter(const TraceWriter&) = delete;
  TraceWriter& operator=(const TraceWriter&) = delete;

  void AfterLateUpdate() override;
  /// Writes the exit line (unless the last line was of this same frame) and closes the file. False,
  /// with the reason in `error`, when any line could not be written (a full disk).
  bool Finish(std::string& error);

  /// One line of JSON (no line break) for `snapshot`, into `line` (cleared first, capacity kept).
  static void Format(const TraceSnapshot& snapshot, std::string& line);

 private:
  TraceWriter(engine::Engine& engine, std::string path, std::FILE* file);
  void WriteLine();

  engine::Engine& engine_;
  std::string path_;
  std::FILE* file_;
  double nextMark_ = kInterval;
  long long lastFrame_ = -1;  // frame of the last line written
  bool failed_ = false;
  TraceSnapshot snapshot_;
  std::string line_;
};

}  // namespace game
