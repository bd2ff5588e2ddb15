/*
 * Turns a volume's tag into a contact by exact, case-sensitive match, with None for an unknown
 * tag, and tells which contacts are gifts.
 */
#include "game/rules/contact_rules.h"

namespace game {

Contact ContactFor(std::string_view tag, bool pushable) {
  if (tag == "Hit") return Contact::Hit;
  if (tag == "Push") return pushable ? Contact::Push : Contact::None;
  if (tag == "Coins") return Contact::Coins;
  if (tag == "Refresher") return Contact::Refresher;
  if (tag == "Booster") return Contact::Booster;
  return Contact::None;
}

bool IsGift(Contact contact) {
  return contact == Contact::Coins || contact == Contact::Refresher || contact == Contact::Booster;
}

}  // namespace game
