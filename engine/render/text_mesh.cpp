/*
 * Lays a UTF-8 string out as glyph quads around an anchor point, lazily. Setters only record
 * values and raise the dirty flag through Changed(); the first later call to Quads() or
 * LocalBounds() runs Layout(), which fills the mutable quads and box together. ComputeBounds()
 * moves that same box into world space, so drawing and bounds cannot disagree.
 */
#include "engine/render/text_mesh.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/render/font.h"

namespace engine {

void TextMesh::SetText(std::string_view text) {
  if (text == text_) return;
  // Into the storage it has: a text no longer than the longest so far allocates nothing.
  text_.assign(text);
  Changed();
}
void TextMesh::SetSize(float size) {
  size_ = size;
  Changed();
}
void TextMesh::SetMaxWidth(float width) {
  if (width == maxWidth_) return;
  maxWidth_ = width > 0 ? width : 0;
  Changed();
}
void TextMesh::SetAnchor(TextAnchor anchor) {
  anchor_ = anchor;
  Changed();
}
void TextMesh::SetAlignment(TextAlignment alignment) {
  alignment_ = alignment;
  Changed();
}

void TextMesh::SetBold(bool bold) {
  if (bold == bold_) return;
  bold_ = bold;
  Changed();
}

const std::vector<TextMesh::Quad>& TextMesh::Quads() const {
  if (dirty_) Layout();
  return quads_;
}

Bounds TextMesh::LocalBounds() const {
  if (dirty_) Layout();
  return localBounds_;
}

Bounds TextMesh::ComputeBounds() const { return LocalBounds().Transformed(GetTransform().LocalToWorld()); }

void TextMesh::Layout() const {
  dirty_ = false;
  quads_.clear();
  localBounds_ = {};
  const Font* font = Font::Default();
  if (!font) return;

  const std::u32string text = DecodeUtf8(text_);
  // Split into lines first: alignment needs each line's width.
  std::vector<std::pair<size_t, size_t>> lines;
  size_t start = 0;
  // Runs one step past the end so that the last line is closed too. "A\n" gives (0,1) and (2,2),
  // and an empty text gives (0,0), so there is at least one line and lines.size() - 1 below cannot
  // wrap.
  for (size_t i = 0; i <= text.size(); ++i)
    if (i == text.size() || text[i] == U'\n') {
      lines.emplace_back(start, i);
      start = i + 1;
    }
  std::vector<float> widths;  // in font units
  float widest = 0;
  for (auto [b, e] : lines) {
    float w = 0;
    for (size_t i = b; i < e; ++i) w += font->Find(text[i], bold_).advance;
    widths.push_back(w);
    widest = std::max(widest, w);
  }
  // The line height, shrunk so that the widest line fits the width limit.
  float size = size_;
  // One factor shrinks the whole block: widest 8 at size 1 under a limit of 4 gives size 0.5.
  // Passing the test means widest is not 0, so the division holds.
  if (maxWidth_ > 0 && widest * size > maxWidth_) size = maxWidth_ / widest;
  const float blockWidth = widest * size;
  const float lineHeight = font->LineHeight() * size;
  const float blockHeight =
      (font->Ascent() + font->Descent()) * size + lineHeight * static_cast<float>(lines.size() - 1);

  // Relies on TextAnchor's order, three columns per row: LowerCenter is 7, so column 1 and row 2.
  // Reordering the enum moves the text.
  const int a = static_cast<int>(anchor_);
  const float ox = (a % 3 == 0) ? 0.0f : (a % 3 == 1) ? -blockWidth * 0.5f : -blockWidth;
  const float oy = (a / 3 == 0) ? 0.0f : (a / 3 == 1) ? blockHeight * 0.5f : blockHeight;

  for (size_t l = 0; l < lines.size(); ++l) {
    const float slack = blockWidth - widths[l] * size;
    float pen = ox + (alignment_ == TextAlignment::Left     ? 0
                      : alignment_ == TextAlignment::Center ? slack * 0.5f
                                                            : slack);
    const float baseline = oy - font->Ascent() * size - lineHeight * static_cast<float>(l);
    for (size_t i = lines[l].first; i < lines[l].second; ++i) {
      const Font::Glyph& g = font->Find(text[i], bold_);
      // A glyph without area, such as a space, gets no quad but still moves the pen.
      if (g.max.x > g.min.x && g.max.y > g.min.y)
        quads_.push_back(
            {Vec2(pen, baseline) + g.min * size, Vec2(pen, baseline) + g.max * size, g.uvMin, g.uvMax});
      pen += g.advance * size;
    }
  }
  localBounds_ = Bounds::FromMinMax(Vec3(ox, oy - blockHeight, 0), Vec3(ox + blockWidth, oy, 0));
}

}  // namespace engine
