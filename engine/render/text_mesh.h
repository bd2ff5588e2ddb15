#pragma once
// 3D text: a string laid out with the default font in its object's local XY plane.
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/renderer.h"

namespace engine {

/// Which point of the text block sits at the object's position.
enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};
/// How lines of a multi-line text line up with each other.
enum class TextAlignment { Left, Center, Right };

/// Text runs along local +X, lines go down local −Y, and it reads correctly from a camera looking along
/// the object's +Z (name plates turn their +Z to the camera's forward). Drawn unlit, both sides,
/// in one batched call per camera with every other text. Needs the default font (Font::Default);
/// without it the text draws nothing and its bounds are a point.
class TextMesh : public Renderer {
 public:
  TextMesh() : Renderer(Kind::Text) {}
  explicit TextMesh(std::string text, float size = 1.0f, TextAnchor anchor = TextAnchor::MiddleCenter)
      : Renderer(Kind::Text), text_(std::move(text)), size_(size), anchor_(anchor) {}

  /// UTF-8; '\n' breaks lines.
  const std::string& Text() const { return text_; }
  void SetText(std::string_view text);
  /// Room for a text of up to `bytes` bytes: a later SetText no longer than that allocates nothing.
  void ReserveText(std::size_t bytes) { text_.reserve(bytes); }
  /// RGBA 0..1; alpha blends.
  Vec4 Color() const { return color_; }
  void SetColor(Vec4 rgba) { color_ = rgba; }
  /// Line height in local units (before the object's scale).
  float Size() const { return size_; }
  void SetSize(float size);
  /// Widest a line may be, in local units: a longer text is drawn smaller, whole (0: no limit).
  float MaxWidth() const { return maxWidth_; }
  void SetMaxWidth(float width);
  TextAnchor Anchor() const { return anchor_; }
  void SetAnchor(TextAnchor anchor);
  TextAlignment Alignment() const { return alignment_; }
  void SetAlignment(TextAlignment alignment);
  /// The font's bold weight (titles, buttons); regular when the font has none.
  bool Bold() const { return bold_; }
  void SetBold(bool bold);

  /// One glyph quad in local units: corners min/max (y up) and atlas coordinates.
  struct Quad {
    Vec2 min, max, uvMin, uvMax;
  };
  /// The laid-out glyphs (recomputed after a change).
  const std::vector<Quad>& Quads() const;
  /// Box of the laid-out text in local units (z extent 0).
  Bounds LocalBounds() const;

 protected:
  Bounds ComputeBounds() const override;

 private:
  void Changed() {
    dirty_ = true;
    BoundsChanged();
  }
  void Layout() const;
  std::string text_;
  float size_ = 1.0f;
  float maxWidth_ = 0;
  TextAnchor anchor_ = TextAnchor::MiddleCenter;
  TextAlignment alignment_ = TextAlignment::Center;
  bool bold_ = false;
  Vec4 color_{1.0f, 1.0f, 1.0f, 1.0f};
  mutable bool dirty_ = true;
  mutable std::vector<Quad> quads_;
  mutable Bounds localBounds_;
};

}  // namespace engine
