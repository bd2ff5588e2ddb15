// Editing one field's text: caret moves and deletions by whole characters, the length limit.
#include "engine/platform/text_buffer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/platform/utf8_text.h"

namespace engine {
namespace {

// Runs short edit scripts on a TextBuffer and checks the text, the caret and that the result is
// still valid UTF-8. A character here is what a reader sees as one, even when it spans several
// code points. Moves, deletions and the limit work in such characters, while the caret and the
// overall size cap are in bytes. These constants supply the sequences where the two differ.
const std::string kECombining = "e\xCC\x81";
const std::string kAcute = "\xCC\x81";
const std::string kRegionalF = "\xF0\x9F\x87\xAB", kRegionalR = "\xF0\x9F\x87\xB7";
const std::string kFamily =
    "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7\xE2\x80\x8D\xF0\x9F\x91\xA6";

TEST(TextBuffer, EditsByWholeCharacters) {
  struct Case {
    const char* name;
    // The limit in whole characters; 0 means no limit.
    std::size_t max;
    std::function<void(TextBuffer&)> edit;
    std::string text;
    std::size_t caret;  // bytes
  } cases[] = {
      {"insert at the end", 0, [](TextBuffer& b) { b.Insert("Ada"); }, "Ada", 3},
      {"insert at the caret", 0,
       [](TextBuffer& b) {
         b.Insert("Aa");
         b.MoveLeft();
         b.Insert("d");
       },
       "Ada", 2},
      {"backspace removes a whole family emoji", 0,
       [](TextBuffer& b) {
         b.Insert("a" + kFamily);
         EXPECT_TRUE(b.Backspace());
       },
       "a", 1},
      {"backspace removes a whole flag", 0,
       [](TextBuffer& b) {
         // Each letter is four bytes and they pair up from the start, so Backspace takes the last
         // two together and leaves one flag of 8 bytes.
         b.Insert(kRegionalF + kRegionalR + kRegionalF + kRegionalR);
         b.Backspace();
       },
       kRegionalF + kRegionalR, 8},
      {"backspace removes the letter with its accent", 0,
       [](TextBuffer& b) {
         b.Insert("Zo" + kECombining);
         b.Backspace();
       },
       "Zo", 2},
      {"backspace at the start does nothing", 0,
       [](TextBuffer& b) {
         b.Insert("ab");
         b.MoveHome();
         EXPECT_FALSE(b.Backspace());
       },
       "ab", 0},
      {"delete after the caret", 0,
       [](TextBuffer& b) {
         b.Insert(kFamily + "x");
         b.MoveHome();
         EXPECT_TRUE(b.Delete());
       },
       "x", 0},
      {"left and right step over a character", 0,
       [](TextBuffer& b) {
         // The first move passes b and the second the whole family, leaving the caret at byte 1;
         // inserting the bar takes it to 2.
         b.Insert("a" + kFamily + "b");
         b.MoveLeft();
         b.MoveLeft();
         b.Insert("|");
       },
       "a|" + kFamily + "b", 2},
      {"right at the end stays", 0,
       [](TextBuffer& b) {
         b.Insert("ab");
         b.MoveRight();
       },
       "ab", 2},
      {"controls and bad bytes never go in", 0,
       [](TextBuffer& b) {
         // The literal is split because an a straight after \xFF would be read as part of the hex
         // escape.
         b.Insert(
             "A\nd\xFF"
             "a\x07");
       },
       "Ada", 3},
      {"limit stops typing", 3,
       [](TextBuffer& b) {
         b.Insert("Ada");
         // False tells the caller that nothing went in.
         EXPECT_FALSE(b.Insert("m"));
       },
       "Ada", 3},
      {"a paste keeps the whole characters that fit", 3,
       [](TextBuffer& b) { b.Insert("Ad" + kFamily + "x"); }, "Ad" + kFamily, 2 + kFamily.size()},
      {"an accent joins its letter even at the limit", 3,
       [](TextBuffer& b) {
         // Three characters already fill the limit, but the accent merges with the e, so the count
         // stays 3 while the text grows to 5 bytes.
         b.Insert("Zoe");
         EXPECT_TRUE(b.Insert(kAcute));
       },
       "Zo" + kECombining, 5},
      {"a second flag letter completes the flag at the limit", 2,
       [](TextBuffer& b) {
         // The a and the lone letter count as two; the next letter joins the first, so the count
         // stays 2 and the size becomes 1 + 4 + 4 = 9 bytes.
         b.Insert("a" + kRegionalF);
         EXPECT_TRUE(b.Insert(kRegionalR));
       },
       "a" + kRegionalF + kRegionalR, 9},
      {"caret lands on a boundary when an insert joins the next character", 0,
       [](TextBuffer& b) {
         b.Insert(kRegionalF + kRegionalR);
         b.MoveHome();
         // Byte 4, just after the inserted letter, would be inside the new pair, so the caret
         // moves on to 8.
         b.Insert(kRegionalR);  // R F | R: the new letter pairs with F, the caret goes after the pair
       },
       kRegionalR + kRegionalF + kRegionalR, 8},
      {"set text is cleaned and cut", 4, [](TextBuffer& b) { b.SetText("Lo\tvelace"); }, "Love", 4},
      {"lowering the limit shortens the text", 0,
       [](TextBuffer& b) {
         // The caret stands at 8 here and has to come back to 3 with the shortened text.
         b.Insert("Lovelace");
         b.SetMaxCharacters(3);
       },
       "Lov", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TextBuffer buffer(c.max);
    c.edit(buffer);
    EXPECT_EQ(buffer.Text(), c.text);
    EXPECT_EQ(buffer.Caret(), c.caret);
    EXPECT_TRUE(utf8::IsValid(buffer.Text()));
  }
}

TEST(TextBuffer, AHugePasteIsBoundedInBytes) {
  TextBuffer buffer;  // no character limit
  buffer.Insert(std::string(100000, 'x'));
  // These letters are one byte each, so the cut can meet the cap exactly; longer characters may
  // have to stop short of it.
  EXPECT_EQ(buffer.Text().size(), TextBuffer::kMaxBytes);
  EXPECT_FALSE(buffer.Insert("y"));
  // The buffer is full, so without this the emoji would be turned away as the y was.
  buffer.Clear();
  std::string emoji;
  for (int i = 0; i < 2000; ++i) emoji += kFamily;
  buffer.Insert(emoji);
  EXPECT_LE(buffer.Text().size(), TextBuffer::kMaxBytes);
  EXPECT_EQ(buffer.Text().size() % kFamily.size(), 0u);  // whole emoji only
}

}  // namespace
}  // namespace engine
