/*
 * Hands out screen room greedily: plates are sorted by priority, and each keeps the look its depth
 * gives it only if its shrunk box is on the screen and clear of the HUD and the boxes already
 * accepted.
 */
#include "game/camera/plate_layout.h"

#include <algorithm>
#include <numeric>
#include <vector>

namespace game {

void LayOutPlates(std::span<const PlateView> plates, std::span<const ScreenBox> hud, engine::Vec2 screen,
                  std::span<PlateLook> out) {
  // Scratch kept between frames: the board lays plates out every frame.
  static thread_local std::vector<std::size_t> order;
  static thread_local std::vector<ScreenBox> shown;
  order.resize(plates.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  // Ties go by index, the order a stable sort would keep, without the buffer it allocates.
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    if (plates[a].first != plates[b].first) return plates[a].first;
    if (plates[a].depth != plates[b].depth) return plates[a].depth < plates[b].depth;
    return a < b;
  });
  shown.clear();
  for (std::size_t i : order) {
    const PlateView& p = plates[i];
    PlateLook& look = out[i];
    look = {};
    // Leaving here also keeps the division by depth below from meeting zero.
    if (p.depth <= 0) {
      look.alpha = 0;
      continue;
    }
    // At depth 40, 24 / 40 = 0.6 is raised to 0.7, and the opacity is 1 - 6 / 10 = 0.4.
    look.scale = std::clamp(kNearPlateDepth / p.depth, kFarPlateScale, 1.0f);
    look.alpha = std::clamp(1.0f - (p.depth - kPlateFadeFrom) / kPlateFadeOver, 0.0f, 1.0f);
    const engine::Vec2 half = p.size * (look.scale * 0.5f);
    const ScreenBox box{p.centre - half, p.centre + half};
    const auto covers = [&](const ScreenBox& other) { return box.Overlaps(other); };
    if (look.alpha <= 0 || !box.Inside(screen) || std::any_of(hud.begin(), hud.end(), covers) ||
        std::any_of(shown.begin(), shown.end(), covers)) {
      // A hidden plate is not added to shown, so it blocks no plate after it.
      look.alpha = 0;
      continue;
    }
    shown.push_back(box);
  }
}

}  // namespace game
