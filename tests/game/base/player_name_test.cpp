// The name rule: what the font cannot draw is refused (and said so), the length is cut at 16
// characters, and a name read back from the preferences file obeys the same rule.
#include "game/base/player_name.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/platform/prefs.h"
#include "game/base/pref_keys.h"

namespace {

TEST(PlayerName, CharactersTheFontCannotDrawAreRefused) {
  struct Case {
    const char* what;
    std::string raw, name;
    bool refused;
  };
  const Case cases[] = {
      {"plain", "Ana", "Ana", false},
      {"accents the font has", "Ana Lucía", "Ana Lucía", false},
      {"an emoji", "Ana\xF0\x9F\x98\x80", "Ana", true},
      {"only CJK", "\xE6\x9D\x8E\xE9\x9B\xB7", "", true},
      {"trimmed after a refusal", "\xF0\x9F\x98\x80 Bo", "Bo", true},
      {"cut at sixteen", std::string(40, 'x'), std::string(16, 'x'), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    bool refused = !c.refused;
    EXPECT_EQ(game::CleanPlayerName(c.raw, &refused), c.name);
    EXPECT_EQ(refused, c.refused);
  }
  EXPECT_EQ(game::NameCounter("Ana"), "3 / 16");
  EXPECT_EQ(game::NameCounter("Lucía"), "5 / 16");
}

TEST(PlayerName, ANameFromThePreferencesFileIsCleanedByTheSameRule) {
  engine::Prefs prefs("unused.json");
  prefs.SetString(game::kPrefPlayerName, std::string(500000, 'W'));
  EXPECT_EQ(game::ReadPlayerName(prefs), std::string(16, 'W'));
  prefs.SetString(game::kPrefPlayerName, "\xF0\x9F\x98\x80Rex\xE6\x9D\x8E");
  EXPECT_EQ(game::ReadPlayerName(prefs), "Rex");
}

}  // namespace
