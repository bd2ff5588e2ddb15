// The shared random generator: range bounds and seeded reproducibility.
#include "engine/core/random.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

namespace {

TEST(RandomRange, IntegerRangesExcludeTheUpperBound) {
  struct Case {
    int lo, hi;
  };
  // The last two ranges are empty and reversed; both must give the lower bound, so {9, 2} yields
  // only 9.
  for (const Case c : {Case{0, 1}, Case{0, 2}, Case{-3, 3}, Case{5, 9}, Case{7, 7}, Case{9, 2}}) {
    SCOPED_TRACE(std::to_string(c.lo) + ".." + std::to_string(c.hi));
    std::set<int> seen;
    // The widest range holds 6 values, so 2000 draws leave practically no chance of missing one.
    for (int i = 0; i < 2000; ++i) seen.insert(engine::Random::Range(c.lo, c.hi));
    if (c.hi <= c.lo) {
      EXPECT_EQ(seen, std::set<int>{c.lo});
    } else {
      EXPECT_EQ(*seen.begin(), c.lo);
      EXPECT_EQ(*seen.rbegin(), c.hi - 1);
      // With both ends checked, the count rules out gaps: {-3, 3} must give the six values from -3
      // to 2.
      EXPECT_EQ(static_cast<int>(seen.size()), c.hi - c.lo);
    }
  }
}

TEST(RandomRange, FloatRangesStayWithinBothBounds) {
  for (int i = 0; i < 10000; ++i) {
    const float v = engine::Random::Range(-2.5f, 4.0f);
    ASSERT_GE(v, -2.5f);
    // Unlike the integer form, the upper bound itself is allowed here.
    ASSERT_LE(v, 4.0f);
  }
}

TEST(RandomSeed, SameSeedSameSequence) {
  auto draw = [] {
    std::vector<int> v;
    for (int i = 0; i < 100; ++i) v.push_back(engine::Random::Range(0, 1000));
    return v;
  };
  engine::Random::Seed(42);
  const auto a = draw();
  // Seeding again restarts the sequence, whatever was drawn in between.
  engine::Random::Seed(42);
  EXPECT_EQ(draw(), a);
  engine::Random::Seed(43);
  EXPECT_NE(draw(), a);
}

}  // namespace

namespace {

// A stream of its own draws the shared generator's sequence, and leaves the shared one where it was.
TEST(RandomStream, MatchesTheSharedSequenceAndDoesNotMoveIt) {
  engine::Random::Seed(99);
  std::vector<std::uint32_t> shared;
  for (int i = 0; i < 50; ++i) shared.push_back(engine::Random::NextU32());

  engine::Random::Seed(99);
  engine::RandomStream own(99);
  std::vector<std::uint32_t> mine, after;
  for (int i = 0; i < 50; ++i) {
    // The draws alternate, so state common to both generators would make each skip values and
    // differ from the recorded sequence.
    mine.push_back(own.NextU32());
    after.push_back(engine::Random::NextU32());
  }
  EXPECT_EQ(mine, shared);
  EXPECT_EQ(after, shared);
  engine::RandomStream other(100);
  EXPECT_NE(other.NextU32(), engine::RandomStream(99).NextU32());
}

}  // namespace
