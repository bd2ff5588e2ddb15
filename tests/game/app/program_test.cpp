// The program's command line and headless run: usage errors, help, reproducible summaries.
#include "game/app/program.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "engine/platform/headless/scratch_data_dir.h"
#include "game/app/command_line.h"
#include "game/app/run_length.h"
#include "tests/common/files.h"
#include "tests/common/run_program.h"
#include "tests/common/test_platform.h"

namespace {

using tagfield_test::Outcome;
using tagfield_test::RunWith;

TEST(CommandLine, BadOptionsGiveOneLineErrorUsageAndStatus2) {
  const std::vector<std::vector<std::string>> cases = {
      {"--bogus"},
      {"--frames"},
      {"--frames", "abc"},
      {"--frames", "-3"},
      {"--seed", "x"},
      {"stray"},
      {"--level", "0"},
      {"--level", "51"},
      {"--screen", "12x"},
      {"--screen", "100000x20"},
      {"--touch-script", "/no/such/file"},
      {"--level", "3", "--scene", "MainMenu"},
  };
  for (const auto& args : cases) {
    SCOPED_TRACE(args[0] + (args.size() > 1 ? " " + args[1] : ""));
    const Outcome r = RunWith(args);
    EXPECT_EQ(r.code, 2);
    EXPECT_TRUE(r.out.empty());
    // One error line, then the usage.
    EXPECT_EQ(r.err.rfind("tagfield: ", 0), 0u) << r.err;
    EXPECT_EQ(r.err.find("\nusage: tagfield"), r.err.find('\n')) << r.err;
  }
}

// Whole decimal numbers where a count is meant, finite numbers only, and options that would do
// nothing together: each refusal names what is wrong.
TEST(CommandLine, BadValuesAndCombinationsAreRefusedWithTheReason) {
  struct Case {
    std::vector<std::string> args;
    const char* reason;
  };
  const Case cases[] = {
      {{"--seconds", "nan"}, "--seconds: \"nan\" is not a finite number"},
      {{"--seconds", "inf"}, "--seconds: \"inf\" is not a finite number"},
      {{"--seconds", "0x10"}, "--seconds: \"0x10\" is not a number"},
      {{"--seconds", "0"}, "--seconds: \"0\" is out of range"},
      {{"--seed", "-1"}, "--seed: \"-1\" is negative"},
      {{"--seed", "18446744073709551616"}, "--seed: \"18446744073709551616\" is too large"},
      {{"--headless=yes"}, "--headless takes no value"},
      {{"--level", " 5"}, "--level: \" 5\" is not a whole number"},
      {{"--level", "0x10"}, "--level: \"0x10\" is not a whole number"},
      {{"--level", "abc"}, "--level: \"abc\" is not a whole number"},
      {{"--level", "51"}, "--level: \"51\" is too large; give a whole number from 1 to 50"},
      {{"--frames", "1.5"}, "--frames: \"1.5\" is not a whole number"},
      {{"--level", "3", "--level", "4"}, "--level is given twice"},
      {{"--seed", "--headless"}, "--seed needs a value"},
      {{"--scene", "Nope"}, "--scene: no scene named \"Nope\"; the scenes are MainMenu, Map01 ... Map10"},
      {{"--screenshot", "x.jpg"}, "--screenshot: the file name must end in .png"},
      {{"--screenshot", "x.png", "--headless"}, "--screenshot renders in a window; drop --headless"},
      {{"--frames", "3", "--seconds", "1"}, "--frames and --seconds both set the length of the run"},
      {{"--dump-save", "x.dat", "--level", "2"}, "--dump-save prints a save file and exits"},
      {{"--adverts", "maybe"}, "--adverts: expected ok, fail or none"},
      {{"--campaign", "3"}, "--campaign N needs --autoplay"},
      {{"--autoplay", "--touch-script", "/dev/null"}, "--autoplay and --touch-script both play the touches"},
      {{"--trace", ""}, "--trace needs a file name"},
      {{"--autoplay", "--campaign", "51"}, "--campaign"},
      {{"--skill", "novice"}, "--skill needs --autoplay"},
      {{"--autoplay", "--skill", "pro"}, "--skill: expected novice, average or expert, got \"pro\""},
      {{"--level", std::string("\x1b[2J") + std::string(200, '9')}, "--level: \"\\x1B[2J999"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    const Outcome r = RunWith(c.args);
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.err.rfind(std::string("tagfield: ") + c.reason, 0), 0u) << r.err;
    EXPECT_LT(r.err.find('\n'), 160u) << "one short line before the usage";
  }
}

TEST(CommandLine, HelpAndVersionSucceed) {
  const Outcome help = RunWith({"--help"});
  EXPECT_EQ(help.code, 0);
  // What a newcomer looks for: the defaults, the scene names and what headless prints.
  for (const char* phrase : {"--frames", "default: ", "0.02 s", "MainMenu, Map01 ... Map10",
                             "one JSON object", "--dump-save", "--version"})
    EXPECT_NE(help.out.find(phrase), std::string::npos) << phrase;
  const Outcome version = RunWith({"--version"});
  EXPECT_EQ(version.code, 0);
  EXPECT_EQ(version.out.rfind("tagfield ", 0), 0u) << version.out;
}

// A window nobody can see would run until killed; it is refused at once instead.
TEST(CommandLine, WithoutADisplayTheWindowedGameSaysSoAndStops) {
  struct SavedVariable {
    const char* name;
    std::optional<std::string> value;
  };
  std::vector<SavedVariable> saved;
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
    const char* v = std::getenv(name);
    saved.push_back({name, v ? std::optional<std::string>(v) : std::nullopt});
    ::unsetenv(name);
  }
  engine::ScratchDataDir dir;
  const Outcome r = RunWith({"--data-dir", dir.Path()});
  for (const SavedVariable& v : saved)
    if (v.value) ::setenv(v.name, v.value->c_str(), 1);
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.err, "tagfield: no display; use --headless or --screenshot, or run under a desktop\n");
  EXPECT_FALSE(test::Exists(dir.Path() + "/PlayerDetails.dat")) << "nothing was set up";
}

