#include "game/camera/panel_flow.h"

#include <algorithm>

namespace game {

namespace {

struct Line {
  int row;
  std::vector<int> boxes;
  float width = 0, height = 0;
};

}  // namespace

FlowResult FlowRows(const std::vector<std::vector<engine::Vec2>>& rows, float width, float gap) {
  std::vector<Line> lines;
  for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
    const auto& row = rows[static_cast<std::size_t>(r)];
    if (row.empty()) continue;
    lines.push_back({r, {}});
    for (int i = 0; i < static_cast<int>(row.size()); ++i) {
      const engine::Vec2 box = row[static_cast<std::size_t>(i)];
      Line* line = &lines.back();
      // A box that does not fit beside the others starts a line of its own (a box wider than the
      // width stands alone and overflows: the caller shrinks the scale until it fits).
      if (!line->boxes.empty() && line->width + gap + box.x > width) {
        lines.push_back({r, {}});
        line = &lines.back();
      }
      line->width += (line->boxes.empty() ? 0.0f : gap) + box.x;
      line->height = std::max(line->height, box.y);
      line->boxes.push_back(i);
    }
  }
  FlowResult out;
  out.centres.resize(rows.size());
  for (std::size_t r = 0; r < rows.size(); ++r) out.centres[r].resize(rows[r].size());
  float height = 0;
  for (const Line& line : lines) {
    out.size.x = std::max(out.size.x, line.width);
    height += line.height;
  }
  if (!lines.empty()) height += gap * static_cast<float>(lines.size() - 1);
  out.size.y = height;
  float top = height * 0.5f;
  for (const Line& line : lines) {
    const auto& row = rows[static_cast<std::size_t>(line.row)];
    float x = -line.width * 0.5f;
    for (int i : line.boxes) {
      const engine::Vec2 box = row[static_cast<std::size_t>(i)];
      out.centres[static_cast<std::size_t>(line.row)][static_cast<std::size_t>(i)] = {
          x + box.x * 0.5f, top - line.height * 0.5f};
      x += box.x + gap;
    }
    top -= line.height + gap;
  }
  return out;
}

}  // namespace game
