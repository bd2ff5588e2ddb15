// Who is who and what a place is, told by colour alone: every pair a player must tell apart at a
// glance lies far apart, see-through markers taken as they show over the floor.
#include "game/looks/palette.h"

#include <gtest/gtest.h>

namespace {

namespace palette = game::palette;
using engine::Vec3;

// Blends a marker with alpha into the opaque colour seen on the floor, since Difference compares
// colours without alpha.
Vec3 OnFloor(engine::Vec4 marker) { return palette::Over(marker, palette::kFloor); }

// Checks the measure itself before the pairs below rely on it: equal colours give 0, black to
// white 100, and swapping the two arguments changes nothing. Red against green passes 100, so hue
// counts as well as lightness.
TEST(Palette, DifferenceIsZeroForOneColourAndLargeForOpposites) {
  EXPECT_NEAR(palette::Difference(palette::kPlayer, palette::kPlayer), 0.0f, 1e-4f);
  EXPECT_NEAR(palette::Difference({0, 0, 0}, {1, 1, 1}), 100.0f, 0.5f);  // black to white: all of L
  EXPECT_NEAR(palette::Difference({1, 0, 0}, {0, 1, 0}), palette::Difference({0, 1, 0}, {1, 0, 0}), 1e-4f);
  EXPECT_GT(palette::Difference({1, 0, 0}, {0, 1, 0}), 100.0f);
}

TEST(Palette, EveryPairAPlayerMustTellApartLiesFarApart) {
  // The least difference allowed, on the scale where black to white is 100. A pair at exactly 30
  // passes.
  constexpr float kApart = 30.0f;
  struct Pair {
    const char* what;
    Vec3 a, b;
  };
  // Opaque colours go in as they are and markers with alpha through OnFloor. Just the pairs listed
  // are compared, so a new colour needs a row for each colour it could be mistaken for.
  const Pair pairs[] = {
      {"chasers / runners", palette::kChasers, palette::kRunners},
      {"chasers / brutes", palette::kChasers, palette::kBrutes},
      {"runners / brutes", palette::kRunners, palette::kBrutes},
      {"player / chasers", palette::kPlayer, palette::kChasers},
      {"player / runners", palette::kPlayer, palette::kRunners},
      {"player / brutes", palette::kPlayer, palette::kBrutes},
      {"player / brutes' rim", palette::kPlayer, palette::kBruteGroundRim},
      {"player / brutes' ground", palette::kPlayer, palette::kBruteGround},
      {"player / area", palette::kPlayer, OnFloor(palette::kArea)},
      {"player / secured area", palette::kPlayer, OnFloor(palette::kSecuredArea)},
      {"player / submission", palette::kPlayer, OnFloor(palette::kSubmission)},
      {"player / flag", palette::kPlayer, palette::kFlag},
      {"player / floor", palette::kPlayer, palette::kFloor},
      {"brutes' rim / area", palette::kBruteGroundRim, OnFloor(palette::kArea)},
      {"brutes' rim / secured area", palette::kBruteGroundRim, OnFloor(palette::kSecuredArea)},
      {"brutes' rim / submission", palette::kBruteGroundRim, OnFloor(palette::kSubmission)},
      {"brutes' rim / chasers", palette::kBruteGroundRim, palette::kChasers},
      {"brutes' rim / runners", palette::kBruteGroundRim, palette::kRunners},
      {"area / secured area", OnFloor(palette::kArea), OnFloor(palette::kSecuredArea)},
      {"flag / secured area", palette::kFlag, OnFloor(palette::kSecuredArea)},
  };
  // EXPECT rather than ASSERT, so one run names all the pairs that lie too close after a palette
  // change.
  for (const Pair& p : pairs) EXPECT_GE(palette::Difference(p.a, p.b), kApart) << p.what;
}

}  // namespace
