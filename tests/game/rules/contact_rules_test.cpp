// Which contact each tag makes, which of them are gifts, and what only an agent feels.
#include "game/rules/contact_rules.h"

#include <gtest/gtest.h>

namespace {

using game::Contact;

TEST(ContactRules, TagsMakeContactsAndGiftsAreTheOnesTaken) {
  struct Case {
    const char* tag;
    Contact agent, player;
    bool gift;
  };
  const Case cases[] = {
      {"Hit", Contact::Hit, Contact::Hit, false},
      {"Push", Contact::Push, Contact::None, false},
      {"Coins", Contact::Coins, Contact::Coins, true},
      {"Refresher", Contact::Refresher, Contact::Refresher, true},
      {"Booster", Contact::Booster, Contact::Booster, true},
      {"Chaser", Contact::None, Contact::None, false},
      {"", Contact::None, Contact::None, false},
      {"coins", Contact::None, Contact::None, false},  // tags match exactly
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    EXPECT_EQ(game::ContactFor(c.tag, true), c.agent);
    EXPECT_EQ(game::ContactFor(c.tag, false), c.player);
    EXPECT_EQ(game::IsGift(c.agent), c.gift);
  }
}

}  // namespace