// Each skill plays the same match for the same seed; no --skill is the expert.
TEST(HeadlessRun, EverySkillIsReproducibleAndTheExpertIsTheDefault) {
  auto run = [](std::vector<std::string> extra) {
    engine::ScratchDataDir dir;
    std::vector<std::string> args = {"--headless", "--autoplay", "--level", "2",          "--seconds",
                                     "16",         "--seed",     "5",       "--data-dir", dir.Path()};
    args.insert(args.end(), extra.begin(), extra.end());
    const Outcome r = RunWith(args);
    EXPECT_EQ(r.code, 0) << r.err;
    return r.out;
  };
  std::vector<std::string> outs;
  for (const char* skill : {"novice", "average", "expert"}) {
    SCOPED_TRACE(skill);
    outs.push_back(run({"--skill", skill}));
    EXPECT_EQ(run({"--skill", skill}), outs.back());
  }
  EXPECT_EQ(run({}), outs.back());
  EXPECT_NE(outs[0], outs[2]) << "a novice plays differently from the expert";
}

TEST(HeadlessRun, SameSeedGivesByteIdenticalSummary) {
  engine::ScratchDataDir dirA, dirB;
  const Outcome a = RunWith({"--headless", "--frames", "120", "--seed", "7", "--data-dir", dirA.Path()});
  const Outcome b = RunWith({"--headless", "--frames", "120", "--seed", "7", "--data-dir", dirB.Path()});
  ASSERT_EQ(a.code, 0) << a.err;
  EXPECT_EQ(a.out, b.out);
  const auto j = nlohmann::json::parse(a.out);
  EXPECT_EQ(j["frames"], 120);
  EXPECT_EQ(j["seed"], 7);
  EXPECT_EQ(j["result"], "running");
  for (const char* key : {"level", "map", "mode", "role", "match_seconds", "chasers", "runners",
                          "runners_left", "coins_before", "coins_after", "level_after"})
    EXPECT_TRUE(j.contains(key)) << key;
}

}  // namespace

