// The trace file: one JSON object a line, every half second of game time and at exit, the same
// bytes for the same seed; and the line format itself over awkward values.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/platform/headless/scratch_data_dir.h"
#include "game/app/command_line.h"
#include "game/app/program.h"
#include "game/app/trace_writer.h"
#include "tests/common/files.h"
#include "tests/common/game_scene.h"
#include "tests/common/run_program.h"
#include "tests/common/test_platform.h"

namespace {

using tagfield_test::Outcome;
using tagfield_test::RunWith;

// Parses each line by itself. getline drops the newline, so the one that ends the text adds no
// entry, while a blank or half-written line makes parse throw and fails the calling test.
std::vector<nlohmann::json> ParseLines(const std::string& text) {
  std::vector<nlohmann::json> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  return lines;
}

// Autoplay presses play, so the match runs and the participants move within the run.
TEST(Trace, HeadlessRunWritesHalfSecondLinesAndAnExitLineTheSameForTheSameSeed) {
  // Each run gets its own directory, so the second cannot start from data the first one saved, and
  // the traces can be compared as two fresh runs.
  engine::ScratchDataDir dirA, dirB;
  const std::string traceA = dirA.Path() + "/trace.jsonl", traceB = dirB.Path() + "/trace.jsonl";
  auto run = [](const engine::ScratchDataDir& dir, const std::string& trace) {
    return RunWith({"--headless", "--level", "1", "--autoplay", "--seconds", "9.7", "--seed", "11",
                    "--data-dir", dir.Path() + "/data", "--trace", trace});
  };
  const Outcome a = run(dirA, traceA);
  ASSERT_EQ(a.code, 0) << a.err;
  const std::string text = test::ReadText(traceA);
  const std::vector<nlohmann::json> lines = ParseLines(text);
  ASSERT_EQ(lines.size(), 20u);  // 0.5 ... 9.5, then the exit at 9.7
  for (std::size_t i = 0; i < lines.size(); ++i) {
    SCOPED_TRACE(i);
    const nlohmann::json& l = lines[i];
    // Index 0 expects 0.5 and index 18 expects 9.5. The last entry, index 19, is the exit line,
    // which falls off the half-second grid at 9.7.
    const double expected = i + 1 < lines.size() ? 0.5 * static_cast<double>(i + 1) : 9.7;
    EXPECT_NEAR(l.at("t").get<double>(), expected, 1e-3);
    EXPECT_EQ(l.at("scene"), "Map01");
    EXPECT_TRUE(l.at("coins").is_number_integer());
    const std::string match = l.at("match");
    EXPECT_TRUE(match == "setup" || match == "countdown" || match == "running") << match;
    const nlohmann::json& ps = l.at("participants");
    ASSERT_GE(ps.size(), 2u);
    // Starting at -1 lets a first seq of 0 pass. After that each seq must be strictly greater than
    // the one before, which rules out duplicates as well as disorder.
    int players = 0, lastSeq = -1;
    for (const nlohmann::json& p : ps) {
      for (const char* key : {"seq", "name", "player", "tag", "x", "z", "speed", "stamina", "anim", "flags"})
        EXPECT_TRUE(p.contains(key)) << key;
      EXPECT_GT(p.at("seq").get<int>(), lastSeq);
      lastSeq = p.at("seq");
      // The bool adds 0 or 1, so the sum checked after the loop is the number of participants
      // marked as the player.
      players += p.at("player").get<bool>();
      EXPECT_TRUE(p.at("flags").is_array());
      EXPECT_TRUE(p.at("anim").is_string());
    }
    EXPECT_EQ(players, 1);
  }
  EXPECT_EQ(lines.front().at("match"), "setup");
  EXPECT_EQ(lines.back().at("match"), "running");
  // Somebody moved between the first and the last line.
  const nlohmann::json &first = lines.front().at("participants"), &last = lines.back().at("participants");
  // Entries are paired by their place in the list, up to the shorter of the two. One participant
  // whose x changed by more than half a unit is enough; movement along z alone would not count.
  bool moved = false;
  for (std::size_t k = 0; k < first.size() && k < last.size(); ++k)
    moved |= std::abs(first[k].at("x").get<double>() - last[k].at("x").get<double>()) > 0.5;
  EXPECT_TRUE(moved);

  const Outcome b = run(dirB, traceB);
  ASSERT_EQ(b.code, 0) << b.err;
  // Compares the raw text rather than parsed values, so number formatting and key order must match
  // too. The two runs used different directories, so a path written into the trace would also
  // break this.
  EXPECT_EQ(test::ReadText(traceB), text);
}

TEST(Trace, AFileThatCannotBeWrittenStopsTheRunWithItsName) {
  const Outcome r = RunWith({"--headless", "--trace", "/no/such/dir/trace.jsonl"});
  EXPECT_EQ(r.code, 1);
  // rfind with position 0 can only match at the start, which makes this a prefix test. The
  // system's own reason after the colon is left open.
  EXPECT_EQ(r.err.rfind("tagfield: cannot write the trace file \"/no/such/dir/trace.jsonl\": ", 0), 0u)
      << r.err;
}

// A trace over the player's own files would truncate them before the record is read: refused, with
// the record and the preferences as they were, whatever way the path names them.
TEST(Trace, APathOverThePlayersFilesIsRefusedAndTheyStayAsTheyWere) {
  if (!test::kHasHardLinks) GTEST_SKIP() << "no hard links on this platform";
  engine::ScratchDataDir dir;
  const std::string data = dir.Path() + "/data", record = data + "/PlayerDetails.dat";
  // This run creates the record and the preferences, which must exist before they can be linked to
  // and before their contents are captured for comparison.
  const Outcome first = RunWith({"--headless", "--level", "2", "--frames", "3", "--data-dir", data});
  ASSERT_EQ(first.code, 0) << first.err;
  // A hard link is a second name for the same file, so comparing path text cannot reveal it. The
  // symbolic link's target is relative to the directory holding the link, so "data/prefs.json"
  // leads to the real preferences.
  ASSERT_EQ(::link(record.c_str(), (dir.Path() + "/hard.dat").c_str()), 0);
  ASSERT_EQ(::symlink("data/prefs.json", (dir.Path() + "/prefs-link").c_str()), 0);
  const test::Bytes recordBefore = test::ReadBytes(record);
  const std::string prefsBefore = test::ReadText(data + "/prefs.json");
  struct Case {
    std::string trace;
    const char* reason;
  };
  // The first four name the player's existing files, directly or through a link. The last two name
  // files that do not exist yet and are refused for their place alone, one of them reached through
  // "..".
  const Case cases[] = {
      {record, "it is the player record"},
      {data + "/prefs.json", "it is the preferences file"},
      {dir.Path() + "/hard.dat", "it is the player record"},
      {dir.Path() + "/prefs-link", "it is the preferences file"},
      {data + "/../data/trace.jsonl", "it is in the data directory"},
      {data + "/PlayerDetails.dat.bad", "it is in the data directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.trace);
    const Outcome r =
        RunWith({"--headless", "--level", "2", "--frames", "3", "--data-dir", data, "--trace", c.trace});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err.rfind("tagfield: not writing the trace file \"" + c.trace + "\": " + c.reason, 0), 0u)
        << r.err;
    // The message is checked only as a prefix above, so counting newlines makes sure that nothing
    // follows it on a second line.
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_EQ(test::ReadBytes(record), recordBefore);
    EXPECT_EQ(test::ReadText(data + "/prefs.json"), prefsBefore);
  }
  // The refusal has to come before the file is opened for writing, or an empty file would be left
  // here.
  EXPECT_FALSE(test::Exists(data + "/PlayerDetails.dat.bad"));
  // A new data directory exists by the time the trace is looked at: a trace beside it is written.
  const Outcome fresh = RunWith({"--headless", "--level", "2", "--frames", "3", "--data-dir",
                                 dir.Path() + "/new/data", "--trace", dir.Path() + "/new/trace.jsonl"});
  EXPECT_EQ(fresh.code, 0) << fresh.err;
  EXPECT_FALSE(test::ReadText(dir.Path() + "/new/trace.jsonl").empty());
}

// A reader that looks while the game runs (a tail, the browser test) sees every line written so far.
TEST(Trace, EachLineCanBeReadBeforeTheRunEnds) {
  const engine::ScratchDataDir dir, outside;
  tagfield_test::GameScene scene(dir);
  const std::string path = outside.Path() + "/trace.jsonl";
  std::string why;
  auto writer = game::TraceWriter::Open(scene.Engine(), path, why);
  ASSERT_TRUE(writer) << why;
  // The engine takes ownership of the writer, so the local pointer is empty from here on. The
  // returned reference is what Finish is called on later.
  game::TraceWriter& trace = scene.Engine().AddSystem(std::move(writer));
  scene.Seconds(1.05f);
  // In 1.05 s the marks at 0.5 and 1.0 have passed. Finish has not been called yet, so both lines
  // must already be in the file.
  EXPECT_EQ(ParseLines(test::ReadText(path)).size(), 2u);
  EXPECT_TRUE(trace.Finish(why)) << why;
}

TEST(Trace, LinesAreJsonWhateverTheValues) {
  // A participant holds pointers to its strings, so these are named locals that outlive the cases
  // and the snapshots built from them.
  const std::string plain = "Ann", quoted = "Bo \"B\" \\ \x01\n", unicode = "Zoë", tag = "Runner",
                    run = "Run";
  const std::string scene = "Map01";
  struct Case {
    const char* what;
    game::TraceParticipant participant;
    const char* expect;  // the participant as written
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Values are listed in the order they are written, seq first and flags last. At three decimals
  // -0.0001 would round to "-0.000", and the sign must be dropped. JSON has no NaN, so it becomes
  // null, as does a missing animator. 0x3f sets the six low bits, one for each flag name.
  const Case cases[] = {
      {"plain",
       {3, &plain, false, &tag, 1.25f, -2.5f, 3.2f, 80, &run, 0},
       R"({"seq":3,"name":"Ann","player":false,"tag":"Runner","x":1.250,"z":-2.500,"speed":3.200,"stamina":80,"anim":"Run","flags":[]})"},
      {"escapes and no animator",
       {4, &quoted, true, &tag, 0, 0, 0, 0, nullptr, 0},
       R"({"seq":4,"name":"Bo \"B\" \\ \u0001\u000a","player":true,"tag":"Runner","x":0.000,"z":0.000,"speed":0.000,"stamina":0,"anim":null,"flags":[]})"},
      {"UTF-8, a tiny negative, not a number, every flag",
       {5, &unicode, false, &tag, -0.0001f, nan, 1, 1, &run, 0x3f},
       R"({"seq":5,"name":"Zoë","player":false,"tag":"Runner","x":0.000,"z":null,"speed":1.000,"stamina":1,"anim":"Run","flags":["Tired","Hitted","Boosted","Captured","Resting","Engaged"]})"},
  };
  // One string serves all the calls, so Format must replace its contents; if it appended, the
  // second case would already fail.
  std::string line;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    game::TraceSnapshot s;
    s.time = 1.5;
    s.scene = &scene;
    s.match = "running";
    s.coins = 120;
    s.participants.push_back(c.participant);
    game::TraceWriter::Format(s, line);
    EXPECT_EQ(line,
              std::string(R"({"t":1.500,"scene":"Map01","match":"running","coins":120,"participants":[)") +
                  c.expect + "]}");
    // Asks a real parser as well, so a mistake in the expected text cannot pass as valid JSON.
    EXPECT_TRUE(nlohmann::json::accept(line)) << line;
  }
  // Outside a level: no scene yet, no match, no record.
  game::TraceSnapshot empty;
  game::TraceWriter::Format(empty, line);
  EXPECT_EQ(line, R"({"t":0.000,"scene":null,"match":null,"coins":null,"participants":[]})");
}

}  // namespace
