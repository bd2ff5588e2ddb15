/*
 * Turns the text of a map file into a MapData, or into a single error with the place it was found.
 * A file is read, checked for size and handed to a parser used once, which takes settings, grid
 * and scenery in that order and then checks them against each other. Helpers store their error in
 * a shared member and return false, and the first failure ends the parse. The order matters: the
 * grid needs the cell size to place its points, and the final checks need the points and cell
 * codes the grid leaves behind.
 */
#include "game/maps/map_parser.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

#include "game/maps/scenery_list.h"

namespace game {

std::string MapError::ToString() const {
  std::ostringstream s;
  s << file;
  if (line > 0) s << ":" << line << ":" << column;
  s << ": " << message;
  return s.str();
}

namespace {

struct Line {
  int number;             // 1-based
  std::string_view text;  // without the line break
};

// The lines are views into `text`, which must outlive them. A final line break adds no empty line:
// "a\n" gives one line and "a\n\n" two. Empty text gives none.
std::vector<Line> SplitLines(std::string_view text) {
  std::vector<Line> lines;
  int number = 1;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);  // files saved on Windows
    lines.push_back({number++, line});
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Offset of the first non-blank character, or the length when there is none.
std::size_t FirstNonBlank(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size() && IsBlank(s[i])) ++i;
  return i;
}

std::string_view TrimRight(std::string_view s) {
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

std::string Printable(char c) {
  // Without the unsigned step a byte such as 0xC3 could be negative as a char and print as
  // 0xFFFFFFC3.
  const auto u = static_cast<unsigned char>(c);
  if (u >= 0x21 && u < 0x7f) return std::string("'") + c + "'";
  if (c == ' ') return "a space";
  if (c == '\t') return "a tab";
  char buf[16];
  std::snprintf(buf, sizeof buf, "byte 0x%02X", u);
  return buf;
}

// What a grid character stands for.
struct CellCode {
  char code;
  MapCell cell;
  std::vector<engine::Vec3> MapData::*points;  // the list the cell adds its centre to, or null
};

// Point characters are plain floor as well, so agents can walk over them. The member pointer lets
// Grid fill the right list without a case for each character.
constexpr CellCode kCellCodes[] = {
    {'.', MapCell::Floor, nullptr},
    {'=', MapCell::Bridge, nullptr},
    {'#', MapCell::Wall, nullptr},
    {'X', MapCell::FieldWall, nullptr},
    {'~', MapCell::Void, nullptr},
    {'P', MapCell::Floor, &MapData::playerPoints},
    {'C', MapCell::Floor, &MapData::chaserPoints},
    {'R', MapCell::Floor, &MapData::runnerPoints},
    {'o', MapCell::Floor, &MapData::routePoints},
    {'F', MapCell::Floor, &MapData::flagCollectionPoints},
    {'S', MapCell::Floor, &MapData::flagSubmissionPoints},
    {'A', MapCell::Floor, &MapData::areaPoints},
    {'O', MapCell::Floor, &MapData::obstructionSlots},
    {'E', MapCell::Floor, &MapData::enemyAreaSlots},
};

// Returns an entry of the static table, so the pointer stays valid for good, or null for an
// unknown character.
const CellCode* FindCode(char c) {
  for (const CellCode& code : kCellCodes)
    if (code.code == c) return &code;
  return nullptr;
}

// Good for one Run: it moves the map out at the end. The text is held as a view, so the caller's
// buffer must stay alive until Run returns.
class Parser {
 public:
  Parser(std::string_view text, std::string file) : text_(text) { map_.file = std::move(file); }

  MapParseResult Run() {
    // A byte-order mark from some editors is not part of the first line.
    if (text_.starts_with("\xEF\xBB\xBF")) text_.remove_prefix(3);
    const std::vector<Line> lines = SplitLines(text_);
    std::size_t i = 0;
    for (; i < lines.size(); ++i) {
      const Line& line = lines[i];
      const std::size_t start = FirstNonBlank(line.text);
      const std::string_view body = TrimRight(line.text.substr(start));
      // Here '#' starts a comment, but in the grid it is a wall, so this skipping has to end at
      // the "grid:" line.
      if (body.empty() || body.front() == '#') continue;
      if (body == "grid:") {
        gridLine_ = line.number;
        break;
      }
      if (!Setting(line, start, body)) return Fail();
    }
    if (gridLine_ == 0) {
      const int last = lines.empty() ? 1 : lines.back().number;
      return Fail(last, 1, "no \"grid:\" line: the settings must be followed by the grid");
    }
    // The name is the one setting a file must give; for the others the defaults in MapData stand.
    if (!settingLines_.contains("name")) return Fail(gridLine_, 1, "missing setting \"name\"");
    // The grid runs to the "scenery:" line, or to the end.
    std::size_t gridEnd = i + 1;
    while (gridEnd < lines.size() && TrimRight(lines[gridEnd].text) != "scenery:") ++gridEnd;
    if (!Grid(lines, i + 1, gridEnd)) return Fail();
    // Without a "scenery:" line gridEnd equals the number of lines, so the start lies past the end
    // and the list stays empty.
    if (!Scenery(lines, gridEnd + 1)) return Fail();
    if (!Check()) return Fail();
    MapParseResult result;
    result.map = std::move(map_);
    return result;
  }

 private:
  struct Where {
    int line, column;
  };

  // Returns false so that a helper can record the error and fail in one return statement.
  bool Error(int line, int column, std::string message) {
    error_ = {map_.file, line, column, std::move(message)};
    return false;
  }
  MapParseResult Fail() { return {std::nullopt, error_}; }
  MapParseResult Fail(int line, int column, std::string message) {
    Error(line, column, std::move(message));
    return Fail();
  }

  // One "key: value" line of the header.
  bool Setting(const Line& line, std::size_t start, std::string_view body) {
    // The first colon splits the line, so a value may hold more of them: "name: A: B" gives the
    // value "A: B".
    const std::size_t colon = body.find(':');
    if (colon == std::string_view::npos)
      return Error(line.number, static_cast<int>(start) + 1,
                   "expected \"setting: value\" (or \"grid:\" to start the grid)");
    const std::string_view key = TrimRight(body.substr(0, colon));
    std::string_view rest = body.substr(colon + 1);
    // For "  cell:  2" start is 2 and colon 4, so valueOffset is 4 + 1 + 2 = 7 and the value's
    // column 2 + 7 + 1 = 10. With nothing after the colon the offset equals the body's length and
    // the value is empty.
    const std::size_t valueOffset = colon + 1 + FirstNonBlank(rest);
    const std::string_view value = body.substr(valueOffset);
    const int keyColumn = static_cast<int>(start) + 1;
    const int valueColumn = static_cast<int>(start + valueOffset) + 1;

    const std::string keyText(key);
    if (auto seen = settingLines_.find(keyText); seen != settingLines_.end())
      return Error(line.number, keyColumn,
                   "setting \"" + keyText + "\" given twice (first on line " +
                       std::to_string(seen->second.line) + ")");
    // Remembered so that a repeat can name the first line, and so that Check can point at the
    // value when it clashes with the grid.
    settingLines_[keyText] = {line.number, valueColumn};

    const Where at{line.number, valueColumn};
    if (key == "name") return Name(value, at);
    if (key == "cell") return Float(value, at, 0.5f, 8.0f, map_.cellSize, key);
    if (key == "wall_height") return Float(value, at, 0.25f, 20.0f, map_.wallHeight, key);
    if (key == "flag_submissions") return Int(value, at, 0, 1000, map_.flagSubmissions, key);
    if (key == "gifts") return Int(value, at, 0, 1000, map_.howManyGifts, key);
    if (key == "gifts_interval") return Float(value, at, 1.0f, 3600.0f, map_.giftsInterval, key);
    if (key == "obstructions") return YesNo(value, at, map_.usingObstructions, key);
    if (key == "enemy_areas") return YesNo(value, at, map_.usingEnemyAreas, key);
    if (key == "gift_objects") return Gifts(value, at);
    settingLines_.erase(keyText);
    return Error(line.number, keyColumn, "unknown setting \"" + keyText + "\"");
  }

  bool Name(std::string_view value, Where at) {
    if (value.empty()) return Error(at.line, at.column, "\"name\" needs a value");
    // Points at the 41st character, the first one over the limit.
    if (value.size() > 40) return Error(at.line, at.column + 40, "\"name\" is longer than 40 characters");
    for (std::size_t k = 0; k < value.size(); ++k) {
      const auto u = static_cast<unsigned char>(value[k]);
      if (u < 0x20 || u >= 0x7f)
        return Error(at.line, at.column + static_cast<int>(k),
                     "\"name\" may hold only printable ASCII, found " + Printable(value[k]));
    }
    map_.name = std::string(value);
    return true;
  }

  bool Float(std::string_view value, Where at, float lo, float hi, float& out, std::string_view key) {
    float v = 0;
    const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), v);
    // from_chars stops at the first character that does not fit, so "2.0m" is caught by comparing
    // `end`. It also accepts "inf" and "nan", and a nan would slip through the range test below
    // because both comparisons are false.
    if (value.empty() || ec != std::errc() || end != value.data() + value.size() || !std::isfinite(v))
      return Error(at.line, at.column,
                   "\"" + std::string(key) + "\" needs a number, found \"" + std::string(value) + "\"");
    if (v < lo || v > hi) {
      std::ostringstream s;
      s << "\"" << key << "\" must lie between " << lo << " and " << hi << ", found " << v;
      return Error(at.line, at.column, s.str());
    }
    out = v;
    return true;
  }

