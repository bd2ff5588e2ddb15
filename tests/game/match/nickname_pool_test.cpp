/*
 * Checks the form and uniqueness of the built-in nickname tables, then how ExtendNames fills a
 * list beyond them. The second test grows one list from 56 to 61 to 200 names, so each call starts
 * from what the last one left.
 */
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
      // std::isalnum is undefined for a negative char, hence the cast.
      EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c)) || mark);
      marks += mark;
    }
    EXPECT_LE(marks, 1);
    withMark += marks;
  }
  // Has to precede the next loop, which adds the extra names to the same set.
  EXPECT_EQ(seen.size(), 56u);
  for (std::string_view name : game::kExtraNicknames) {  // of the same form, none already in the pool
    SCOPED_TRACE(std::string(name));
    EXPECT_TRUE(seen.insert(name).second);
    EXPECT_GE(name.size(), 6u);
    EXPECT_LE(name.size(), 8u);
  }
  EXPECT_GT(withMark, 0);
  EXPECT_LT(withMark, 15);  // "a few"
}

TEST(NicknamePool, SeatsBeyondThePoolGetDistinctNames) {
  std::vector<std::string> names(game::kNicknames.begin(), game::kNicknames.end());
  game::ExtendNames(names, 61);  // levels 37 and 45: 60 agents and the player
  ASSERT_EQ(names.size(), 61u);
  EXPECT_EQ(names[56], game::kExtraNicknames[0]);
  EXPECT_EQ(names[60], game::kExtraNicknames[4]);
  // Derived names contain a space, so none may appear yet.
  for (const std::string& name : names) EXPECT_EQ(name.find(' '), std::string::npos) << name;
  game::ExtendNames(names, 200);  // past the extra names: derived, as growing again always is
  EXPECT_EQ(names[79], game::kExtraNicknames[23]);
  // Index 80 is 56 + 24, so name 24 in round 2; 112 is 2 * 56, so name 0 in round 3.
  EXPECT_EQ(names[80], std::string(game::kNicknames[24]) + " 2");
  EXPECT_EQ(names[112], std::string(game::kNicknames[0]) + " 3");
  EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
  game::ExtendNames(names, 10);  // never shrinks
  EXPECT_EQ(names.size(), 200u);
}

}  // namespace
