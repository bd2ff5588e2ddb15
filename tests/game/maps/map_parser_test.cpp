/*
 * Feeds map texts to the parser and checks both what it reads and how it refuses. One small valid
 * map is first read field by field; most of the faulty texts are then copies of it with a piece
 * swapped by Replace, so the expected error positions depend on its exact lines. Each refusal must
 * give the file, line, column and part of the message. The remaining tests cover line endings, the
 * scenery list, errors that belong to the file as a whole, and odd bytes in the grid. A result is
 * tested as a bool before its map or error is used.
 */
#include "game/maps/map_parser.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

// A small valid map; cases below break one thing in it.
constexpr const char* kGood =
    "# a test map\n"
    "name: Test Yard\n"
    "cell: 2\n"
    "gifts: 1\n"
    "flag_submissions: 1\n"
    "gift_objects: Coins Booster\n"
    "grid:\n"
    "######\n"
    "#P.C~#\n"
    "#oRS=#\n"
    "#FA.O#\n"
    "######\n";

TEST(MapParser, ReadsSettingsGridAndPointsInReadingOrder) {
  const game::MapParseResult r = game::ParseMap(kGood, "good.txt");
  // Stops the test on a refusal, because the map is dereferenced on the next line.
  ASSERT_TRUE(r) << r.error.ToString();
  const game::MapData& m = *r.map;
  EXPECT_EQ(m.name, "Test Yard");
  EXPECT_EQ(m.columns, 6);
  EXPECT_EQ(m.rows, 5);
  EXPECT_EQ(m.howManyGifts, 1);
  EXPECT_EQ(m.flagSubmissions, 1);
  EXPECT_FLOAT_EQ(m.wallHeight, 2.0f);  // default
  ASSERT_EQ(m.giftObjects.size(), 2u);
  EXPECT_EQ(m.giftObjects[1], game::GiftKind::Booster);
  // At takes column, then row, both counted from 0 at the top left, whereas error positions count
  // from 1.
  EXPECT_EQ(m.At(4, 1), game::MapCell::Void);
  EXPECT_EQ(m.At(4, 2), game::MapCell::Bridge);
  EXPECT_EQ(m.At(0, 0), game::MapCell::Wall);
  EXPECT_EQ(m.At(1, 1), game::MapCell::Floor);  // a point stands on floor
  // Centred on the origin, top line north: cell (1, 1) of a 6 x 5 grid of 2-unit cells.
  ASSERT_EQ(m.playerPoints.size(), 1u);
  // The centre of column 1 is (1 + 0.5 - 6 / 2) * 2 = -3. Rows run towards smaller z, so row 1
  // lies at (5 / 2 - 1.5) * 2 = 2.
  EXPECT_FLOAT_EQ(m.playerPoints[0].x, -3.0f);
  EXPECT_FLOAT_EQ(m.playerPoints[0].y, 0.0f);
  EXPECT_FLOAT_EQ(m.playerPoints[0].z, 2.0f);
  EXPECT_EQ(m.chaserPoints.size(), 1u);
  EXPECT_EQ(m.runnerPoints.size(), 1u);
  EXPECT_EQ(m.routePoints.size(), 1u);
  EXPECT_EQ(m.flagCollectionPoints.size(), 1u);
  EXPECT_EQ(m.flagSubmissionPoints.size(), 1u);
  EXPECT_EQ(m.areaPoints.size(), 1u);
  EXPECT_EQ(m.obstructionSlots.size(), 1u);
}

TEST(MapParser, AcceptsWindowsLineEndingsByteOrderMarkAndBlankEdges) {
  // The three bytes are the UTF-8 byte order mark. If they were not skipped, the first line would
  // no longer start with '#' and would not be taken as a comment.
  std::string text = std::string("\xEF\xBB\xBF") + kGood;
  std::string crlf;
  for (char c : text) {
    if (c == '\n') crlf += '\r';
    crlf += c;
  }
  // Blank lines around the grid are not rows.
  crlf.insert(crlf.find("grid:\r\n") + 7, "\r\n");
  // With the blank line put in after "grid:" there are now blanks on both sides of the grid, yet
  // the size must stay 6 by 5.
  crlf += "\r\n\r\n";
  const game::MapParseResult r = game::ParseMap(crlf, "crlf.txt");
  ASSERT_TRUE(r) << r.error.ToString();
  EXPECT_EQ(r.map->rows, 5);
  EXPECT_EQ(r.map->columns, 6);
}

// One faulty text and the error it must give. Line and column count from 1, and the message is
// matched as a substring, so its wording may change around that part.
struct BadCase {
  const char* what;
  std::string text;
  int line, column;
  const char* message;  // part of the message
};

// Swaps the first match and returns a changed copy. If the piece is missing, the expectation names
// it and std::string::replace then throws std::out_of_range, so a case cannot quietly test the
// unchanged map.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  return text.replace(at, from.size(), to);
}