  bool Int(std::string_view value, Where at, int lo, int hi, int& out, std::string_view key) {
    int v = 0;
    const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), v);
    // "2.5" stops at the point and is refused. A number too large for an int sets `ec`, so it gets
    // the same message.
    if (value.empty() || ec != std::errc() || end != value.data() + value.size())
      return Error(at.line, at.column,
                   "\"" + std::string(key) + "\" needs a whole number, found \"" + std::string(value) + "\"");
    if (v < lo || v > hi)
      return Error(at.line, at.column,
                   "\"" + std::string(key) + "\" must lie between " + std::to_string(lo) + " and " +
                       std::to_string(hi) + ", found " + std::to_string(v));
    out = v;
    return true;
  }

  bool YesNo(std::string_view value, Where at, bool& out, std::string_view key) {
    if (value == "yes" || value == "no") {
      out = value == "yes";
      return true;
    }
    return Error(at.line, at.column,
                 "\"" + std::string(key) + "\" must be yes or no, found \"" + std::string(value) + "\"");
  }

  bool Gifts(std::string_view value, Where at) {
    // The listed gifts replace the defaults instead of adding to them. Repeats are kept, so "Coins
    // Coins" counts as two in Check.
    map_.giftObjects.clear();
    std::size_t k = 0;
    while (k < value.size()) {
      while (k < value.size() && IsBlank(value[k])) ++k;
      if (k == value.size()) break;
      std::size_t end = k;
      while (end < value.size() && !IsBlank(value[end])) ++end;
      const std::string_view word = value.substr(k, end - k);
      // The error column is that of the word itself, not of the start of the value.
      const int column = at.column + static_cast<int>(k);
      if (word == "Coins") {
        map_.giftObjects.push_back(GiftKind::Coins);
      } else if (word == "Booster") {
        map_.giftObjects.push_back(GiftKind::Booster);
      } else if (word == "Refresher") {
        map_.giftObjects.push_back(GiftKind::Refresher);
      } else {
        return Error(at.line, column,
                     "unknown gift \"" + std::string(word) + "\" (expected Coins, Booster or Refresher)");
      }
      if (map_.giftObjects.size() > 64) return Error(at.line, column, "more than 64 gift objects");
      k = end;
    }
    if (map_.giftObjects.empty())
      return Error(at.line, at.column, "\"gift_objects\" needs at least one gift");
    return true;
  }

  // The scenery list from line `first` on: blank and '#' lines are skipped.
  bool Scenery(const std::vector<Line>& lines, std::size_t first) {
    for (std::size_t k = first; k < lines.size(); ++k) {
      const std::size_t start = FirstNonBlank(lines[k].text);
      const std::string_view body = TrimRight(lines[k].text.substr(start));
      if (body.empty() || body.front() == '#') continue;
      // Tested before another piece is parsed, so a list of exactly kMaxSceneryItems still passes.
      if (map_.scenery.size() == kMaxSceneryItems)
        return Error(lines[k].number, 1, "more than " + std::to_string(kMaxSceneryItems) + " scenery pieces");
      SceneryItem item;
      std::string why;
      int column = 1;
      if (!ParseSceneryLine(lines[k].text, map_, item, why, column))
        return Error(lines[k].number, column, why);
      map_.scenery.push_back(item);
    }
    return true;
  }

  bool Grid(const std::vector<Line>& lines, std::size_t first, std::size_t end) {
    std::size_t last = end;  // one past the last grid row: trailing blank lines are not rows
    while (last > first && TrimRight(lines[last - 1].text).empty()) --last;
    while (first < last && TrimRight(lines[first].text).empty()) ++first;
    if (last == first) return Error(gridLine_, 1, "the grid is empty");
    // The first row sets the width for all. Rows are not trimmed: a blank at the end of this one
    // counts as a cell and is refused below as an unknown character.
    const int width = static_cast<int>(lines[first].text.size());
    if (width > kMaxGridCells)
      return Error(lines[first].number, kMaxGridCells + 1,
                   "the grid is wider than " + std::to_string(kMaxGridCells) + " cells");
    const int height = static_cast<int>(last - first);
    if (height > kMaxGridCells)
      return Error(lines[first + kMaxGridCells].number, 1,
                   "the grid is taller than " + std::to_string(kMaxGridCells) + " rows");

    map_.columns = width;
    map_.rows = height;
    map_.cells.assign(static_cast<std::size_t>(width) * height, MapCell::Void);
    // MapCell does not tell a spawn point from plain floor, so the table entry is kept for each
    // cell; the point lists and Connected need it.
    codes_.assign(map_.cells.size(), nullptr);
    for (int row = 0; row < height; ++row) {
      const Line& line = lines[first + row];
      const int length = static_cast<int>(line.text.size());
      if (length == 0) return Error(line.number, 1, "blank line inside the grid");
      // Report bad characters before a ragged width: the bad character is usually the real fault.
      for (int column = 0; column < std::min(length, width); ++column) {
        const char c = line.text[column];
        const CellCode* code = FindCode(c);
        if (!code) {
          std::string hint = c == ' ' ? " (use '~' for void)" : "";
          return Error(line.number, column + 1, "unknown map character " + Printable(c) + hint);
        }
        codes_[static_cast<std::size_t>(row) * width + column] = code;
        map_.cells[static_cast<std::size_t>(row) * width + column] = code->cell;
      }
      // The column is that of the first missing or surplus cell: with a width of 10, a row of 8 is
      // reported at column 9 and a row of 12 at column 11.
      if (length != width)
        return Error(line.number, std::min(length, width) + 1,
                     "grid row is " + std::to_string(length) + " cells wide, the first row is " +
                         std::to_string(width));
      rowLines_.push_back(line.number);
    }
    if (width < kMinGridCells || height < kMinGridCells)
      return Error(lines[first].number, 1,
                   "the grid must be at least " + std::to_string(kMinGridCells) + " by " +
                       std::to_string(kMinGridCells) + " cells, found " + std::to_string(width) + " by " +
                       std::to_string(height));
    // Runs after the whole grid has passed, as CellCentre needs the final columns and rows. Going
    // row by row gives the lists their reading order. In a 10 by 10 grid of 2-unit cells the top
    // left cell lands at x = -9, z = 9.
    for (int row = 0; row < height; ++row)
      for (int column = 0; column < width; ++column)
        if (const CellCode* code = codes_[static_cast<std::size_t>(row) * width + column]; code->points)
          (map_.*(code->points)).push_back(map_.CellCentre(column, row));
    return true;
  }

  // Where a setting was given, or the "grid:" line for a default.
  Where SettingAt(const std::string& key) const {
    auto it = settingLines_.find(key);
    return it == settingLines_.end() ? Where{gridLine_, 1} : it->second;
  }

  bool Check() {
    if (map_.playerPoints.empty()) return Error(gridLine_, 1, "the grid has no player spawn point 'P'");
    // Defaults are held to this as well: a file without a "flag_submissions" line still needs
    // three 'S' cells.
    if (static_cast<int>(map_.flagSubmissionPoints.size()) < map_.flagSubmissions) {
      const Where at = SettingAt("flag_submissions");
      return Error(at.line, at.column,
                   "\"flag_submissions\" is " + std::to_string(map_.flagSubmissions) + " but the grid has " +
                       std::to_string(map_.flagSubmissionPoints.size()) + " 'S' cells");
    }
    if (static_cast<int>(map_.routePoints.size()) < map_.howManyGifts) {
      const Where at = SettingAt("gifts");
      return Error(at.line, at.column,
                   "\"gifts\" is " + std::to_string(map_.howManyGifts) + " but the grid has only " +
                       std::to_string(map_.routePoints.size()) + " route points 'o' to place them on");
    }
    // "gifts: 4" without a "gift_objects" line fails here, as the default list has three entries,
    // and the error then points at the "grid:" line.
    if (static_cast<int>(map_.giftObjects.size()) < map_.howManyGifts) {
      const Where at = SettingAt("gift_objects");
      return Error(at.line, at.column,
                   "\"gifts\" is " + std::to_string(map_.howManyGifts) + " but only " +
                       std::to_string(map_.giftObjects.size()) + " gift objects are listed");
    }
    if (map_.usingObstructions && map_.obstructionSlots.empty()) {
      const Where at = SettingAt("obstructions");
      return Error(at.line, at.column, "\"obstructions\" is yes but the grid has no obstruction slot 'O'");
    }
    if (map_.usingEnemyAreas && map_.enemyAreaSlots.empty()) {
      const Where at = SettingAt("enemy_areas");
      return Error(at.line, at.column, "\"enemy_areas\" is yes but the grid has no enemy-area slot 'E'");
    }
    // Comes last because it relies on the player point checked above; without one the search would
    // start nowhere and report the first floor cell.
    return Connected();
  }

  // Every walkable cell must be reachable from the first player spawn point, or agents could be
  // spawned where nobody can ever reach them.
  bool Connected() {
    const int w = map_.columns, h = map_.rows;
    std::vector<char> seen(map_.cells.size(), 0);
    std::vector<int> stack;
    // The loop stops at the first 'P' in reading order. Further spawn points are treated like
    // other floor and must be reachable too.
    for (int k = 0; k < w * h && stack.empty(); ++k)
      if (codes_[k]->points == &MapData::playerPoints) {
        stack.push_back(k);
        seen[k] = 1;
      }
    while (!stack.empty()) {
      const int k = stack.back();
      stack.pop_back();
      const int column = k % w, row = k / w;
      // Diagonal steps do not count, so two floors that touch at a corner are separate.
      const int next[4][2] = {{column - 1, row}, {column + 1, row}, {column, row - 1}, {column, row + 1}};
      for (const auto& n : next) {
        // Must come before Walkable, which reads the cell without a range check.
        if (n[0] < 0 || n[0] >= w || n[1] < 0 || n[1] >= h) continue;
        const int nk = n[1] * w + n[0];
        if (!seen[nk] && map_.Walkable(n[0], n[1])) {
          // Marked when pushed, not when popped, so a cell enters the stack at most once.
          seen[nk] = 1;
          stack.push_back(nk);
        }
      }
    }
    // Reports the first unreached cell in reading order. With a width of 10, k = 23 is row 2,
    // column 4 in the message, and rowLines_ turns the row into its line in the file.
    for (int k = 0; k < w * h; ++k)
      if (!seen[k] && map_.Walkable(k % w, k / w))
        return Error(rowLines_[k / w], k % w + 1,
                     "this floor cell cannot be reached from the first player spawn point");
    return true;
  }

  std::string_view text_;
  MapData map_;
  MapError error_;
  // 0 until the "grid:" line is found; afterwards also the place given for errors that have no
  // better one.
  int gridLine_ = 0;
  std::map<std::string, Where, std::less<>> settingLines_;
  // Indexed like map_.cells; once Grid has succeeded no entry is null, which the later passes rely
  // on.
  std::vector<const CellCode*> codes_;
  std::vector<int> rowLines_;
};

}  // namespace

