// Pair tracking: which events each step's overlaps turn into, and in which order.
#include "engine/physics/trigger_tracker.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::physics::TriggerPhase;
using Tracker = engine::physics::TriggerTracker<int>;

// Steps of overlaps as "a-b" pairs; each step's events rendered as "Enter a-b" etc.
std::vector<std::string> Step(Tracker& t, std::vector<std::pair<int, int>> touching) {
  // Each number serves both as the id that pairs are keyed by and as the participant stored in the
  // record, so the rendered lines show the ids directly.
  std::vector<Tracker::Touch> in;
  for (auto [a, b] : touching)
    in.push_back({static_cast<std::uint32_t>(a), static_cast<std::uint32_t>(b), a, b});
  std::vector<Tracker::Event> events;
  t.Update(in, events);
  std::vector<std::string> out;
  for (auto& e : events) {
    // The record is read after Update, for Exit events too, so an ended pair must stay readable
    // until its event has been handled.
    auto& p = t.Get(e.pair);
    const char* name = e.phase == TriggerPhase::Enter  ? "Enter"
                       : e.phase == TriggerPhase::Stay ? "Stay"
                                                       : "Exit";
    out.push_back(std::string(name) + " " + std::to_string(p.a) + "-" + std::to_string(p.b));
  }
  return out;
}

using Lines = std::vector<std::string>;

TEST(TriggerTracker, EnterStayExitInPairOrder) {
  Tracker t;
  EXPECT_EQ(Step(t, {{1, 5}, {2, 3}}), (Lines{"Enter 1-5", "Enter 2-3"}));
  EXPECT_EQ(Step(t, {{1, 4}, {1, 5}, {2, 3}}), (Lines{"Enter 1-4", "Stay 1-5", "Stay 2-3"}));
  // Exits are not gathered at the end of the list by rule: they take their pair's place in the
  // order, and here 1-4 simply sorts first.
  EXPECT_EQ(Step(t, {{1, 4}}), (Lines{"Stay 1-4", "Exit 1-5", "Exit 2-3"}));
  EXPECT_EQ(Step(t, {}), (Lines{"Exit 1-4"}));
  EXPECT_EQ(Step(t, {}), Lines{});
  EXPECT_EQ(t.ActiveCount(), 0u);
}

TEST(TriggerTracker, RemovedParticipantExitsNextStepBeforeAFreshEnter) {
  Tracker t;
  Step(t, {{1, 2}, {1, 3}, {2, 3}});
  // Takes 1-2 and 2-3 out of the active count at once and leaves 1-3, but their exits are only
  // reported by the next Update.
  t.Remove(2);  // e.g. disabled between steps
  EXPECT_EQ(t.ActiveCount(), 1u);
  // Re-enabled and still overlapping: the old contact exits, the new one enters.
  EXPECT_EQ(Step(t, {{1, 2}, {1, 3}}), (Lines{"Exit 1-2", "Enter 1-2", "Stay 1-3", "Exit 2-3"}));
  EXPECT_EQ(Step(t, {{1, 2}, {1, 3}}), (Lines{"Stay 1-2", "Stay 1-3"}));
}

TEST(TriggerTracker, DeliveryFlagsSurviveRemovalDuringDispatch) {
  Tracker t;
  std::vector<Tracker::Touch> in{{1, 2, 1, 2}};
  std::vector<Tracker::Event> events;
  t.Update(in, events);
  ASSERT_EQ(events.size(), 1u);
  // These flags record which side has heard of the contact. They have to outlive Remove, because
  // the later Exit is read from the same record.
  t.Get(events[0].pair).toldA = true;
  t.Remove(1);  // a handler switched side a off mid-dispatch
  t.Get(events[0].pair).toldB = true;
  // The same vector is passed again and must hold only this call's events, hence a size of 1
  // rather than 2.
  t.Update({}, events);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].phase, TriggerPhase::Exit);
  EXPECT_TRUE(t.Get(events[0].pair).toldA);
  EXPECT_TRUE(t.Get(events[0].pair).toldB);
}

TEST(TriggerTracker, RecordsAreReusedWithoutLeakingState) {
  Tracker t;
  for (int round = 0; round < 3; ++round) {
    std::vector<Tracker::Event> events;
    t.Update({{1, 2, 1, 2}}, events);
    ASSERT_EQ(events.size(), 1u);
    // From the second round on, a record left over with toldA set would show up here.
    EXPECT_FALSE(t.Get(events[0].pair).toldA) << "round " << round;
    t.Get(events[0].pair).toldA = true;
    t.Update({}, events);
  }
}

}  // namespace
