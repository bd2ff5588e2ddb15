#pragma once
// Scripted touches for headless runs and tests (`--touch-script FILE`).
//
// A touch script is a text file, one event per line; '#' starts a comment, blank lines are skipped.
// Times are seconds of game time since the start; an event is delivered in the first frame whose
// time has reached it (events of equal time keep their file order). Positions are screen pixels
// from the bottom-left corner, or fractions of the screen when written with '%' ("50%").
//
//   <time> down   <finger> <x> <y>            finger touches down
//   <time> move   <finger> <x> <y>            finger moves to the point
//   <time> up     <finger> [<x> <y>]          finger lifts (at its last point if none is given)
//   <time> cancel <finger>                    the system cancels the touch
//   <time> tap    <finger> <x> <y>            down, then up 0.1 s later at the same point
//   <time> drag   <finger> <x0> <y0> <x1> <y1> <seconds>
//                                             down at the first point, moves every 0.05 s along the
//                                             line, up at the second point after <seconds>
//   <time> key    <name> down|up              name: left right up down a d w s space return escape
//
// Example:  0.5 tap 0 50% 12%     # press the button at the bottom middle half a second in
//
// Limits: the file is a regular file of at most kMaxTouchScriptBytes; the expanded script (taps are
// two events, drags one move every 0.05 s) holds at most kMaxTouchScriptEvents. A leading UTF-8
// byte-order mark is skipped.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/input_system.h"

namespace engine {

struct ScriptedEvent {
  double time = 0;
  bool isKey = false;
  TouchEvent touch;        ///< when !isKey (position resolved against the screen when delivered)
  bool relativeX = false;  ///< position.x is a fraction of the screen width
  bool relativeY = false;
  bool keepPosition = false;  ///< "up" without a point: lift where the finger is
  Key key = Key::Space;
  bool keyDown = false;
};

inline constexpr std::size_t kMaxTouchScriptBytes = 1 << 20;
inline constexpr std::size_t kMaxTouchScriptEvents = 200000;

/// Parses a script; on failure returns false with "LINE: reason" (1-based) in `error`. A bad token is
/// echoed at most 60 characters long, with control bytes and other non-ASCII bytes escaped.
bool ParseTouchScript(std::string_view text, std::vector<ScriptedEvent>& out, std::string& error);

/// Delivers parsed events by game time. Created from a file with Load.
class ScriptedTouchSource : public TouchSource {
 public:
  explicit ScriptedTouchSource(std::vector<ScriptedEvent> events);
  /// Reads and parses FILE; nullptr with "FILE: reason" or "FILE:LINE: reason" in `error` on failure
  /// (not a regular file, too large, a bad line). Never blocks on a FIFO.
  static std::unique_ptr<ScriptedTouchSource> Load(const std::string& path, std::string& error);

  void Poll(double now, Vec2 screen, std::vector<TouchEvent>& touches,
            std::vector<std::pair<Key, bool>>& keys) override;
  /// True once every event has been delivered.
  bool Finished() const { return next_ >= events_.size(); }

 private:
  std::vector<ScriptedEvent> events_;
  size_t next_ = 0;
  std::vector<std::pair<int, Vec2>> last_;  // last point of each finger, for "up" without one
};

}  // namespace engine
