// A step's overlaps put in pair order, each pair once: against a plain sort on the same lists.
#include "engine/physics/overlap_order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

using engine::physics::Overlap;

TEST(OverlapOrder, SameAsSortingAndDroppingRepeats) {
  struct Case {
    const char* name;
    std::size_t count;
    // Inclusive upper bound of the random serials. With 12 there are 13 values and so at most 91
    // ordered pairs, which forces repeats among 1000 entries.
    std::uint32_t largestSerial;
  };
  const Case cases[] = {
      {"none", 0, 10},           {"a few", 7, 50},
      {"a crowd", 3000, 1500},   {"serials past two bytes", 2000, 70000},
      {"every digit", 500, ~0u}, {"many repeats", 1000, 12},
  };
  std::mt19937 rng(5);
  // Shared by all cases, so later calls get a vector that earlier ones, with longer or shorter
  // lists, have already used.
  std::vector<Overlap> scratch;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::uniform_int_distribution<std::uint32_t> serial(0, c.largestSerial);
    std::vector<Overlap> overlaps;
    for (std::size_t i = 0; i < c.count; ++i) {
      std::uint32_t a = serial(rng), b = serial(rng);
      // Smaller serial first, so (7, 3) and (3, 7) count as the same pair; equal serials stay as
      // drawn.
      if (a > b) std::swap(a, b);
      // The users follow the serials, as a body's user does.
      overlaps.push_back({a, b, reinterpret_cast<void*>(std::uintptr_t{a} + 1),
                          reinterpret_cast<void*>(std::uintptr_t{b} + 1)});
    }
    // Copied before OrderOverlaps rewrites the list in place.
    std::vector<Overlap> expected = overlaps;
    std::sort(expected.begin(), expected.end(), [](const Overlap& x, const Overlap& y) {
      return x.serialA != y.serialA ? x.serialA < y.serialA : x.serialB < y.serialB;
    });
    // std::unique drops only adjacent repeats, hence the sort first. Which repeat survives is
    // irrelevant, since equal serials carry equal users.
    expected.erase(std::unique(expected.begin(), expected.end(),
                               [](const Overlap& x, const Overlap& y) {
                                 return x.serialA == y.serialA && x.serialB == y.serialB;
                               }),
                   expected.end());
    engine::physics::OrderOverlaps(overlaps, scratch);
    // Fatal on a mismatch, so the loop below cannot index past a shorter result.
    ASSERT_EQ(overlaps.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
      EXPECT_EQ(overlaps[i].serialA, expected[i].serialA) << i;
      EXPECT_EQ(overlaps[i].serialB, expected[i].serialB) << i;
      // Shows that the users moved together with their serials.
      EXPECT_EQ(overlaps[i].userA, expected[i].userA) << i;
      EXPECT_EQ(overlaps[i].userB, expected[i].userB) << i;
    }
  }
}

}  // namespace
