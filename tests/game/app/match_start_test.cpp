// What a player meets in the first minute, run through the program as a player would, read back
// from the trace, the record, the stuck-agent check (scripts/stuck_check.py) and the resting
// chasers' look (scripts/rest_flicker.py).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/platform/headless/scratch_data_dir.h"
#include "game/app/command_line.h"
#include "game/app/program.h"
#include "tests/common/files.h"
#include "tests/common/run_program.h"
#include "tests/common/test_platform.h"

namespace {

using tagfield_test::Outcome;
using tagfield_test::RunWith;

std::vector<nlohmann::json> TraceLines(const std::string& path) {
  std::vector<nlohmann::json> lines;
  std::istringstream in(test::ReadText(path));
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  return lines;
}

// Runs scripts/NAME ARGS with python3; returns the exit status, `report` its output.
int RunScript(const std::string& nameAndArgs, std::string& report) {
  const std::string command =
      std::string("python3 ") + TAGFIELD_SOURCE_DIR + "/scripts/" + nameAndArgs + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return -1;
  char buf[512];
  while (std::fgets(buf, sizeof buf, pipe)) report += buf;
  return pclose(pipe);
}

const nlohmann::json& PlayerOf(const nlohmann::json& line) {
  for (const nlohmann::json& p : line.at("participants"))
    if (p.at("player").get<bool>()) return p;
  ADD_FAILURE() << "no player in " << line.dump();
  return line;
}

// A thumb rested on the pad through the 3-2-1 steers once the match runs: the drag begins during
// the countdown (play pressed at 1 s, the match runs from about 5 s) and moves on after the start.
TEST(MatchStart, AFingerHeldOnThePadThroughTheCountdownSteers) {
  engine::ScratchDataDir dir;
  const std::string script = dir.Path() + "/drag.txt", trace = dir.Path() + "/trace.jsonl";
  test::WriteText(script, "1.0 tap 0 @PlayButt\n4.8 drag 0 50% 30% 70% 35% 5\n");
  const Outcome r = RunWith({"--headless", "--level", "1", "--seed", "1", "--seconds", "11", "--data-dir",
                             dir.Path() + "/data", "--touch-script", script, "--trace", trace});
  ASSERT_EQ(r.code, 0) << r.err;
  const std::vector<nlohmann::json> lines = TraceLines(trace);
  const nlohmann::json* spawn = nullptr;
  const nlohmann::json* during = nullptr;
  for (const nlohmann::json& l : lines) {
    if (!spawn && l.at("match") == "countdown") spawn = &l;
    if (std::abs(l.at("t").get<double>() - 9.0) < 1e-3) during = &l;
  }
  ASSERT_TRUE(spawn && during);
  EXPECT_EQ(during->at("match"), "running");
  const nlohmann::json &from = PlayerOf(*spawn), &at = PlayerOf(*during);
  EXPECT_EQ(at.at("anim"), "Run");
  const double moved = std::hypot(at.at("x").get<double>() - from.at("x").get<double>(),
                                  at.at("z").get<double>() - from.at("z").get<double>());
  EXPECT_GT(moved, 5.0);  // about 3 units a second from the start at 5 s
  // The finger lifts at 9.8 s: the player stands again.
  EXPECT_EQ(PlayerOf(lines.back()).at("anim"), "Idle");
}

// A 60-second survival match survived to its end counts its minute (the deciding check and the
// minute's end fall in the same frame).
TEST(MatchStart, TheSurvivalMinuteEndingWithTheMatchIsCounted) {
  engine::ScratchDataDir dir;
  const Outcome r =
      RunWith({"--headless", "--autoplay", "--level", "8", "--seed", "1", "--data-dir", dir.Path()});
  ASSERT_EQ(r.code, 0) << r.err;
  const nlohmann::json summary = nlohmann::json::parse(r.out);
  ASSERT_EQ(summary.at("mode"), "TeamSurvive");
  ASSERT_EQ(summary.at("result"), "won");
  ASSERT_EQ(summary.at("match_seconds"), 60.0);
  const Outcome dump = RunWith({"--dump-save", dir.Path() + "/PlayerDetails.dat"});
  ASSERT_EQ(dump.code, 0) << dump.err;
  EXPECT_EQ(nlohmann::json::parse(dump.out).at("AchievementsCount").at(0), 1) << dump.out;
}

// The stuck-agent check over levels where agents used to stand: level 5 (runners beside a chaser
// at the start, fleeing on the spot), level 17 (runners pinned against the field's walls), level 4
// (two runners meeting head-on in a pass, 8.8 % before) and level 46 (chasers jammed at a bridge
// and behind a resting one, 3.3 % before).
TEST(MatchStart, AgentsAreStuckUnderOnePercentOfTheirTime) {
  if (!test::kCanRunCommands) GTEST_SKIP() << "the check is a script this platform cannot start";
  struct Case {
    const char* level;
    const char* seed;
    const char* seconds;
  };
  for (const Case& c :
       {Case{"5", "11", "40"}, Case{"17", "1", "60"}, Case{"4", "1", "40"}, Case{"46", "1", "100"}}) {
    SCOPED_TRACE(std::string("level ") + c.level);
    engine::ScratchDataDir dir;
    const std::string trace = dir.Path() + "/trace.jsonl";
    const Outcome r = RunWith({"--headless", "--autoplay", "--level", c.level, "--seed", c.seed, "--seconds",
                               c.seconds, "--data-dir", dir.Path() + "/data", "--trace", trace});
    ASSERT_EQ(r.code, 0) << r.err;
    std::string report;
    EXPECT_EQ(RunScript("stuck_check.py --list --max-percent 1 " + trace, report), 0) << report;
  }
}

// Level 20 has chasers resting where runners keep coming and going: each detection wakes one (the
// rule), the next decision sends it back to its rest. Their look holds the rest pose meanwhile:
// short runs between rest samples over the first 120 s, 46 before, 2 after.
TEST(MatchStart, ARestingChaserWokenOverAndOverReadsAsResting) {
  if (!test::kCanRunCommands) GTEST_SKIP() << "the check is a script this platform cannot start";
  engine::ScratchDataDir dir;
  const std::string trace = dir.Path() + "/trace.jsonl";
  const Outcome r = RunWith({"--headless", "--autoplay", "--level", "20", "--seed", "1", "--seconds", "120",
                             "--data-dir", dir.Path() + "/data", "--trace", trace});
  ASSERT_EQ(r.code, 0) << r.err;
  std::string report;
  EXPECT_EQ(RunScript("rest_flicker.py --max 10 " + trace, report), 0) << report;
}

}  // namespace
