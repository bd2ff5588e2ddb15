/*
 * Bakes TrueType files into a single-channel glyph atlas and answers glyph lookups from it. Load
 * reads the regular file and, if it can, the bold one, packs both through PackGlyphs into one
 * bitmap, and converts pixel and font-unit measures to em units. Default keeps one lazily loaded
 * font for the process behind a mutex, and SetDefaultPath can redirect it until a load succeeds.
 * DecodeUtf8 turns text into the code points that Find takes.
 */
#include "engine/render/font.h"

#include <stb_rect_pack.h>
#include <stb_truetype.h>

#include <atomic>
#include <fstream>
#include <iterator>
#include <mutex>

namespace engine {

namespace {
constexpr int kAtlasSize = 1024;
constexpr float kPixelHeight = 56.0f;
// Starts at 1, so the id 0 of an unloaded font or an empty texture cache never matches a loaded
// one.
std::atomic<std::uint64_t> g_nextFontId{1};

struct Range {
  char32_t first, last;
};
// Printable ASCII, Latin-1, and the few symbols the menus use (arrows, ellipsis, star, tick).
constexpr Range kRanges[] = {{0x20, 0x7E},     {0xA0, 0xFF},     {0x2026, 0x2026},
                             {0x2190, 0x2193}, {0x2605, 0x2606}, {0x2713, 0x2713}};

// Guards the four default-font variables below.
std::mutex g_defaultMutex;
std::string g_defaultPath = Font::kDefaultPath;
std::unique_ptr<Font> g_default;
std::string g_defaultError;
// Set before the attempt, so a failed load is remembered rather than repeated on each call.
bool g_defaultTried = false;

// "Name.ttf" → "Name-Bold.ttf": where the bold weight of a font file lies.
std::string BoldBeside(const std::string& path) {
  const std::string ext = ".ttf";
  // The match is case-sensitive. Other endings give an empty path, which Load takes as no bold
  // weight.
  if (path.size() < ext.size() || path.compare(path.size() - ext.size(), ext.size(), ext) != 0) return {};
  return path.substr(0, path.size() - ext.size()) + "-Bold" + ext;
}
}  // namespace

namespace {

// stb_truetype keeps a pointer into the bytes, so data must stay alive and unchanged while info is
// used.
struct TtfFile {
  std::vector<unsigned char> data;
  stbtt_fontinfo info{};
};

// Reads and opens a TrueType file; false with a reason when it cannot.
bool ReadTtf(const std::string& path, TtfFile& out, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot open font file " + path + " (install fonts-dejavu-core)";
    return false;
  }
  out.data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  // The length test comes first because the stb calls take no size and would read a header that is
  // not there.
  if (out.data.size() < 12 || stbtt_GetNumberOfFonts(out.data.data()) < 1 ||
      !stbtt_InitFont(&out.info, out.data.data(), stbtt_GetFontOffsetForIndex(out.data.data(), 0))) {
    error = "font file " + path + " is not a TrueType font";
    return false;
  }
  return true;
}

// Packs the ranges of one font into the atlas being packed and returns its glyphs, or false when
// they did not all fit.
bool PackGlyphs(stbtt_pack_context& pc, const TtfFile& ttf, int atlasWidth, int atlasHeight,
                std::unordered_map<char32_t, Font::Glyph>& glyphs) {
  std::vector<stbtt_pack_range> ranges;
  std::vector<std::vector<stbtt_packedchar>> packed;
  packed.reserve(std::size(kRanges));
  for (const Range& r : kRanges) {
    // Both ends are included, hence the + 1: 0x20 to 0x7E is 95 glyphs. stb writes its results
    // through pointers into these vectors, so they must outlive the pack call.
    packed.emplace_back(r.last - r.first + 1);
    stbtt_pack_range pr{};
    pr.font_size = kPixelHeight;
    pr.first_unicode_codepoint_in_range = static_cast<int>(r.first);
    pr.num_chars = static_cast<int>(r.last - r.first + 1);
    pr.chardata_for_range = packed.back().data();
    ranges.push_back(pr);
  }
  // A glyph the font lacks is packed as the font's empty "missing" glyph; that is not a failure.
  const bool fitted =
      stbtt_PackFontRanges(&pc, ttf.data.data(), 0, ranges.data(), static_cast<int>(ranges.size())) != 0;
  const float inv = 1.0f / kPixelHeight;
  for (size_t k = 0; k < std::size(kRanges); ++k) {
    for (size_t c = 0; c < packed[k].size(); ++c) {
      const char32_t cp = kRanges[k].first + static_cast<char32_t>(c);
      // Glyphs the font lacks are left out, so Find falls back instead of drawing the empty box.
      // The space is kept regardless for its advance.
      if (cp != ' ' && stbtt_FindGlyphIndex(&ttf.info, static_cast<int>(cp)) == 0) continue;
      const stbtt_packedchar& p = packed[k][c];
      Font::Glyph g;
      const float u = 1.0f / static_cast<float>(atlasWidth), v = 1.0f / static_cast<float>(atlasHeight);
      g.uvMin = {static_cast<float>(p.x0) * u, static_cast<float>(p.y0) * v};
      g.uvMax = {static_cast<float>(p.x1) * u, static_cast<float>(p.y1) * v};
      // stb measures y downwards from the baseline, so top and bottom swap and change sign: yoff
      // -42 and yoff2 0 at 56 pixels become min.y 0 and max.y 0.75.
      g.min = {p.xoff * inv, -p.yoff2 * inv};
      g.max = {p.xoff2 * inv, -p.yoff * inv};
      g.advance = p.xadvance * inv;
      glyphs[cp] = g;
    }
  }
  return fitted;
}

}  // namespace

