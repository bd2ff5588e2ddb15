#include "engine/input/touch_script.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "engine/core/decimal_text.h"
#include "engine/core/quoted.h"

namespace engine {

namespace {

constexpr double kTapLength = 0.1;  // seconds a "tap" stays down
constexpr double kDragStep = 0.05;  // seconds between the moves of a "drag"
constexpr double kMaxTime = 1.0e7;  // seconds; keeps a typo from scheduling past any run
constexpr int kMaxFinger = 63;

bool IsTouchVerb(std::string_view verb) {
  for (std::string_view known : {"down", "move", "up", "cancel", "tap", "drag"})
    if (verb == known) return true;
  return false;
}

// Reads a regular file of at most `maxBytes`. O_NONBLOCK so that a FIFO cannot hang the run; the
// size check keeps /dev/zero and the like from filling memory.
bool ReadScriptFile(const std::string& path, std::size_t maxBytes, std::string& text, std::string& error) {
  int fd;
  do {
    fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    error = path + ": cannot open the touch script: " + std::strerror(errno);
    return false;
  }
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    error = path + ": the touch script is not a regular file";
    return false;
  }
  if (static_cast<std::uint64_t>(st.st_size) > maxBytes) {
    ::close(fd);
    error = path + ": the touch script is larger than " + std::to_string(maxBytes) + " bytes";
    return false;
  }
  text.assign(static_cast<std::size_t>(st.st_size) + 1, '\0');  // one spare byte shows growth
  std::size_t have = 0;
  while (have < text.size()) {
    const ssize_t n = ::read(fd, text.data() + have, text.size() - have);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = path + ": cannot read the touch script: " + std::strerror(errno);
      ::close(fd);
      return false;
    }
    if (n == 0) break;
    have += static_cast<std::size_t>(n);
  }
  ::close(fd);
  if (have > static_cast<std::size_t>(st.st_size)) {
    error = path + ": the touch script grew while it was read";
    return false;
  }
  text.resize(have);
  return true;
}

std::vector<std::string_view> Split(std::string_view line) {
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    size_t j = i;
    while (j < line.size() && line[j] != ' ' && line[j] != '\t' && line[j] != '\r') ++j;
    if (j > i) words.push_back(line.substr(i, j - i));
    i = j;
  }
  return words;
}

bool ParseDouble(std::string_view w, double& out) {
  // from_chars semantics; it rejects "inf"/"nan" only if we check.
  const char* end = w.data() + w.size();
  auto [p, ec] = ParseDecimal(w.data(), end, out);
  return ec == std::errc() && p == end && std::isfinite(out);
}

bool ParseCoord(std::string_view w, float& value, bool& relative) {
  relative = !w.empty() && w.back() == '%';
  if (relative) w.remove_suffix(1);
  double d;
  if (!ParseDouble(w, d) || std::abs(d) > 1e6) return false;
  value = static_cast<float>(relative ? d / 100.0 : d);
  return true;
}

bool ParseFinger(std::string_view w, int& finger) {
  auto [p, ec] = std::from_chars(w.data(), w.data() + w.size(), finger);
  return ec == std::errc() && p == w.data() + w.size() && finger >= 0 && finger <= kMaxFinger;
}

bool ParseKey(std::string_view w, Key& key) {
  static constexpr std::pair<std::string_view, Key> kNames[] = {
      {"left", Key::Left},   {"right", Key::Right},   {"up", Key::Up},        {"down", Key::Down},
      {"a", Key::A},         {"d", Key::D},           {"w", Key::W},          {"s", Key::S},
      {"space", Key::Space}, {"return", Key::Return}, {"escape", Key::Escape}};
  for (auto [name, k] : kNames)
    if (w == name) {
      key = k;
      return true;
    }
  return false;
}

// The quoted argument of a `text` line: `raw` is the whole line, comment and all, as '#' may be typed.
bool ParseQuoted(std::string_view raw, std::string& out, std::string& why) {
  const size_t open = raw.find('"');
  // Only the time and the verb come before the quote (no comment either).
  if (open == std::string_view::npos || raw.substr(0, open).find('#') != std::string_view::npos ||
      Split(raw.substr(0, open)).size() != 2) {
    why = "expected: <time> text \"<characters>\"";
    return false;
  }
  out.clear();
  for (size_t i = open + 1; i < raw.size(); ++i) {
    const char c = raw[i];
    if (c == '"') {
      const std::string_view rest = raw.substr(i + 1);
      const size_t after = rest.find_first_not_of(" \t\r");
      if (after != std::string_view::npos && rest[after] != '#') {
        why = "unexpected words after the text";
        return false;
      }
      return true;
    }
    if (c != '\\') {
      out += c;
      continue;
    }
    if (++i == raw.size()) break;
    switch (raw[i]) {
      case '"':
      case '\\':
        out += raw[i];
        break;
      case 'n':
        out += '\n';
        break;
      default:
        why = "unknown escape " + Quoted(raw.substr(i - 1, 2)) + " (use \\\" \\\\ or \\n)";
        return false;
    }
  }
  why = "the text has no closing quote";
  return false;
}

