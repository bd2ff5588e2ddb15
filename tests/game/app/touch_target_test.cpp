// Touch scripts that press the game's buttons by name, as tests and scripts drive the game.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/platform/headless/scratch_data_dir.h"
#include "game/app/command_line.h"
#include "game/app/program.h"
#include "tests/common/files.h"
#include "tests/common/run_program.h"

namespace {

using tagfield_test::Outcome;
using tagfield_test::RunWith;

// Searches from the last character that is not a newline, so trailing newlines do not give an
// empty result. For "a\nb\n", end is 2 and start is 1, which leaves one character from index 2,
// "b". Text without an inner newline is returned from index 0.
std::string LastLine(const std::string& text) {
  const std::size_t end = text.find_last_not_of('\n');
  const std::size_t start = text.rfind('\n', end);
  return text.substr(start == std::string::npos ? 0 : start + 1,
                     end + 1 - (start == std::string::npos ? 0 : start + 1));
}

TEST(TouchTargets, PressingPlayByNameStartsTheMatch) {
  engine::ScratchDataDir dir;
  const std::string script = dir.Path() + "/play.txt", trace = dir.Path() + "/trace.jsonl";
  // The tap comes at 1.0 s of a 6.5 s run, which leaves 5.5 s for the match to reach "running"
  // before the last trace line is written.
  test::WriteText(script, "1.0 tap 0 @PlayButt\n");
  const Outcome r = RunWith({"--headless", "--level", "2", "--seed", "3", "--seconds", "6.5", "--data-dir",
                             dir.Path() + "/data", "--touch-script", script, "--trace", trace});
  ASSERT_EQ(r.code, 0) << r.err;
  const nlohmann::json last = nlohmann::json::parse(LastLine(test::ReadText(trace)));
  EXPECT_EQ(last.at("match"), "running");
}

TEST(TouchTargets, AMissingNameStopsTheRunWithTheScriptLine) {
  engine::ScratchDataDir dir;
  const std::string script = dir.Path() + "/play.txt";
  // The comment takes the script's first line, so the expected ":2:" shows that comment lines
  // count in the reported number.
  test::WriteText(script, "# wait for the panel\n0.5 tap 0 @NoSuchButt\n");
  const Outcome r = RunWith(
      {"--headless", "--level", "2", "--seconds", "3", "--data-dir", dir.Path(), "--touch-script", script});
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.err, "tagfield: " + script + ":2: no active object \"NoSuchButt\"\n");
  EXPECT_TRUE(r.out.empty()) << r.out;
}

}  // namespace
