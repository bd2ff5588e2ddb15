#include "game/match/nickname_pool.h"

#include <gtest/gtest.h>

#include <cctype>
#include <set>

namespace {

TEST(NicknamePool, FiftySixDistinctNamesOfTheStatedForm) {
  std::set<std::string_view> seen;
  int withMark = 0;
  for (std::string_view name : game::kNicknames) {
    SCOPED_TRACE(std::string(name));
    EXPECT_TRUE(seen.insert(name).second);
    EXPECT_GE(name.size(), 6u);
    EXPECT_LE(name.size(), 8u);
    int marks = 0;
    for (char c : name) {
      const bool mark = c == '#' || c == '-' || c == '_' || c == '!';
      EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c)) || mark);
      marks += mark;
    }
    EXPECT_LE(marks, 1);
    withMark += marks;
  }
  EXPECT_EQ(seen.size(), 56u);
  EXPECT_GT(withMark, 0);
  EXPECT_LT(withMark, 15);  // "a few"
}

TEST(NicknamePool, SeatsBeyondThePoolGetDistinctDerivedNames) {
  std::vector<std::string> names(game::kNicknames.begin(), game::kNicknames.end());
  game::ExtendNames(names, 61);  // levels 37 and 45: 60 agents and the player
  ASSERT_EQ(names.size(), 61u);
  EXPECT_EQ(names[56], std::string(game::kNicknames[0]) + " 2");
  EXPECT_EQ(names[60], std::string(game::kNicknames[4]) + " 2");
  game::ExtendNames(names, 200);  // growing again follows the same rule
  EXPECT_EQ(names[112], std::string(game::kNicknames[0]) + " 3");
  EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
  game::ExtendNames(names, 10);  // never shrinks
  EXPECT_EQ(names.size(), 200u);
}

}  // namespace
