#pragma once
// Scripted touches for headless runs and tests (`--touch-script FILE`).
//
// A touch script is a text file, one event per line; '#' starts a comment, blank lines are skipped.
// Times are seconds of game time since the start; an event is delivered in the first frame whose
// time has reached it (events of equal time keep their file order). Positions are screen pixels
// from the bottom-left corner, or fractions of the screen when written with '%' ("50%"). In a down,
// move, up or tap a point may instead be `@NAME` (one word for both coordinates): the screen point
// the program's target resolver gives for NAME when the event is delivered (the game's: the centre
// of the collider of the first active object of that name, through the camera that draws its
// layer). When it has none, the script stops: Failure() says "FILE:LINE: no active object "NAME"".
//
//   <time> down   <finger> <x> <y>            finger touches down
//   <time> move   <finger> <x> <y>            finger moves to the point
//   <time> up     <finger> [<x> <y>]          finger lifts (at its last point if none is given)
//   <time> cancel <finger>                    the system cancels the touch
//   <time> tap    <finger> <x> <y>            down, then up 0.1 s later at the same point
//   <time> drag   <finger> <x0> <y0> <x1> <y1> <seconds>
//                                             down at the first point, moves every 0.05 s along the
//                                             line, up at the second point after <seconds>
//   <time> wheel  <x> <y> <steps>             the mouse wheel turns <steps> notches with the pointer
//                                             at the point (also `@NAME`); positive turns it away
//                                             from the user, towards a list's top
//   <time> key    <name> down|up              name: left right up down a d w s space return escape
//   <time> text   "<characters>"              types into the field that has the keyboard (UTF-8;
//                                             escapes \" \\ \n; a line break presses Enter)
//
// Example:  0.5 tap 0 50% 12%     # press the button at the bottom middle half a second in
//           4.0 tap 0 @PlayButt    # press whatever button object is named "PlayButt" then
//
// Limits: the file is a regular file of at most kMaxTouchScriptBytes; the expanded script (taps are
// two events, drags one move every 0.05 s) holds at most kMaxTouchScriptEvents. A leading UTF-8
// byte-order mark is skipped.
#include <cstddef>
#include <functional>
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
  bool isWheel = false;
  float wheelSteps = 0.0f;  ///< when isWheel: the notches; the point is touch.position
  bool isText = false;
  std::string text;    ///< when isText: the characters typed
  std::string target;  ///< a touch at the named object's point (NAME of `@NAME`), or empty
  int line = 0;        ///< 1-based line of the script it came from
};

/// Finds the screen point (pixels, bottom-left origin) of the target NAME now; false with the reason
/// in `why` when there is none (then the script stops).
using TouchTargetResolver = std::function<bool(std::string_view name, Vec2& point, std::string& why)>;

inline constexpr std::size_t kMaxTouchScriptBytes = 1 << 20;
inline constexpr std::size_t kMaxTouchScriptEvents = 200000;

/// Parses a script; on failure returns false with "LINE: reason" (1-based) in `error`. A bad token is
/// echoed at most 60 characters long, with control bytes and other non-ASCII bytes escaped.
bool ParseTouchScript(std::string_view text, std::vector<ScriptedEvent>& out, std::string& error);

/// Delivers parsed events by game time. Created from a file with Load.
class ScriptedTouchSource : public TouchSource {
 public:
  /// `path` names the script in messages.
  explicit ScriptedTouchSource(std::vector<ScriptedEvent> events, std::string path = "touch script");
  /// Reads and parses FILE; nullptr with "FILE: reason" or "FILE:LINE: reason" in `error` on failure
  /// (not a regular file, too large, a bad line). Never blocks on a FIFO.
  static std::unique_ptr<ScriptedTouchSource> Load(const std::string& path, std::string& error);

  void Poll(double now, Vec2 screen, std::vector<TouchEvent>& touches,
            std::vector<std::pair<Key, bool>>& keys, std::vector<WheelEvent>& wheels) override;
  /// True once every event has been delivered.
  bool Finished() const { return next_ >= events_.size(); }

  /// Receives the text of each `text` event when it is due (the app types it into the text-entry
  /// service). Unset: text events are skipped.
  std::function<void(std::string_view)> OnText;
  /// Resolves `@NAME` points when they are delivered. Unset: every named point fails.
  TouchTargetResolver ResolveTarget;
  /// Why the script stopped ("FILE:LINE: no active object "NAME""), or empty while it goes on. Once
  /// set, nothing more is delivered; the program ends the run with exit status 1.
  const std::string& Failure() const { return failure_; }

 private:
  void Remember(const TouchEvent& t);  // the finger's last point, for "up" without one

  std::vector<ScriptedEvent> events_;
  std::string path_;
  std::string failure_;
  size_t next_ = 0;
  std::vector<std::pair<int, Vec2>> last_;  // last point of each finger, for "up" without one
};

}  // namespace engine