std::unique_ptr<Font> Font::Load(const std::string& path, std::string& error, const std::string& boldPath) {
  TtfFile regular, bold;
  // Only the regular file is essential; the reason a bold file failed is dropped.
  if (!ReadTtf(path, regular, error)) return nullptr;
  std::string boldError;
  const bool withBold = !boldPath.empty() && ReadTtf(boldPath, bold, boldError);

  std::unique_ptr<Font> font(new Font());
  font->id_ = g_nextFontId.fetch_add(1);
  font->atlasWidth_ = kAtlasSize;
  // The bold weight takes as much room again: the atlas grows downwards.
  font->atlasHeight_ = withBold ? kAtlasSize * 2 : kAtlasSize;
  font->atlas_.assign(static_cast<size_t>(font->atlasWidth_) * static_cast<size_t>(font->atlasHeight_), 0);
  stbtt_pack_context pc;
  // Two texels of padding keep filtering from bleeding one glyph into its neighbour.
  if (!stbtt_PackBegin(&pc, font->atlas_.data(), font->atlasWidth_, font->atlasHeight_, 0, 2, nullptr)) {
    error = "cannot bake the glyph atlas for " + path;
    return nullptr;
  }
  stbtt_PackSetOversampling(&pc, 1, 1);
  // Regular goes first, so a shortage of room caused by the bold weight costs only the bold.
  PackGlyphs(pc, regular, font->atlasWidth_, font->atlasHeight_, font->glyphs_);
  if (withBold && !PackGlyphs(pc, bold, font->atlasWidth_, font->atlasHeight_, font->boldGlyphs_))
    font->boldGlyphs_.clear();  // half a weight would mix the two: all regular instead
  stbtt_PackEnd(&pc);

  auto q = font->glyphs_.find(U'?');
  if (q == font->glyphs_.end()) {
    error = "font file " + path + " has no '?' glyph";
    return nullptr;
  }
  font->fallback_ = q->second;

  const float inv = 1.0f / kPixelHeight;
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&regular.info, &ascent, &descent, &gap);
  // Takes font units straight to em. With ascent 1500, descent -500 and gap 100 the factor is
  // 1/2000, giving 0.75, 0.25 and a line height of 1.05.
  const float scale = stbtt_ScaleForPixelHeight(&regular.info, kPixelHeight) * inv;
  font->ascent_ = static_cast<float>(ascent) * scale;
  font->descent_ = static_cast<float>(-descent) * scale;
  font->lineHeight_ = static_cast<float>(ascent - descent + gap) * scale;
  return font;
}

const Font* Font::Default(std::string* error) {
  // Held through the load, so threads arriving together wait for one result.
  std::lock_guard lock(g_defaultMutex);
  if (!g_defaultTried) {
    g_defaultTried = true;
    g_default = Load(g_defaultPath, g_defaultError, BoldBeside(g_defaultPath));
  }
  if (!g_default && error) *error = g_defaultError;
  return g_default.get();
}

void Font::SetDefaultPath(std::string path) {
  std::lock_guard lock(g_defaultMutex);
  // Callers may hold the pointer Default returned, so a loaded font is never replaced. After a
  // failed load a new path allows another try.
  if (g_default) return;
  g_defaultPath = std::move(path);
  g_defaultTried = false;
}

const Font::Glyph& Font::Find(char32_t cp, bool bold) const {
  // Falls from bold to regular to '?', one code point at a time.
  if (bold) {
    auto b = boldGlyphs_.find(cp);
    if (b != boldGlyphs_.end()) return b->second;
  }
  auto it = glyphs_.find(cp);
  return it == glyphs_.end() ? fallback_ : it->second;
}

std::u32string DecodeUtf8(std::string_view s) {
  std::u32string out;
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    const auto b = static_cast<unsigned char>(s[i]);
    // The lead byte gives the length, 0 meaning it cannot start a character. E2 80 A6 has length 3
    // and starts with 2; folding in six bits twice gives 0x80, then 0x2026, the ellipsis.
    int len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
    char32_t cp = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
    bool ok = len > 0 && i + static_cast<size_t>(len) <= s.size();
    for (int k = 1; ok && k < len; ++k) {
      const auto c = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
      if ((c >> 6) != 0x2) ok = false;
      cp = (cp << 6) | (c & 0x3F);
    }
    if (!ok) {
      out.push_back(0xFFFD);
      // Skips one byte only, so a valid character right after a broken one is still read.
      ++i;
      continue;
    }
    out.push_back(cp);
    i += static_cast<size_t>(len);
  }
  return out;
}

}  // namespace engine
