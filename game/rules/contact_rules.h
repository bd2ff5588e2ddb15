#pragma once
// What a participant's body does with a trigger volume it enters, by the volume's tag: the level's
// hazards (a hit, a push) and the gifts lying about (coins, refreshers, boosters). The player and the
// agents react alike, except that only an agent's body can be pushed.
#include <string_view>

namespace game {

enum class Contact { None, Hit, Push, Coins, Refresher, Booster };

/// The contact a volume tagged `tag` makes; "Push" is None unless `pushable`.
Contact ContactFor(std::string_view tag, bool pushable);

/// A gift: switched off as it is taken (so it counts for nobody else) and counted as a pick-up.
bool IsGift(Contact contact);

/// Reward points a coins gift adds.
inline constexpr int kCoinsPickUpPoints = 100;

}  // namespace game
