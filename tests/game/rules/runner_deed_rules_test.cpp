// The flag and area deeds a runner's contact offers, by mode, tag, flag carried and freedom.
#include "game/rules/runner_deed_rules.h"

#include <gtest/gtest.h>

namespace {

using game::RunnerDeed;

// A deed needs its own mode, its own tag and a free runner together. The flag carried works in
// opposite ways: collecting needs none in hand, submitting needs one.
TEST(RunnerDeedRules, ModeTagFlagAndFreedomDecideTheDeed) {
  struct Case {
    const char* mode;
    const char* tag;
    bool carrying, free;
    RunnerDeed deed;
  };
  // Refusals mostly change one input of an accepted row, so a failure points at the condition that
  // broke. The last row would be a valid submission in FlagCapture, so only its mode refuses it.
  const Case cases[] = {
      {"FlagCapture", "CollectFlag", false, true, RunnerDeed::CollectFlag},
      {"FlagCapture", "CollectFlag", true, true, RunnerDeed::None},  // one flag at a time
      {"FlagCapture", "SubmitFlag", true, true, RunnerDeed::SubmitFlag},
      {"FlagCapture", "SubmitFlag", false, true, RunnerDeed::None},
      {"FlagCapture", "CollectFlag", false, false, RunnerDeed::None},  // captured
      {"FlagCapture", "SubmitFlag", true, false, RunnerDeed::None},
      {"FlagCapture", "Area", false, true, RunnerDeed::None},
      {"AreaSecure", "Area", false, true, RunnerDeed::SecureArea},
      {"AreaSecure", "Area", false, false, RunnerDeed::None},
      {"AreaSecure", "CollectFlag", false, true, RunnerDeed::None},
      {"TeamSurvive", "Area", false, true, RunnerDeed::None},
      {"NormalRunner", "SubmitFlag", true, true, RunnerDeed::None},
  };
  // The rows have no names, so the message spells out the inputs, with the two flags printed as 0
  // or 1.
  for (const Case& c : cases)
    EXPECT_EQ(game::RunnerDeedFor(c.mode, c.tag, c.carrying, c.free), c.deed)
        << c.mode << " " << c.tag << " carrying " << c.carrying << " free " << c.free;
}

}  // namespace
