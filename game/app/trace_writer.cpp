#include "game/app/trace_writer.h"

#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>

#include "engine/core/decimal_text.h"
#include "engine/core/engine.h"
#include "engine/platform/file_io.h"
#include "engine/platform/persistence.h"
#include "game/progress/player_record_file.h"

namespace game {

namespace {

// Game time summed from a fixed step lands a hair under round numbers.
constexpr double kSlack = 1e-6;

void AppendString(std::string& line, const std::string* text) {
  if (!text) {
    line += "null";
    return;
  }
  line += '"';
  for (const char c : *text) {
    const auto u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      line += '\\';
      line += c;
    } else if (u < 0x20) {
      static constexpr char kHex[] = "0123456789abcdef";
      line += "\\u00";
      line += kHex[u >> 4];
      line += kHex[u & 15];
    } else {
      line += c;  // UTF-8 passes through; JSON text is UTF-8
    }
  }
  line += '"';
}

void AppendInt(std::string& line, long long value) {
  std::array<char, 24> buf;
  const auto r = std::to_chars(buf.data(), buf.data() + buf.size(), value);
  line.append(buf.data(), r.ptr);
}

// Fixed decimals: the same value always prints the same way, and never as "nan" (not JSON).
void AppendNumber(std::string& line, double value, int decimals) {
  if (!std::isfinite(value)) {
    line += "null";
    return;
  }
  std::array<char, 48> buf;
  const auto r = engine::FormatFixed(buf.data(), buf.data() + buf.size(), value, decimals);
  if (r.ec != std::errc()) {
    line += "null";
    return;
  }
  // A value that rounds to zero from below would print "-0.000".
  std::string_view text(buf.data(), static_cast<std::size_t>(r.ptr - buf.data()));
  if (text.starts_with('-') && text.find_first_not_of("-0.") == std::string_view::npos) text.remove_prefix(1);
  line += text;
}

void AppendFlags(std::string& line, std::uint8_t flags) {
  static constexpr std::array<std::pair<TraceFlag, const char*>, 6> kNames = {{
      {kTraceTired, "Tired"},
      {kTraceHitted, "Hitted"},
      {kTraceBoosted, "Boosted"},
      {kTraceCaptured, "Captured"},
      {kTraceResting, "Resting"},
      {kTraceEngaged, "Engaged"},
  }};
  line += '[';
  bool first = true;
  for (const auto& [bit, name] : kNames) {
    if (!(flags & bit)) continue;
    if (!first) line += ',';
    first = false;
    line += '"';
    line += name;
    line += '"';
  }
  line += ']';
}

// Why `path` must not be opened for writing: it is (or sits beside) the player's own files. A hard
// link or a symbolic link to them counts as them.
std::string ClashWithPlayerData(const engine::Engine& engine, const std::string& path) {
  engine::Persistence* services = engine::Persistence::Find(engine);
  if (!services) return {};
  const engine::Storage& storage = services->GetStorage();
  if (engine::IsSameFile(path, storage.PathOf(kPlayerFileName))) return "it is the player record";
  if (engine::IsSameFile(path, services->GetPrefs().FilePath())) return "it is the preferences file";
  if (engine::IsInDirectory(path, storage.DataDir()))
    return "it is in the data directory " + storage.DataDir() + "; give a path outside it";
  return {};
}

}  // namespace

std::unique_ptr<TraceWriter> TraceWriter::Open(engine::Engine& engine, const std::string& path,
                                               std::string& error) {
  if (const std::string why = ClashWithPlayerData(engine, path); !why.empty()) {
    error = "not writing the trace file \"" + path + "\": " + why;
    return nullptr;
  }
  std::FILE* file = path.empty() ? nullptr : std::fopen(path.c_str(), "w");
  if (!file) {
    error = "cannot write the trace file \"" + path +
            "\": " + (path.empty() ? "no file name" : std::strerror(errno));
    return nullptr;
  }
  return std::unique_ptr<TraceWriter>(new TraceWriter(engine, path, file));
}

TraceWriter::TraceWriter(engine::Engine& engine, std::string path, std::FILE* file)
    : engine_(engine), path_(std::move(path)), file_(file) {
  line_.reserve(4096);
}

TraceWriter::~TraceWriter() {
  if (file_) std::fclose(file_);
}

void TraceWriter::AfterLateUpdate() {
  if (!file_ || engine_.TimeSinceStart() + kSlack < nextMark_) return;
  WriteLine();
  // One line however many marks a long frame passed; the next mark is the first one still ahead.
  while (nextMark_ <= engine_.TimeSinceStart() + kSlack) nextMark_ += kInterval;
}

void TraceWriter::WriteLine() {
  ReadTraceSnapshot(engine_, snapshot_);
  Format(snapshot_, line_);
  line_ += '\n';
  // Each line is flushed: whoever reads the trace while the game runs (a tail, the browser test
  // reading the page's file) sees it at once, and a crash loses nothing already written.
  if (std::fwrite(line_.data(), 1, line_.size(), file_) != line_.size() || std::fflush(file_) != 0)
    failed_ = true;
  lastFrame_ = engine_.FrameCount();
}

bool TraceWriter::Finish(std::string& error) {
  if (!file_) return !failed_;
  if (lastFrame_ != engine_.FrameCount()) WriteLine();
  if (std::fflush(file_) != 0 || std::ferror(file_)) failed_ = true;
  if (std::fclose(file_) != 0) failed_ = true;
  file_ = nullptr;
  if (failed_) error = "could not write all of the trace file \"" + path_ + "\"";
  return !failed_;
}

void TraceWriter::Format(const TraceSnapshot& s, std::string& line) {
  line.clear();
  line += "{\"t\":";
  AppendNumber(line, s.time, 3);
  line += ",\"scene\":";
  AppendString(line, s.scene);
  line += ",\"match\":";
  if (s.match) {
    line += '"';
    line += s.match;
    line += '"';
  } else {
    line += "null";
  }
  line += ",\"coins\":";
  if (s.coins)
    AppendInt(line, *s.coins);
  else
    line += "null";
  line += ",\"participants\":[";
  for (std::size_t i = 0; i < s.participants.size(); ++i) {
    const TraceParticipant& p = s.participants[i];
    if (i) line += ',';
    line += "{\"seq\":";
    AppendInt(line, p.seq);
    line += ",\"name\":";
    AppendString(line, p.name);
    line += p.player ? ",\"player\":true" : ",\"player\":false";
    line += ",\"tag\":";
    AppendString(line, p.tag);
    line += ",\"x\":";
    AppendNumber(line, p.x, 3);
    line += ",\"z\":";
    AppendNumber(line, p.z, 3);
    line += ",\"speed\":";
    AppendNumber(line, p.speed, 3);
    line += ",\"stamina\":";
    AppendInt(line, p.stamina);
    line += ",\"anim\":";
    AppendString(line, p.anim);
    line += ",\"flags\":";
    AppendFlags(line, p.flags);
    line += '}';
  }
  line += "]}";
}

}  // namespace game
