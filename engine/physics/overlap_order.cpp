#include "engine/physics/overlap_order.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace engine::physics {

namespace {

std::uint64_t Key(const Overlap& o) { return std::uint64_t{o.serialA} << 32 | o.serialB; }

// Below this many a comparison sort is quicker than the digit passes' counting.
constexpr std::size_t kFewOverlaps = 96;

}  // namespace

void OrderOverlaps(std::vector<Overlap>& overlaps, std::vector<Overlap>& scratch) {
  if (overlaps.size() < kFewOverlaps) {
    std::sort(overlaps.begin(), overlaps.end(),
              [](const Overlap& x, const Overlap& y) { return Key(x) < Key(y); });
  } else {
    // Least significant byte first, each pass stable; bytes that are zero in every key (serials
    // are small numbers) need no pass.
    std::uint64_t used = 0;
    for (const Overlap& o : overlaps) used |= Key(o);
    scratch.resize(overlaps.size());
    for (int shift = 0; shift < 64; shift += 8) {
      if (((used >> shift) & 0xffu) == 0) continue;
      std::array<std::size_t, 257> start{};
      for (const Overlap& o : overlaps) ++start[((Key(o) >> shift) & 0xffu) + 1];
      for (std::size_t d = 1; d < start.size(); ++d) start[d] += start[d - 1];
      for (const Overlap& o : overlaps) scratch[start[(Key(o) >> shift) & 0xffu]++] = o;
      overlaps.swap(scratch);
    }
  }
  overlaps.erase(std::unique(overlaps.begin(), overlaps.end(),
                             [](const Overlap& x, const Overlap& y) { return Key(x) == Key(y); }),
                 overlaps.end());
}

}  // namespace engine::physics