MapParseResult ParseMap(std::string_view text, std::string fileName) {
  // Checked here and not just while reading, so text that does not come from a file meets the same
  // limit.
  if (text.size() > kMaxMapFileBytes)
    return {std::nullopt,
            {std::move(fileName), 0, 0,
             "file is larger than " + std::to_string(kMaxMapFileBytes / 1024) + " KiB"}};
  return Parser(text, std::move(fileName)).Run();
}

MapParseResult LoadMapFile(const std::string& path) {
  // Binary mode leaves the bytes as they are, so line ends are handled in SplitLines alone.
  std::ifstream in(path, std::ios::binary);
  if (!in) return {std::nullopt, {path, 0, 0, "cannot open the map file"}};
  std::string text;
  // Read at most one byte past the limit, so a huge file is refused without being read whole.
  text.resize(kMaxMapFileBytes + 1);
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  // A file shorter than the buffer sets the end and fail flags, which is the normal case, so bad()
  // is the one to test; `!in` would refuse ordinary maps.
  if (in.bad()) return {std::nullopt, {path, 0, 0, "cannot read the map file"}};
  // A file over the limit keeps its one extra byte here, which is what makes ParseMap refuse it.
  text.resize(static_cast<std::size_t>(in.gcount()));
  return ParseMap(text, path);
}

}  // namespace game
