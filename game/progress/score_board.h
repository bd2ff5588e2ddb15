#pragma once
// The board object's marker: it carries no data and no behaviour; the results menu shows it once
// the ranking is done.
#include "engine/core/component.h"

namespace game {

class ScoreBoard : public engine::Component {};

}  // namespace game