TEST(MapParser, MalformedFilesNameLineAndColumn) {
  const std::string good = kGood;
  const BadCase cases[] = {
      {"empty file", "", 1, 1, "no \"grid:\" line"},
      {"no grid line", "name: X\ncell: 2\n", 2, 1, "no \"grid:\" line"},
      {"no name", Replace(good, "name: Test Yard\n", ""), 6, 1, "missing setting \"name\""},
      {"line without colon", Replace(good, "cell: 2", "  cell 2"), 3, 3, "expected \"setting: value\""},
      {"unknown setting", Replace(good, "cell: 2", "cells: 2"), 3, 1, "unknown setting \"cells\""},
      {"duplicate setting", Replace(good, "cell: 2", "cell: 2\ncell: 3"), 4, 1,
       "given twice (first on line 3)"},
      {"cell not a number", Replace(good, "cell: 2", "cell: two"), 3, 7, "needs a number"},
      {"cell trailing junk", Replace(good, "cell: 2", "cell: 2x"), 3, 7, "needs a number"},
      {"cell out of range", Replace(good, "cell: 2", "cell: 100"), 3, 7, "between 0.5 and 8"},
      {"cell not finite", Replace(good, "cell: 2", "cell: nan"), 3, 7, "needs a number"},
      {"gifts negative", Replace(good, "gifts: 1", "gifts: -1"), 4, 8, "between 0 and 1000"},
      {"gifts overflow", Replace(good, "gifts: 1", "gifts: 99999999999999999999"), 4, 8, "whole number"},
      {"yes/no", Replace(good, "gifts: 1", "gifts: 1\nobstructions: maybe"), 5, 15, "yes or no"},
      {"unknown gift", Replace(good, "Coins Booster", "Coins Cake"), 6, 21, "unknown gift \"Cake\""},
      {"empty name", Replace(good, "name: Test Yard", "name:"), 2, 6, "\"name\" needs a value"},
      {"control byte in name", Replace(good, "Test Yard", "Test\x01Yard"), 2, 11, "printable ASCII"},
      {"empty grid", good.substr(0, good.find("grid:\n") + 6), 7, 1, "the grid is empty"},
      {"unknown character", Replace(good, "#oRS=#", "#oRQ=#"), 10, 4, "unknown map character 'Q'"},
      {"space in grid", Replace(good, "#oRS=#", "#oR =#"), 10, 4, "use '~' for void"},
      {"tab in grid", Replace(good, "#oRS=#", "#o\tS=#"), 10, 3, "a tab"},
      {"short row", Replace(good, "#oRS=#", "#oRS="), 10, 6, "5 cells wide, the first row is 6"},
      {"long row", Replace(good, "#oRS=#", "#oRS=##"), 10, 7, "7 cells wide"},
      {"blank line inside", Replace(good, "#oRS=#\n", "#oRS=#\n\n"), 11, 1, "blank line inside the grid"},
      {"too small", "name: X\ngrid:\nP.\n..\n", 3, 1, "at least 4 by 4"},
      {"too wide", "name: X\ngrid:\n" + std::string(200, '.') + "\n", 3, 161, "wider than 160"},
      {"too tall",
       "name: X\ngrid:\n" +
           [] {
             std::string s;
             for (int i = 0; i < 170; ++i) s += "P...\n";
             return s;
           }(),
       163, 1, "taller than 160"},
      {"no player", Replace(good, "#P.C~#", "#..C~#"), 7, 1, "no player spawn point"},
      {"too few submissions", Replace(good, "flag_submissions: 1", "flag_submissions: 2"), 5, 19,
       "\"flag_submissions\" is 2 but the grid has 1 'S'"},
      {"too few route points", Replace(good, "gifts: 1", "gifts: 2"), 4, 8, "only 1 route points"},
      {"too few gift objects",
       Replace(Replace(Replace(good, "gift_objects: Coins Booster", "gift_objects: Coins"), "gifts: 1",
                       "gifts: 2"),
               "#oRS=#", "#ooS=#"),
       6, 15, "only 1 gift objects"},
      {"obstructions without slots",
       Replace(Replace(good, "#FA.O#", "#FA..#"), "gifts: 1", "gifts: 1\nobstructions: yes"), 5, 15,
       "no obstruction slot"},
      // The scenery list after the grid (line 14 is its first piece).
      {"unknown scenery", good + "scenery:\nstatue -1 0\n", 14, 1, "unknown scenery \"statue\""},
      {"scenery on floor", good + "scenery:\ntree 2 1\n", 14, 6, "walkable cell"},
      {"scenery too far out", good + "scenery:\ntree 70 0\n", 14, 6, "outside the grid"},
      {"scenery size", good + "scenery:\nrock -2 0 9\n", 14, 11, "size must be a number"},
      {"scenery words", good + "scenery:\nrock -2\n", 14, 1, "KIND COLUMN ROW"},
      {"walled-in cell", Replace(good, "#oRS=#\n#FA.O#", "#oRS##\n#FA#O#"), 11, 5, "cannot be reached"},
      {"island across void",
       Replace(Replace(Replace(good, "#P.C~#", "#P~C~#"), "#oRS=#", "#o~S=#"), "#FA.O#", "#F~.O#"), 9, 4,
       "cannot be reached"},
  };
  for (const BadCase& c : cases) {
    SCOPED_TRACE(c.what);
    const game::MapParseResult r = game::ParseMap(c.text, "bad.txt");
    // Ends the whole test, not just this case, if a faulty text is accepted, since the error
    // fields would mean nothing then.
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error.file, "bad.txt");
    EXPECT_EQ(r.error.line, c.line) << r.error.ToString();
    EXPECT_EQ(r.error.column, c.column) << r.error.ToString();
    EXPECT_NE(r.error.message.find(c.message), std::string::npos) << r.error.ToString();
    // Searching backwards from position 0 can match only at the very start, so this checks that
    // the printed error begins with file and line, as in "bad.txt:10:".
    EXPECT_EQ(r.error.ToString().rfind("bad.txt:" + std::to_string(c.line) + ":", 0), 0u);
  }
}

