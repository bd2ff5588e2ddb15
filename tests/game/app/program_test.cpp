// The program's command line and headless run: usage errors, help, reproducible summaries.
#include "game/app/program.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/platform/headless/scratch_data_dir.h"
#include "game/app/command_line.h"

namespace {

struct Outcome {
  int code;
  std::string out, err;
};

Outcome RunWith(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  const game::ParseResult parsed = game::ParseCommandLine(args, out, err);
  const int code = parsed.options ? game::RunProgram(*parsed.options, out, err) : parsed.exitCode;
  return {code, out.str(), err.str()};
}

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

TEST(CommandLine, HelpPrintsUsageAndSucceeds) {
  const Outcome r = RunWith({"--help"});
  EXPECT_EQ(r.code, 0);
  EXPECT_NE(r.out.find("--frames"), std::string::npos);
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
