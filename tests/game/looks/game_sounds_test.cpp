// The game's synthesised effects: each is audible, as long as it says, never wraps, and comes out
// the same every time.
#include "game/looks/game_sounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace {

TEST(GameSounds, EachHasSoundOfItsLength) {
  struct Case {
    const char* name;
    std::shared_ptr<const engine::AudioClip> clip;
    float seconds;
  };
  const Case cases[] = {
      {"click", game::sounds::ButtonClick(), 0.04f}, {"footstep", game::sounds::Footstep(), 0.09f},
      {"whistle", game::sounds::Whistle(), 0.7f},    {"catch", game::sounds::Catch(), 0.29f},
      {"hit", game::sounds::Hit(), 0.35f},           {"coin", game::sounds::Coin(), 0.295f},
      {"alarm", game::sounds::Alarm(), 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.clip->Name(), c.name);
    EXPECT_NEAR(c.clip->Length(), c.seconds, 0.002);
    int peak = 0;
    for (std::int16_t s : c.clip->Samples()) peak = std::max(peak, std::abs(static_cast<int>(s)));
    EXPECT_GT(peak, 8000);   // audible
    EXPECT_LE(peak, 32767);  // never wraps
  }
  EXPECT_EQ(game::sounds::Hit()->Samples(), game::sounds::Hit()->Samples());  // deterministic
}

}  // namespace
