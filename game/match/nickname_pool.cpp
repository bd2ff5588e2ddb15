/*
 * Holds the two fixed name tables and lengthens a caller's list until each seat has a name.
 * ExtendNames only appends, so the order already in the list survives. Seats beyond the full pool
 * draw on the second table first, and after that names repeat with a number.
 */
#include "game/match/nickname_pool.h"

#include <algorithm>

namespace game {

const std::array<std::string_view, kNicknameCount> kNicknames = {
    "Blaze77", "Comet9",  "Dasher",  "Echo42",  "Falcon",  "Gizmo88", "Hopper", "Iceman5",
    "Jaguar",  "Kestrel", "Lynx_03", "Meteor",  "Nimbus",  "Orbit12", "Pepper", "Quasar",
    "Rocket7", "Shadow",  "Turbo99", "Ultra_X", "Viper21", "Wizard",  "Xenon8", "Yeti404",
    "Zephyr",  "Acorn33", "Bandit",  "Cobalt",  "Dynamo",  "Ember#1", "Frosty", "Glider",
    "Hawkeye", "Inferno", "Jester",  "Kraken",  "Lucky-7", "Mango23", "Ninja!", "Onyx500",
    "Pixel64", "Quickie", "Raptor",  "Sonic11", "Tango-5", "Uno1234", "Vortex", "Wasabi",
    "Xtreme",  "Yoyo_88", "Zigzag",  "Bolt2go", "Cricket", "Dart#9",  "Flash!", "Gecko70",
};

const std::array<std::string_view, kExtraNicknameCount> kExtraNicknames = {
    "Arrow55", "Breeze",  "Cactus8", "Domino",  "Eagle_1", "Fennec", "Goblin",  "Harbor",
    "Indigo7", "Juniper", "Koala19", "Lantern", "Marble",  "Nugget", "Otter42", "Panda-3",
    "Quill88", "Ripple",  "Saturn",  "Thistle", "Umbra6",  "Velvet", "Walrus",  "Yonder",
};

void ExtendNames(std::vector<std::string>& names, int seats) {
  // Derived from the pool part only, so growing the list again later follows the same rule.
  const int pool = std::min(static_cast<int>(names.size()), kNicknameCount);
  // An empty list stays empty: there is no name to repeat, and k % pool below would divide by
  // zero.
  if (pool == 0) return;
  // A list that already has enough seats skips the loop and is never shortened.
  for (int k = static_cast<int>(names.size()); k < seats; ++k) {
    const int extra = k - kNicknameCount;
    // Seat 56 gives extra 0 and takes "Arrow55", seat 79 takes "Yonder", and seat 80 repeats
    // names[24] with " 2". A list shorter than the full pool goes straight to repeats: with 10
    // names, seat 10 is names[0] with " 2".
    if (pool == kNicknameCount && extra >= 0 && extra < kExtraNicknameCount)
      names.emplace_back(kExtraNicknames[static_cast<std::size_t>(extra)]);
    else
      names.push_back(names[static_cast<std::size_t>(k % pool)] + " " + std::to_string(k / pool + 1));
  }
}

}  // namespace game