// One line of a script, read in stages: the time and the verb (ParseTouchScript), then the verb's
// own arguments (Key, Text, Touch and its Named, AtPoint and Drag forms). Every stage that fails sets
// `error` to "LINE: why" and returns false; events go straight into `out`.
struct LineParser {
  LineParser(std::vector<ScriptedEvent>& events, std::string& why) : out(events), error(why) {}

  std::vector<ScriptedEvent>& out;
  std::string& error;
  int lineNo = 0;
  std::string_view rawLine;         // comment and all: a text may hold '#'
  std::vector<std::string_view> w;  // the words before any comment
  double t = 0;                     // the line's time
  std::string_view verb;

  bool Fail(const std::string& why) {
    error = std::to_string(lineNo) + ": " + why;
    return false;
  }
  // Checked before a line expands, so no script can grow the list past the limit.
  bool Room(std::size_t events) {
    if (out.size() + events <= kMaxTouchScriptEvents) return true;
    return Fail("more than " + std::to_string(kMaxTouchScriptEvents) +
                " events (a drag adds one every 0.05 s); split the script or shorten the drags");
  }
  bool NeedArgs(size_t n, const char* usage) {
    if (w.size() != n) return Fail(std::string("expected: <time> ") + usage);
    return true;
  }
  ScriptedEvent* AddTouch(TouchEventKind kind, double at, int finger, float x, float y, bool rx, bool ry) {
    ScriptedEvent e;
    e.time = at;
    e.touch = {kind, finger, {x, y}};
    e.relativeX = rx;
    e.relativeY = ry;
    e.line = lineNo;
    out.push_back(e);
    return &out.back();
  }
  bool Point(size_t i, float& px, float& py, bool& prx, bool& pry) {
    if (!ParseCoord(w[i], px, prx) || !ParseCoord(w[i + 1], py, pry))
      return Fail("bad point " + Quoted(std::string(w[i]) + " " + std::string(w[i + 1])));
    return true;
  }

  // Reads the time and the verb; then the verb's stage.
  bool Line() {
    if (!ParseDouble(w[0], t) || t < 0 || t > kMaxTime) return Fail("bad time " + Quoted(w[0]));
    if (w.size() < 2) return Fail("missing event after the time");
    verb = w[1];
    if (verb == "key") return Key();
    if (verb == "text") return Text();
    if (verb == "wheel") return Wheel();
    if (IsTouchVerb(verb)) return Touch();
    return Fail("unknown event " + Quoted(verb));
  }

  // "<time> key <name> down|up"
  bool Key() {
    if (!NeedArgs(4, "key <name> down|up") || !Room(1)) return false;
    engine::Key key;
    if (!ParseKey(w[2], key)) return Fail("unknown key " + Quoted(w[2]));
    if (w[3] != "down" && w[3] != "up") return Fail("key state must be down or up");
    ScriptedEvent e;
    e.time = t;
    e.isKey = true;
    e.key = key;
    e.keyDown = w[3] == "down";
    e.line = lineNo;
    out.push_back(e);
    return true;
  }

  // "<time> wheel <x> <y> <steps>" or "<time> wheel @NAME <steps>"
  bool Wheel() {
    const bool named = w.size() == 4 && w[2].starts_with('@');
    if (!named && !NeedArgs(5, "wheel <x> <y> <steps> (or @NAME <steps>)")) return false;
    if (named && w[2].size() == 1) return Fail("@ needs an object name");
    double steps;
    const std::string_view stepsWord = w[named ? 3 : 4];
    if (!ParseDouble(stepsWord, steps) || std::abs(steps) > 1000)
      return Fail("bad wheel steps " + Quoted(stepsWord));
    if (!Room(1)) return false;
    ScriptedEvent e;
    e.time = t;
    e.isWheel = true;
    e.wheelSteps = static_cast<float>(steps);
    e.line = lineNo;
    if (named)
      e.target = w[2].substr(1);
    else if (!Point(2, e.touch.position.x, e.touch.position.y, e.relativeX, e.relativeY))
      return false;
    out.push_back(std::move(e));
    return true;
  }

