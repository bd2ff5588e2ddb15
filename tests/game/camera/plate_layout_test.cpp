// Where name plates may show: clear of the HUD and the screen's edges, the nearest of crowded
// plates first (the player's before all), smaller and fainter with distance.
#include "game/camera/plate_layout.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::Vec2;
using game::PlateLook;
using game::PlateView;
using game::ScreenBox;

constexpr Vec2 kScreen{1280, 720};
constexpr Vec2 kPlate{100, 20};

std::vector<PlateLook> Lay(const std::vector<PlateView>& plates, const std::vector<ScreenBox>& hud = {}) {
  std::vector<PlateLook> out(plates.size());
  game::LayOutPlates(plates, hud, kScreen, out);
  return out;
}

TEST(PlateLayout, APlateGivesWayToTheHudAndTheScreensEdges) {
  const std::vector<ScreenBox> hud = {{{540, 620}, {740, 700}}};  // the timer, top middle
  struct Case {
    const char* name;
    Vec2 centre;
    float alpha;
  };
  const Case cases[] = {
      {"in the open", {640, 360}, 1},
      {"under the timer", {640, 630}, 0},
      {"just clear of the timer", {640, 605}, 1},
      {"cut by the left edge", {30, 360}, 0},
      {"cut by the top edge", {300, 715}, 0},
  };
  for (const Case& c : cases) {
    const std::vector<PlateLook> looks = Lay({{c.centre, kPlate, 20}}, hud);
    EXPECT_EQ(looks[0].alpha, c.alpha) << c.name;
  }
}

TEST(PlateLayout, OfCrowdedPlatesTheNearestShowsAndThePlayersBeforeAll) {
  const std::vector<PlateLook> looks = Lay({
      {{640, 360}, kPlate, 22},                  // behind the next one
      {{660, 365}, kPlate, 18},                  // nearest agent: shows
      {{700, 370}, kPlate, 25, /*first=*/true},  // the player's, though furthest
      {{640, 200}, kPlate, 26},                  // clear of the others
  });
  EXPECT_EQ(looks[0].alpha, 0);
  EXPECT_EQ(looks[1].alpha, 0);  // it covers the player's
  EXPECT_EQ(looks[2].alpha, 1);
  EXPECT_EQ(looks[3].alpha, 1);
}

// Equal depths keep the list's order, so which of two such plates shows does not flip between frames.
TEST(PlateLayout, OfCrowdedPlatesAtOneDepthTheEarlierInTheListShows) {
  for (int n : {2, 40}) {  // a few, and enough for the sort to work in blocks
    std::vector<PlateView> plates;
    for (int i = 0; i < n; ++i) plates.push_back({{640.0f + static_cast<float>(i), 360}, kPlate, 20});
    const std::vector<PlateLook> looks = Lay(plates);
    EXPECT_EQ(looks[0].alpha, 1) << n;
    for (int i = 1; i < n; ++i) EXPECT_EQ(looks[static_cast<size_t>(i)].alpha, 0) << n << " plate " << i;
  }
}

TEST(PlateLayout, FarPlatesShrinkAndFadeOut) {
  const std::vector<PlateLook> looks = Lay({
      {{200, 100}, kPlate, 10},
      {{400, 200}, kPlate, 30},
      {{600, 300}, kPlate, 39},
      {{800, 400}, kPlate, 60},
      {{1000, 500}, kPlate, -1},  // behind the camera
  });
  EXPECT_EQ(looks[0].scale, 1);
  EXPECT_EQ(looks[0].alpha, 1);
  EXPECT_NEAR(looks[1].scale, game::kNearPlateDepth / 30, 1e-5f);
  EXPECT_EQ(looks[1].alpha, 1);
  EXPECT_GT(looks[2].alpha, 0);
  EXPECT_LT(looks[2].alpha, 1);
  EXPECT_EQ(looks[2].scale, game::kFarPlateScale);
  EXPECT_EQ(looks[3].alpha, 0);
  EXPECT_EQ(looks[4].alpha, 0);
}

}  // namespace
