/*
 * Reads one line of scenery text into an item by splitting it into words and checking them against
 * the known kinds, the grid and the size range. Each word carries its column so that a fault can
 * point at its place in the line. Checking stops at the first fault, so `out` may already be
 * partly overwritten when false is returned.
 */
#include "game/maps/scenery_list.h"

#include <charconv>
#include <cmath>
#include <vector>

namespace game {

namespace {

struct KindName {
  std::string_view name;
  SceneryKind kind;
};
constexpr KindName kKinds[] = {{"tree", SceneryKind::Tree},   {"pine", SceneryKind::Pine},
                               {"bush", SceneryKind::Bush},   {"rock", SceneryKind::Rock},
                               {"fence", SceneryKind::Fence}, {"bench", SceneryKind::Bench}};

struct Word {
  std::string_view text;
  int column;  // 1-based
};

// The views point into `line` and last only as long as its text does. Runs of spaces and tabs
// separate words: "tree", two spaces and "4" give columns 1 and 7.
std::vector<Word> Words(std::string_view line) {
  std::vector<Word> words;
  std::size_t k = 0;
  while (k < line.size()) {
    while (k < line.size() && (line[k] == ' ' || line[k] == '\t')) ++k;
    const std::size_t start = k;
    while (k < line.size() && line[k] != ' ' && line[k] != '\t') ++k;
    // Trailing blanks end the scan with nothing read; the test keeps them from adding an empty
    // word.
    if (k > start) words.push_back({line.substr(start, k - start), static_cast<int>(start) + 1});
  }
  return words;
}

// from_chars stops at the first character it cannot use, so `end` must reach the end of the text:
// "3.5" stops at the dot and fails. Overflow shows in `ec`. A leading minus is accepted, a plus is
// not.
bool WholeNumber(std::string_view text, int& out) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return !text.empty() && ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

bool ParseSceneryLine(std::string_view line, const MapData& map, SceneryItem& out, std::string& error,
                      int& column) {
  const std::vector<Word> words = Words(line);
  auto fail = [&](const Word& at, std::string why) {
    error = std::move(why);
    column = at.column;
    return false;
  };
  if (words.size() < 3 || words.size() > 4) {
    column = words.empty() ? 1 : words.front().column;
    error = "expected \"KIND COLUMN ROW [SIZE]\"";
    return false;
  }
  const KindName* kind = nullptr;
  for (const KindName& k : kKinds)
    if (k.name == words[0].text) kind = &k;
  if (!kind)
    return fail(words[0], "unknown scenery \"" + std::string(words[0].text) +
                              "\" (expected tree, pine, bush, rock, fence or bench)");
  out.kind = kind->kind;
  for (int i : {1, 2}) {
    int& v = i == 1 ? out.column : out.row;
    // With 40 columns the limit is 100, so columns -60 to 99 pass.
    const int limit = (i == 1 ? map.columns : map.rows) + kSceneryReach;
    if (!WholeNumber(words[i].text, v)) return fail(words[i], "needs a whole number of cells");
    if (v < -kSceneryReach || v >= limit)
      return fail(words[i], "more than " + std::to_string(kSceneryReach) + " cells outside the grid");
  }
  out.size = 1.0f;
  if (words.size() == 4) {
    const std::string_view t = words[3].text;
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), out.size);
    // from_chars also reads "nan" and "inf", and NaN would slip through both range comparisons,
    // hence the isfinite test.
    if (ec != std::errc() || end != t.data() + t.size() || !std::isfinite(out.size) || out.size < 0.25f ||
        out.size > 4.0f)
      return fail(words[3], "the size must be a number from 0.25 to 4");
  }
  // InGrid is asked first because a position outside the grid is allowed here.
  if (map.InGrid(out.column, out.row) && map.Walkable(out.column, out.row))
    return fail(words[1], "scenery on a walkable cell would stand in the players' way");
  return true;
}

}  // namespace game