TEST(MapParser, ReadsTheSceneryListAfterTheGrid) {
  // The list mixes in a comment and a blank line, which must be skipped, leaving four pieces in
  // the order written. Columns and rows count from 0 at the grid's corner and may be negative or
  // past its edge: the pine's column 7 lies outside a grid 6 wide.
  const std::string text = std::string(kGood) +
                           "\nscenery:\n# outside the field, on walls and on water, never on floor\n"
                           "tree -1 -3\npine 7 2 1.5\n\nrock 4 1 0.5\nfence 0 0\n";
  const game::MapParseResult r = game::ParseMap(text, "scenery.txt");
  ASSERT_TRUE(r) << r.error.ToString();
  EXPECT_EQ(r.map->rows, 5);  // the list is not read as grid rows
  ASSERT_EQ(r.map->scenery.size(), 4u);
  EXPECT_EQ(r.map->scenery[0].kind, game::SceneryKind::Tree);
  EXPECT_EQ(r.map->scenery[0].column, -1);
  EXPECT_EQ(r.map->scenery[0].row, -3);
  // The tree gives no size, so it gets the default of 1.
  EXPECT_FLOAT_EQ(r.map->scenery[0].size, 1.0f);
  EXPECT_EQ(r.map->scenery[1].kind, game::SceneryKind::Pine);
  EXPECT_FLOAT_EQ(r.map->scenery[1].size, 1.5f);
  EXPECT_EQ(r.map->scenery[2].kind, game::SceneryKind::Rock);   // on the void cell
  EXPECT_EQ(r.map->scenery[3].kind, game::SceneryKind::Fence);  // on a wall
  EXPECT_TRUE(game::ParseMap(kGood, "plain.txt").map->scenery.empty());
}

TEST(MapParser, FileErrorsHaveNoPosition) {
  const game::MapParseResult missing = game::LoadMapFile("/nonexistent/dir/map.txt");
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error.ToString(), "/nonexistent/dir/map.txt: cannot open the map file");

  // One long line of dots with no settings. The size has to be checked before the content, or the
  // error would be about the missing grid and carry a line number.
  const std::string big(game::kMaxMapFileBytes + 10, '.');
  const game::MapParseResult tooBig = game::ParseMap(big, "big.txt");
  ASSERT_FALSE(tooBig);
  // Lines count from 1, so 0 means that the error has no place in the text.
  EXPECT_EQ(tooBig.error.line, 0);
  EXPECT_NE(tooBig.error.message.find("larger than"), std::string::npos);
}

TEST(MapParser, EveryByteValueInTheGridIsHandled) {
  // No byte may crash the parser or be taken silently for a cell it is not.
  for (int b = 0; b < 256; ++b) {
    const char c = static_cast<char>(b);
    // These two are line-ending characters, so they would change the line structure rather than
    // stand as a cell.
    if (c == '\n' || c == '\r') continue;
    std::string text = Replace(kGood, "#oRS=#", std::string("#oR") + c + "=#");
    const game::MapParseResult r = game::ParseMap(text, "byte.txt");
    // Nothing is asked of a known character, because the map may still be refused for another
    // reason: with '.' here the grid has no 'S' left while one submission is required.
    const bool known = std::string_view(".=#X~PCRoFSAOE").find(c) != std::string_view::npos;
    if (!known) {
      SCOPED_TRACE(b);
      ASSERT_FALSE(r);
      EXPECT_EQ(r.error.line, 10);
      EXPECT_EQ(r.error.column, 4);
    }
  }
}

}  // namespace