namespace {

TEST(HeadlessRun, LeavesThePlayerRecordInTheDataDirAndDumpSaveReadsIt) {
  engine::ScratchDataDir dir;
  const std::string sub = dir.Path() + "/made/for/me";  // created when missing
  ASSERT_EQ(RunWith({"--headless", "--frames", "3", "--data-dir", sub}).code, 0);
  const Outcome dump = RunWith({"--dump-save", sub + "/PlayerDetails.dat"});
  ASSERT_EQ(dump.code, 0) << dump.err;
  const auto j = nlohmann::json::parse(dump.out);
  EXPECT_EQ(j["PlayerCoins"], 500);
  const Outcome bad = RunWith({"--dump-save", sub + "/missing.dat"});
  EXPECT_EQ(bad.code, 1);
  EXPECT_EQ(std::count(bad.err.begin(), bad.err.end(), '\n'), 1) << bad.err;
}

}  // namespace

namespace {

TEST(HeadlessRun, LevelOpensItsMapWithTheLevelsModeAndHeadCounts) {
  struct Case {
    int level, map;
    const char* mode;
    const char* role;
  };
  for (const Case c : {Case{1, 1, "NormalRunner", "runner"}, Case{2, 2, "NormalChaser", "chaser"}}) {
    SCOPED_TRACE(c.level);
    engine::ScratchDataDir dir;
    const std::vector<std::string> args = {"--headless", "--level",    std::to_string(c.level),
                                           "--seed",     "5",          "--frames",
                                           "20",         "--data-dir", dir.Path()};
    const Outcome a = RunWith(args);
    ASSERT_EQ(a.code, 0) << a.err;
    const auto j = nlohmann::json::parse(a.out);
    EXPECT_EQ(j["level"], c.level);
    EXPECT_EQ(j["map"], c.map);
    EXPECT_EQ(j["mode"], c.mode);
    EXPECT_EQ(j["role"], c.role);
    EXPECT_EQ(j["result"], "running");
    EXPECT_GT(j["chasers"].get<int>(), 0);
    EXPECT_GT(j["runners"].get<int>(), 0);
    EXPECT_EQ(RunWith(args).out, a.out) << "same seed, same bytes";
  }
}

}  // namespace

namespace {

TEST(RunLength, SecondsGiveTheExactFrameCountOfTheFixedFrameTime) {
  struct Case {
    double seconds;
    int framesPerSecond;
    long long frames;
  };
  const Case cases[] = {
      {1, 50, 50},    {600, 50, 30000},     {0.06, 50, 3}, {0.07, 50, 4}, {0.03, 50, 2},
      {0.001, 50, 1}, {1e7, 50, 500000000}, {1, 60, 60},   {0.1, 60, 6},  {2.5, 60, 150},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.seconds) + " s at " + std::to_string(c.framesPerSecond));
    EXPECT_EQ(game::FramesForSeconds(c.seconds, c.framesPerSecond), c.frames);
  }
  engine::ScratchDataDir dir;
  const Outcome run = RunWith({"--headless", "--seconds", "1", "--data-dir", dir.Path()});
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(nlohmann::json::parse(run.out)["frames"], 50);
}

// A map scene opened by name plays a level it can hold, and leaves the campaign level as it was.
TEST(HeadlessRun, AMapSceneByNamePlaysALevelOfThatMap) {
  engine::ScratchDataDir dir;
  auto run = [&](std::vector<std::string> args) {
    args.insert(args.end(), {"--headless", "--frames", "2", "--seed", "3", "--data-dir", dir.Path()});
    const Outcome r = RunWith(args);
    EXPECT_EQ(r.code, 0) << r.err;
    return r.code == 0 ? nlohmann::json::parse(r.out) : nlohmann::json();
  };
  EXPECT_EQ(run({"--level", "50"})["map"], 4);  // level 50 is stored from now on
  const auto other = run({"--scene", "Map01"});
  EXPECT_EQ(other["map"], 1);
  EXPECT_EQ(other["level"], 1) << "the first level played on map 1";
  const auto own = run({"--scene", "Map04"});
  EXPECT_EQ(own["level"], 50) << "the stored level, still 50, is played on map 4";
}

}  // namespace

