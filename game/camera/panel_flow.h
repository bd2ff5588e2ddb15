#pragma once
// Rows of boxes laid out in a limited width: a row's boxes stand side by side while they fit and wrap
// onto further lines when they do not, each line centred; rows go down from the top. The whole block
// is centred on (0, 0). Pure arithmetic, so the panels' placement can be tested without a scene.
#include <vector>

#include "engine/core/math.h"

namespace game {

struct FlowResult {
  std::vector<std::vector<engine::Vec2>> centres;  ///< per row, per box: its centre
  engine::Vec2 size{0.0f};                         ///< the block's width and height
};

/// `rows[r][i]` is the size of box i of row r; `gap` the space between boxes and between lines.
FlowResult FlowRows(const std::vector<std::vector<engine::Vec2>>& rows, float width, float gap);

}  // namespace game
