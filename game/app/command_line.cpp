/*
 * Turns the program's arguments into an Options value, or into a message and an exit status.
 * ParseCommandLine first looks for a help or version request, then hands the arguments to Split,
 * which checks their form against the option table and yields a map of names to values. Build
 * reads that map, converts and range-checks each value, and refuses combinations that conflict.
 * Either step stops at its first problem by throwing UsageError, which ParseCommandLine catches
 * and prints with the usage text.
 */
#include "game/app/command_line.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <limits>
#include <map>
#include <string_view>

#include "game/app/option_values.h"
#include "game/base/level_tables.h"
#include "game/scenes/controls_demo_scene.h"
#include "game/scenes/scenes.h"

namespace game {

namespace {

constexpr const char* kUsage =
    "usage: tagfield [--headless] [--level N | --scene NAME] [--seed N] [--frames N | --seconds S]\n"
    "                [--data-dir DIR] [--screen WxH] [--touch-script FILE] [--trace FILE]\n"
    "                [--adverts ok|fail|none]\n"
    "       tagfield --screenshot FILE.png [--frames N] [--level N | --scene NAME] [--screen WxH]\n"
    "       tagfield --dump-save FILE\n"
    "       tagfield --help | --version";

constexpr long long kMaxFrames = 1000000000;
constexpr double kMinSeconds = 0.001, kMaxSeconds = 1e7;
constexpr int kMinScreenSide = 16, kMaxScreenSide = 8192;

// One row of the option table. Split goes by takesValue to decide whether the next argument
// belongs to this option, so a wrong flag here shifts how the rest of the line is read.
struct OptionSpec {
  std::string_view name;
  bool takesValue;
};

// The size is written out by hand: one entry too many fails to compile, while one too few leaves a
// blank row at the end. A new option needs a row here and a branch in Build; with the row alone it
// is accepted and has no effect.
constexpr std::array<OptionSpec, 19> kOptions = {{
    {"--help", false},      {"--version", false},  {"--headless", false}, {"--autoplay", false},
    {"--level", true},      {"--scene", true},     {"--seed", true},      {"--frames", true},
    {"--seconds", true},    {"--data-dir", true},  {"--screen", true},    {"--touch-script", true},
    {"--screenshot", true}, {"--dump-save", true}, {"--campaign", true},  {"--skill", true},
    {"--trace", true},      {"--adverts", true},   {"-h", false},
}};

// Matches the whole name exactly, so abbreviations are unknown options. The pointer leads into the
// constant table and stays valid; null means no such option.
const OptionSpec* FindOption(std::string_view name) {
  auto it =
      std::find_if(kOptions.begin(), kOptions.end(), [&](const OptionSpec& o) { return o.name == name; });
  return it == kOptions.end() ? nullptr : &*it;
}

// A usage error: the message becomes "tagfield: <message>".
struct UsageError {
  std::string message;
};

std::string SceneNames() {
  return "MainMenu, " + MapSceneName(1) + " ... " + MapSceneName(kMapCount) + ", " + kControlsDemoSceneName;
}

// Accepts the same names that SceneNames lists in the error message, so a new scene has to be
// added to both.
bool IsSceneName(const std::string& name) {
  if (name == "MainMenu" || name == kControlsDemoSceneName) return true;
  for (int map = 1; map <= kMapCount; ++map)
    if (name == MapSceneName(map)) return true;
  return false;
}

bool EndsWithPng(const std::string& path) {
  // A bare ".png" is refused too, since at least one character must come before the extension.
  // This also keeps size() - 4 from wrapping round on shorter names.
  if (path.size() <= 4) return false;
  std::string ext = path.substr(path.size() - 4);
  // The unsigned char parameter matters: tolower is undefined for negative values, which a plain
  // char can hold for non-ASCII bytes. "shot.PNG" passes, as only the copied extension is lowered.
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  return ext == ".png";
}

// The arguments as option name -> value ("" for a flag), in the order given; every option once.
std::map<std::string, std::string, std::less<>> Split(const std::vector<std::string>& args) {
  // The map is sorted by option name, which Build relies on when it names a conflicting option.
  // std::less<> lets it be searched with a string_view without building a string.
  std::map<std::string, std::string, std::less<>> given;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (!arg.starts_with("-") || arg == "-" || arg == "--")
      throw UsageError{"unexpected argument " + QuoteValue(arg) + " (every value follows its option)"};
    // Only the first '=' splits, so "--data-dir=a=b" gives the value "a=b". Without one, eq is
    // npos and substr returns the whole argument as the name.
    const std::size_t eq = arg.find('=');
    const std::string name = arg.substr(0, eq);
    const OptionSpec* known = FindOption(name);
    if (!known) throw UsageError{"unknown option " + QuoteValue(name)};
    std::string value;
    if (!known->takesValue) {
      if (eq != std::string::npos)
        throw UsageError{name + " takes no value (got " + QuoteValue(arg.substr(eq + 1)) + ")"};
    } else if (eq != std::string::npos) {
      // May be empty, as in "--trace=", so Build has to check for that where an empty value makes
      // no sense. This form also takes a value that begins with "--", which the separate form
      // refuses.
      value = arg.substr(eq + 1);
    } else {
      // An option right after another is a forgotten value, not a value that starts with "--".
      if (i + 1 >= args.size() || args[i + 1].starts_with("--")) throw UsageError{name + " needs a value"};
      // Advancing i consumes the value, so the loop doesn't read it again as an option. A single
      // dash is let through: in "--seed -5" the value is "-5", left for the number reader to
      // judge.
      value = args[++i];
    }
    const std::string key = name == "-h" ? "--help" : name;
    // emplace leaves an existing entry alone and reports false, so "--seed 1 --seed=2" is an error
    // and neither value quietly wins.
    if (!given.emplace(key, value).second) throw UsageError{key + " is given twice"};
  }
  return given;
}

// Unwraps a reader's result, or throws its error with the option's name in front, so the readers
// needn't know which option they serve.
template <class T>
T Take(const ValueOr<T>& read, std::string_view option) {
  if (!read.Ok()) throw UsageError{std::string(option) + ": " + read.Error()};
  return read.Value();
}

Options Build(const std::map<std::string, std::string, std::less<>>& given) {
  auto has = [&](std::string_view name) { return given.find(name) != given.end(); };
  // Call only after has() is true for the same name: it dereferences the result of find unchecked.
  // The reference points into given.
  auto value = [&](std::string_view name) -> const std::string& { return given.find(name)->second; };
  Options o;

  if (has("--dump-save")) {
    if (given.size() > 1) {
      // With at least two sorted entries, one of the first two is not --dump-save. Given
      // --data-dir and --dump-save the first is named; given --dump-save and --level, the second.
      const std::string other =
          given.begin()->first != "--dump-save" ? given.begin()->first : std::next(given.begin())->first;
      throw UsageError{"--dump-save prints a save file and exits; it takes no other option (drop " + other +
                       ")"};
    }
    if (value("--dump-save").empty()) throw UsageError{"--dump-save needs a file name"};
    o.dumpSave = value("--dump-save");
    return o;
  }

  o.headless = has("--headless");
  o.autoplay = has("--autoplay");
  if (o.autoplay && has("--touch-script"))
    throw UsageError{"--autoplay and --touch-script both play the touches; give one"};
  if (has("--level"))
    o.level = static_cast<int>(Take(ReadWholeNumber(value("--level"), kFirstLevel, kLastLevel), "--level"));
  if (has("--scene")) {
    if (!IsSceneName(value("--scene")))
      throw UsageError{"--scene: no scene named " + QuoteValue(value("--scene")) + "; the scenes are " +
                       SceneNames()};
    o.scene = value("--scene");
  }
  if (has("--frames"))
    o.frames = static_cast<long long>(Take(ReadWholeNumber(value("--frames"), 1, kMaxFrames), "--frames"));
  if (has("--seconds"))
    o.seconds = Take(ReadFiniteNumber(value("--seconds"), kMinSeconds, kMaxSeconds), "--seconds");
  if (has("--seed"))
    o.seed = Take(ReadWholeNumber(value("--seed"), 0, std::numeric_limits<std::uint64_t>::max()), "--seed");
  if (has("--data-dir")) {
    if (value("--data-dir").empty()) throw UsageError{"--data-dir needs a directory name"};
    o.dataDir = value("--data-dir");
  }
  if (has("--screen")) {
    const PixelSize s = Take(ReadPixelSize(value("--screen"), kMinScreenSide, kMaxScreenSide), "--screen");
    o.screen = ScreenSize{s.width, s.height};
  }
  if (has("--touch-script")) {
    // The word struct is required, because the function stat hides the type of the same name.
    struct stat st;
    if (::stat(value("--touch-script").c_str(), &st) != 0)
      throw UsageError{"--touch-script: no such file " + QuoteValue(value("--touch-script"))};
    o.touchScript = value("--touch-script");
  }
  if (has("--screenshot")) {
    if (!EndsWithPng(value("--screenshot")))
      throw UsageError{"--screenshot: the file name must end in .png, got " +
                       QuoteValue(value("--screenshot"))};
    o.screenshot = value("--screenshot");
  }
  if (has("--adverts")) {
    // The comparison is exact, so "OK" is refused. Without the option, o.adverts keeps the default
    // from Options.
    const std::string& a = value("--adverts");
    if (a == "ok")
      o.adverts = AdvertsAnswer::kOk;
    else if (a == "fail")
      o.adverts = AdvertsAnswer::kFail;
    else if (a == "none")
      o.adverts = AdvertsAnswer::kNone;
    else
      throw UsageError{"--adverts: expected ok, fail or none, got " + QuoteValue(a)};
  }
  if (has("--campaign"))
    o.campaign = static_cast<int>(Take(ReadWholeNumber(value("--campaign"), 1, kLastLevel), "--campaign"));

  // Options that would do nothing together are refused rather than silently ignored.
  if (o.level && o.scene) throw UsageError{"--level and --scene both choose the first scene; give one"};
  // These checks come after the values are read, so a malformed --frames is reported before its
  // clash with --seconds.
  if (o.frames && o.seconds)
    throw UsageError{"--frames and --seconds both set the length of the run; give one"};
  if (o.screenshot && o.headless) throw UsageError{"--screenshot renders in a window; drop --headless"};
  if (has("--campaign") && !has("--autoplay")) throw UsageError{"--campaign N needs --autoplay"};
  // Names are matched in lower case only, so "Expert" is refused. Without --skill, the default in
  // Options stands.
  if (has("--skill")) {
    if (!has("--autoplay")) throw UsageError{"--skill needs --autoplay"};
    const std::optional<BotSkill> skill = ParseBotSkill(value("--skill"));
    if (!skill)
      throw UsageError{"--skill: expected novice, average or expert, got " + QuoteValue(value("--skill"))};
    o.skill = *skill;
  }
  if (has("--trace")) {
    if (value("--trace").empty()) throw UsageError{"--trace needs a file name"};
    o.trace = value("--trace");
  }
  return o;
}

}  // namespace

// The std::string comes first so that + appends text; two string literals cannot be added. There
// is no line break at the end, so the caller adds it.
std::string VersionText() { return std::string("tagfield ") + TAGFIELD_VERSION; }

// Returns options with status 0 when the run should go on. Without options the caller has only the
// status to use: 0 after help or version text on out, 2 after a usage error on err.
ParseResult ParseCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  // Help and version answer whatever else is given, as they do everywhere.
  for (const std::string& a : args) {
    // Help has a full pass of its own before version, so "--version --help" prints the help. The
    // pass doesn't tell options from values: "--trace -h" prints it as well.
    if (a == "--help" || a == "-h") {
      out << HelpText();
      return {std::nullopt, 0};
    }
  }
  for (const std::string& a : args) {
    if (a == "--version") {
      out << VersionText() << "\n";
      return {std::nullopt, 0};
    }
  }
  try {
    // Split finishes before Build starts, so an unknown option at the end of the line is reported
    // ahead of a bad value at its beginning. Only UsageError is caught here; any other exception
    // passes to the caller.
    return {Build(Split(args)), 0};
  } catch (const UsageError& e) {
    err << "tagfield: " << e.message << "\n" << kUsage << "\n";
    return {std::nullopt, 2};
  }
}

}  // namespace game
