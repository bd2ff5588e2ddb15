#pragma once
// A TrueType font baked into one glyph atlas (stb_truetype), for 3D text.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"

namespace engine {

/// Immutable once loaded. Metrics are in "em" units: 1 = the baked pixel height (the line's size).
class Font {
 public:
  struct Glyph {
    Vec2 uvMin{0.0f}, uvMax{0.0f};  ///< atlas coordinates, v grows downwards
    Vec2 min{0.0f}, max{0.0f};      ///< quad relative to the pen on the baseline, em units, y up
    float advance = 0;              ///< pen advance, em units
  };

  /// The font files the game ships with (Debian's fonts-dejavu-core): the regular and the bold weight.
  static constexpr const char* kDefaultPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  static constexpr const char* kDefaultBoldPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

  /// Loads and bakes a font; nullptr with a reason in `error` when the file is missing or unusable.
  /// With `boldPath`, its glyphs are baked into the same atlas as the bold weight (one texture
  /// draws both); a bold file that is missing or unusable leaves bold drawn as regular.
  static std::unique_ptr<Font> Load(const std::string& path, std::string& error,
                                    const std::string& boldPath = {});
  /// The process-wide default font, loaded on first use from `kDefaultPath` (or the path given to
  /// SetDefaultPath before that). Returns nullptr when it cannot be loaded; `error` gets the reason.
  static const Font* Default(std::string* error = nullptr);
  /// Changes where Default() loads from (tests); only before its first successful load. The bold
  /// weight is then looked for beside it, named as kDefaultBoldPath is beside kDefaultPath.
  static void SetDefaultPath(std::string path);

  /// Glyph for a code point; a code point the atlas lacks gives '?', never nullptr. `bold`: the bold
  /// weight's glyph where the atlas has one, else the regular one.
  const Glyph& Find(char32_t codePoint, bool bold = false) const;
  /// Whether a bold weight was baked (otherwise bold text is drawn regular).
  bool HasBold() const { return !boldGlyphs_.empty(); }
  /// Whether the atlas draws this code point itself (not as '?').
  bool Has(char32_t codePoint) const { return glyphs_.count(codePoint) > 0; }
  float Ascent() const { return ascent_; }    ///< em units above the baseline
  float Descent() const { return descent_; }  ///< em units below the baseline (positive)
  float LineHeight() const { return lineHeight_; }

  int AtlasWidth() const { return atlasWidth_; }
  int AtlasHeight() const { return atlasHeight_; }
  /// One byte of coverage per texel, rows top to bottom.
  const std::vector<std::uint8_t>& AtlasPixels() const { return atlas_; }
  /// Process-unique (the backend's texture cache key).
  std::uint64_t Id() const { return id_; }

 private:
  Font() = default;
  std::uint64_t id_ = 0;
  std::unordered_map<char32_t, Glyph> glyphs_;
  std::unordered_map<char32_t, Glyph> boldGlyphs_;
  Glyph fallback_;
  float ascent_ = 0, descent_ = 0, lineHeight_ = 1;
  int atlasWidth_ = 0, atlasHeight_ = 0;
  std::vector<std::uint8_t> atlas_;
};

/// Decodes UTF-8; malformed bytes become U+FFFD (drawn as '?').
std::u32string DecodeUtf8(std::string_view text);

}  // namespace engine
