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
std::atomic<std::uint64_t> g_nextFontId{1};

struct Range {
  char32_t first, last;
};
// Printable ASCII, Latin-1, and the few symbols the menus use (arrows, ellipsis, star, tick).
constexpr Range kRanges[] = {{0x20, 0x7E},     {0xA0, 0xFF},     {0x2026, 0x2026},
                             {0x2190, 0x2193}, {0x2605, 0x2606}, {0x2713, 0x2713}};

std::mutex g_defaultMutex;
std::string g_defaultPath = Font::kDefaultPath;
std::unique_ptr<Font> g_default;
std::string g_defaultError;
bool g_defaultTried = false;
}  // namespace

std::unique_ptr<Font> Font::Load(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot open font file " + path + " (install fonts-dejavu-core)";
    return nullptr;
  }
  std::vector<unsigned char> ttf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  stbtt_fontinfo info;
  if (ttf.size() < 12 || stbtt_GetNumberOfFonts(ttf.data()) < 1 ||
      !stbtt_InitFont(&info, ttf.data(), stbtt_GetFontOffsetForIndex(ttf.data(), 0))) {
    error = "font file " + path + " is not a TrueType font";
    return nullptr;
  }

  std::unique_ptr<Font> font(new Font());
  font->id_ = g_nextFontId.fetch_add(1);
  font->atlasWidth_ = font->atlasHeight_ = kAtlasSize;
  font->atlas_.assign(static_cast<size_t>(kAtlasSize) * kAtlasSize, 0);

  std::vector<stbtt_pack_range> ranges;
  std::vector<std::vector<stbtt_packedchar>> packed;
  packed.reserve(std::size(kRanges));
  for (const Range& r : kRanges) {
    packed.emplace_back(r.last - r.first + 1);
    stbtt_pack_range pr{};
    pr.font_size = kPixelHeight;
    pr.first_unicode_codepoint_in_range = static_cast<int>(r.first);
    pr.num_chars = static_cast<int>(r.last - r.first + 1);
    pr.chardata_for_range = packed.back().data();
    ranges.push_back(pr);
  }
  stbtt_pack_context pc;
  if (!stbtt_PackBegin(&pc, font->atlas_.data(), kAtlasSize, kAtlasSize, 0, 2, nullptr)) {
    error = "cannot bake the glyph atlas for " + path;
    return nullptr;
  }
  stbtt_PackSetOversampling(&pc, 1, 1);
  // A glyph the font lacks is packed as the font's empty "missing" glyph; that is not a failure.
  stbtt_PackFontRanges(&pc, ttf.data(), 0, ranges.data(), static_cast<int>(ranges.size()));
  stbtt_PackEnd(&pc);

  const float inv = 1.0f / kPixelHeight;
  for (size_t k = 0; k < std::size(kRanges); ++k) {
    for (size_t c = 0; c < packed[k].size(); ++c) {
      const char32_t cp = kRanges[k].first + static_cast<char32_t>(c);
      if (cp != ' ' && stbtt_FindGlyphIndex(&info, static_cast<int>(cp)) == 0) continue;
      const stbtt_packedchar& p = packed[k][c];
      Glyph g;
      const float texel = 1.0f / static_cast<float>(kAtlasSize);
      g.uvMin = {static_cast<float>(p.x0) * texel, static_cast<float>(p.y0) * texel};
      g.uvMax = {static_cast<float>(p.x1) * texel, static_cast<float>(p.y1) * texel};
      g.min = {p.xoff * inv, -p.yoff2 * inv};
      g.max = {p.xoff2 * inv, -p.yoff * inv};
      g.advance = p.xadvance * inv;
      font->glyphs_[cp] = g;
    }
  }
  auto q = font->glyphs_.find(U'?');
  if (q == font->glyphs_.end()) {
    error = "font file " + path + " has no '?' glyph";
    return nullptr;
  }
  font->fallback_ = q->second;

  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
  const float scale = stbtt_ScaleForPixelHeight(&info, kPixelHeight) * inv;
  font->ascent_ = static_cast<float>(ascent) * scale;
  font->descent_ = static_cast<float>(-descent) * scale;
  font->lineHeight_ = static_cast<float>(ascent - descent + gap) * scale;
  return font;
}

const Font* Font::Default(std::string* error) {
  std::lock_guard lock(g_defaultMutex);
  if (!g_defaultTried) {
    g_defaultTried = true;
    g_default = Load(g_defaultPath, g_defaultError);
  }
  if (!g_default && error) *error = g_defaultError;
  return g_default.get();
}

void Font::SetDefaultPath(std::string path) {
  std::lock_guard lock(g_defaultMutex);
  if (g_default) return;
  g_defaultPath = std::move(path);
  g_defaultTried = false;
}

const Font::Glyph& Font::Find(char32_t cp) const {
  auto it = glyphs_.find(cp);
  return it == glyphs_.end() ? fallback_ : it->second;
}

std::u32string DecodeUtf8(std::string_view s) {
  std::u32string out;
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    const auto b = static_cast<unsigned char>(s[i]);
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
      ++i;
      continue;
    }
    out.push_back(cp);
    i += static_cast<size_t>(len);
  }
  return out;
}

}  // namespace engine