  // "<time> text \"<characters>\""
  bool Text() {
    ScriptedEvent e;
    std::string why;
    if (!ParseQuoted(rawLine, e.text, why)) return Fail(why);
    if (!Room(1)) return false;
    e.time = t;
    e.isText = true;
    e.line = lineNo;
    out.push_back(std::move(e));
    return true;
  }

  // "<time> down|move|up|cancel|tap|drag <finger> ..." with screen points or one @NAME.
  bool Touch() {
    int finger = 0;
    if (w.size() < 3 || !ParseFinger(w[2], finger))
      return Fail("bad or missing finger id (0.." + std::to_string(kMaxFinger) + ")");
    // `@NAME` takes the place of both coordinates: "<time> tap 0 @PlayButt".
    const bool named = w.size() == 4 && w[3].starts_with('@') &&
                       (verb == "down" || verb == "move" || verb == "up" || verb == "tap");
    if (!named)
      for (size_t i = 3; i < w.size(); ++i)
        if (w[i].starts_with('@'))
          return Fail(verb == "drag" || verb == "cancel" ? std::string("a ") + std::string(verb) +
                                                               " takes screen points, not " + Quoted(w[i])
                                                         : "@NAME stands for the whole point (x and y)");
    if (named && w[3].size() == 1) return Fail("@ needs an object name");
    if (!Room(2)) return false;  // every touch verb but drag adds one or two
    if (named) return Named(finger, w[3].substr(1));
    if (verb == "drag") return Drag(finger);
    return AtPoint(finger);
  }

  bool Named(int finger, std::string_view target) {
    const TouchEventKind kind = verb == "down"   ? TouchEventKind::Down
                                : verb == "move" ? TouchEventKind::Move
                                : verb == "up"   ? TouchEventKind::Up
                                                 : TouchEventKind::Down;
    AddTouch(kind, t, finger, 0, 0, false, false)->target = target;
    // The lift stays where the press landed: the press may well have put the button away.
    if (verb == "tap")
      AddTouch(TouchEventKind::Up, t + kTapLength, finger, 0, 0, false, false)->keepPosition = true;
    return true;
  }

  bool AtPoint(int finger) {
    float x = 0, y = 0;
    bool rx = false, ry = false;
    if (verb == "down" || verb == "move") {
      if (!NeedArgs(5, "down|move <finger> <x> <y>") || !Point(3, x, y, rx, ry)) return false;
      AddTouch(verb == "down" ? TouchEventKind::Down : TouchEventKind::Move, t, finger, x, y, rx, ry);
    } else if (verb == "up") {
      if (w.size() == 3) {
        AddTouch(TouchEventKind::Up, t, finger, 0, 0, false, false)->keepPosition = true;
      } else {
        if (!NeedArgs(5, "up <finger> [<x> <y>]") || !Point(3, x, y, rx, ry)) return false;
        AddTouch(TouchEventKind::Up, t, finger, x, y, rx, ry);
      }
    } else if (verb == "cancel") {
      if (!NeedArgs(3, "cancel <finger>")) return false;
      AddTouch(TouchEventKind::Cancel, t, finger, 0, 0, false, false);
    } else if (verb == "tap") {
      if (!NeedArgs(5, "tap <finger> <x> <y>") || !Point(3, x, y, rx, ry)) return false;
      AddTouch(TouchEventKind::Down, t, finger, x, y, rx, ry);
      AddTouch(TouchEventKind::Up, t + kTapLength, finger, x, y, rx, ry);
    }
    return true;
  }

  // "<time> drag <finger> <x0> <y0> <x1> <y1> <seconds>": a press, a move every kDragStep, a lift.
  bool Drag(int finger) {
    float x = 0, y = 0, x1 = 0, y1 = 0;
    bool rx = false, ry = false, rx1 = false, ry1 = false;
    if (!NeedArgs(8, "drag <finger> <x0> <y0> <x1> <y1> <seconds>") || !Point(3, x, y, rx, ry) ||
        !Point(5, x1, y1, rx1, ry1))
      return false;
    double length;
    if (!ParseDouble(w[7], length) || length <= 0 || length > 3600) return Fail("bad drag length");
    if (rx != rx1 || ry != ry1) return Fail("both drag points must use the same units");
    const int steps = std::max(1, static_cast<int>(std::ceil(length / kDragStep)));
    if (!Room(static_cast<std::size_t>(steps) + 2)) return false;
    AddTouch(TouchEventKind::Down, t, finger, x, y, rx, ry);
    for (int k = 1; k <= steps; ++k) {
      const float f = static_cast<float>(k) / static_cast<float>(steps);
      AddTouch(TouchEventKind::Move, t + length * f, finger, x + (x1 - x) * f, y + (y1 - y) * f, rx, ry);
    }
    AddTouch(TouchEventKind::Up, t + length + kDragStep, finger, x1, y1, rx, ry);
    return true;
  }
};

}  // namespace