namespace {

// A campaign: the won first level is credited and saved before the next-level button is pressed,
// the next level opens from the stored level, and every match has its own summary line.
TEST(HeadlessRun, CampaignCreditsTheWinSavesItAndGoesOnThroughTheNextLevelButton) {
  // A seed whose second match is still undecided at the cut (level 2 is often won within 30 s); the
  // physics differs in the last bits between the builds, so each has its own.
  const char* seed = test::kWasmBuild ? "30" : "29";
  engine::ScratchDataDir dir;
  const Outcome r = RunWith({"--headless", "--autoplay", "--level", "1", "--campaign", "2", "--seconds", "43",
                             "--seed", seed, "--data-dir", dir.Path()});
  ASSERT_EQ(r.code, 0) << r.err;
  std::istringstream lines(r.out);
  std::string first, second, extra;
  ASSERT_TRUE(std::getline(lines, first));
  ASSERT_TRUE(std::getline(lines, second));
  EXPECT_FALSE(std::getline(lines, extra)) << extra;
  const nlohmann::json a = nlohmann::json::parse(first), b = nlohmann::json::parse(second);
  ASSERT_EQ(a["result"], "won") << first;
  EXPECT_EQ(a["level"], 1);
  EXPECT_EQ(a["level_after"], 2);
  // Runner on level 1: 30 s earn no achievement, so the bonus is the victory's 100.
  EXPECT_EQ(a["coins_after"].get<int>(), a["coins_before"].get<int>() + a["points"].get<int>() + 100);
  EXPECT_EQ(b["level"], 2);
  EXPECT_EQ(b["scene"], "Map02");
  EXPECT_EQ(b["coins_before"], a["coins_after"]);
  EXPECT_EQ(b["result"], "running") << second;  // cut at 43 s: no credit, no advance
  EXPECT_EQ(b["level_after"], 2);

  const Outcome dump = RunWith({"--dump-save", dir.Path() + "/PlayerDetails.dat"});
  ASSERT_EQ(dump.code, 0) << dump.err;
  EXPECT_EQ(nlohmann::json::parse(dump.out)["PlayerCoins"], a["coins_after"]);
}

// Where things land in memory must not change the play: the next match's scene may be built where
// the last one was, and nothing of the last map may be taken for the new one's. The same campaign
// is played with the heap left in other shapes before it, and every trace is the same.
TEST(HeadlessRun, ACampaignPlaysTheSameWhereverItsScenesAreBuilt) {
  std::vector<std::string> traces;
  for (int shape = 0; shape < 3; ++shape) {
    std::vector<std::unique_ptr<char[]>> held;  // taken through the run, so the run's blocks go elsewhere
    for (int i = 0; i < shape * 5; ++i) held.push_back(std::make_unique<char[]>(24 + 56 * i));
    engine::ScratchDataDir dir, out;
    const std::string trace = out.Path() + "/trace.jsonl";
    const Outcome r = RunWith({"--headless", "--autoplay", "--level", "1", "--campaign", "2", "--seconds",
                               "43", "--seed", "29", "--data-dir", dir.Path(), "--trace", trace});
    ASSERT_EQ(r.code, 0) << r.err;
    traces.push_back(test::ReadText(trace));
  }
  ASSERT_FALSE(traces[0].empty());
  EXPECT_TRUE(traces[1] == traces[0]) << "the second heap shape played differently";
  EXPECT_TRUE(traces[2] == traces[0]) << "the third heap shape played differently";
}

}  // namespace
