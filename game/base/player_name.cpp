#include "game/base/player_name.h"

#include "engine/platform/name_sanitizer.h"
#include "engine/platform/utf8_text.h"
#include "engine/render/font.h"

namespace game {

namespace {

void Append(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Keeps only the code points the font draws; a name made without the font (no font file) is kept.
std::string Drawable(std::string_view raw, bool& refused) {
  const engine::Font* font = engine::Font::Default();
  if (!font) return std::string(raw);
  std::string out;
  out.reserve(raw.size());
  for (const char32_t cp : engine::DecodeUtf8(raw)) {
    if (!font->Has(cp)) {
      refused = true;
      continue;
    }
    Append(out, cp);
  }
  return out;
}

}  // namespace

std::string CleanPlayerName(std::string_view raw, bool* refused) {
  bool dropped = false;
  // Cut first: a name of half a million characters is not decoded whole.
  const std::string cut = engine::SanitizeName(raw, kPlayerNameMaxCharacters * 4);
  std::string name = engine::SanitizeName(Drawable(cut, dropped), kPlayerNameMaxCharacters);
  if (refused) *refused = dropped;
  return name;
}

std::string NameCounter(std::string_view name) {
  return std::to_string(engine::utf8::CountCharacters(name)) + " / " +
         std::to_string(kPlayerNameMaxCharacters);
}

}  // namespace game