bool ParseTouchScript(std::string_view text, std::vector<ScriptedEvent>& out, std::string& error) {
  out.clear();
  // Editors on some systems start a UTF-8 file with a byte-order mark; it is not part of the script.
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  LineParser parser(out, error);
  size_t pos = 0;
  while (pos <= text.size()) {
    size_t eol = text.find('\n', pos);
    if (eol == std::string_view::npos) eol = text.size();
    parser.rawLine = text.substr(pos, eol - pos);
    pos = eol + 1;
    ++parser.lineNo;
    std::string_view line = parser.rawLine;
    if (const size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    parser.w = Split(line);
    if (!parser.w.empty() && !parser.Line()) return false;
  }
  std::stable_sort(out.begin(), out.end(),
                   [](const ScriptedEvent& a, const ScriptedEvent& b) { return a.time < b.time; });
  return true;
}

ScriptedTouchSource::ScriptedTouchSource(std::vector<ScriptedEvent> events, std::string path)
    : events_(std::move(events)), path_(std::move(path)) {}

std::unique_ptr<ScriptedTouchSource> ScriptedTouchSource::Load(const std::string& path, std::string& error) {
  std::string text;
  if (!ReadScriptFile(path, kMaxTouchScriptBytes, text, error)) return nullptr;
  std::vector<ScriptedEvent> events;
  std::string why;
  if (!ParseTouchScript(text, events, why)) {
    error = path + ":" + why;
    return nullptr;
  }
  return std::make_unique<ScriptedTouchSource>(std::move(events), path);
}

void ScriptedTouchSource::Poll(double now, Vec2 screen, std::vector<TouchEvent>& touches,
                               std::vector<std::pair<Key, bool>>& keys, std::vector<WheelEvent>& wheels) {
  // A little slack: game time summed from a fixed step lands a hair under round numbers.
  constexpr double kSlack = 1e-6;
  while (failure_.empty() && next_ < events_.size() && events_[next_].time <= now + kSlack) {
    const ScriptedEvent& e = events_[next_];
    if (!e.target.empty()) {
      // Resolved now, not at load: the object may only exist, or be in its place, by this time.
      Vec2 at{0.0f};
      std::string why;
      if (!ResolveTarget || !ResolveTarget(e.target, at, why)) {
        if (why.empty()) why = "no active object " + Quoted(e.target);
        failure_ = path_ + ":" + std::to_string(e.line) + ": " + why;
        return;
      }
      ++next_;
      if (e.isWheel) {
        wheels.push_back({at, e.wheelSteps});
        continue;
      }
      TouchEvent t = e.touch;
      t.position = at;
      Remember(t);
      touches.push_back(t);
      continue;
    }
    ++next_;
    if (e.isText) {
      if (OnText) OnText(e.text);
      continue;
    }
    if (e.isKey) {
      keys.emplace_back(e.key, e.keyDown);
      continue;
    }
    TouchEvent t = e.touch;
    if (e.relativeX) t.position.x *= screen.x;
    if (e.relativeY) t.position.y *= screen.y;
    if (e.isWheel) {
      wheels.push_back({t.position, e.wheelSteps});
      continue;
    }
    if (e.keepPosition) {
      auto last = std::find_if(last_.begin(), last_.end(), [&](auto& p) { return p.first == t.fingerId; });
      t.position = last != last_.end() ? last->second : Vec2(0.0f);
    }
    Remember(t);
    touches.push_back(t);
  }
}

void ScriptedTouchSource::Remember(const TouchEvent& t) {
  auto last = std::find_if(last_.begin(), last_.end(), [&](auto& p) { return p.first == t.fingerId; });
  if (last == last_.end())
    last_.emplace_back(t.fingerId, t.position);
  else
    last->second = t.position;
}

}  // namespace engine
