// User-perceived characters, cleaning of typed text, and the name sanitiser.
#include "engine/platform/utf8_text.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/platform/name_sanitizer.h"

namespace engine {
namespace {

// Test strings spelled out so the bytes are unambiguous.
const std::string kEAcute = "\xC3\xA9";                          // é, one code point
// Three bytes where kEAcute has two. Both spellings are needed because SanitizeName must hand each
// back as it came, without turning one into the other.
const std::string kECombining = "e\xCC\x81";                     // e + combining acute: one character
// Each indicator is four bytes, so a flag is eight. Flags in a row have nothing between them, so
// they must be paired from the left.
const std::string kFlagFr = "\xF0\x9F\x87\xAB\xF0\x9F\x87\xB7";  // regional indicators F R
const std::string kFlagDe = "\xF0\x9F\x87\xA9\xF0\x9F\x87\xAA";  // D E
const std::string kFamily =                                      // man ZWJ woman ZWJ girl ZWJ boy
    "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7\xE2\x80\x8D\xF0\x9F\x91\xA6";
const std::string kThumbDark = "\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBF";  // thumbs up + skin tone
// Seven code points in 28 bytes. Dropping format characters wholesale would leave a plain black
// flag, which is why the name test keeps this one whole.
const std::string kEngland =  // black flag + tag letters g b e n g + cancel tag (tags are format chars)
    "\xF0\x9F\x8F\xB4\xF3\xA0\x81\xA7\xF3\xA0\x81\xA2\xF3\xA0\x81\xA5\xF3\xA0\x81\xAE\xF3\xA0\x81\xA7"
    "\xF3\xA0\x81\xBF";
const std::string kHangul = "\xED\x95\x9C";       // 한 (precomposed)
const std::string kRtlOverride = "\xE2\x80\xAE";  // U+202E
const std::string kZwsp = "\xE2\x80\x8B";         // U+200B zero-width space
const std::string kNbsp = "\xC2\xA0";
const std::string kIdeographicSpace = "\xE3\x80\x80";

// The count is neither bytes nor code points: "Zo" plus kECombining is five bytes and four code
// points but three characters. Three regional indicators give two characters, a pair and a
// leftover.
TEST(Utf8Text, CountsUserPerceivedCharacters) {
  struct Case {
    const char* name;
    std::string text;
    std::size_t characters;
  } cases[] = {
      {"empty", "", 0},
      {"ascii", "Ada Lovelace", 12},
      {"precomposed accent", "Zo" + kEAcute, 3},
      {"combining accent", "Zo" + kECombining, 3},
      {"two flags", kFlagFr + kFlagDe, 2},
      {"odd regional indicator", kFlagFr + "\xF0\x9F\x87\xA9", 2},
      {"ZWJ family", kFamily, 1},
      {"skin tone", kThumbDark + "!", 2},
      {"tag flag", kEngland, 1},
      {"CRLF is one", "a\r\nb", 3},
      {"hangul", kHangul + kHangul, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(utf8::CountCharacters(c.text), c.characters);
  }
}

TEST(Utf8Text, BoundariesStepOverWholeCharacters) {
  const std::string text = "a" + kFamily + kFlagFr + kECombining;
  // The walk ends only if NextBoundary moves forward on each call; returning the position it was
  // given would loop for good.
  std::size_t pos = 0;
  std::vector<std::size_t> forward;
  while (pos < text.size()) forward.push_back(pos = utf8::NextBoundary(text, pos));
  // With 25 bytes for the family, 8 for the flag and 3 for the accented e, the ends are at 1, 26,
  // 34 and 37.
  const std::vector<std::size_t> expected = {1, 1 + kFamily.size(), 1 + kFamily.size() + kFlagFr.size(),
                                             text.size()};
  EXPECT_EQ(forward, expected);
  std::vector<std::size_t> backward;
  pos = text.size();
  while (pos > 0) backward.push_back(pos = utf8::PreviousBoundary(text, pos));
  // The same boundaries in reverse: 34, 26, 1, 0. The end is missing because the walk starts
  // there, and 0 appears because it is the last stop.
  EXPECT_EQ(backward, (std::vector<std::size_t>{expected[2], expected[1], expected[0], 0}));
  // The family covers bytes 1 to 25, so offset 3 rounds up to 26, while offset 1 is already a
  // boundary and stays.
  EXPECT_EQ(utf8::BoundaryAtOrAfter(text, 3), expected[1]);  // inside the family
  EXPECT_EQ(utf8::BoundaryAtOrAfter(text, 1), 1u);
  EXPECT_EQ(utf8::PrefixBytes(text, 2), expected[1]);
  // Asking for more characters than there are gives the whole length, so the result can be used to
  // cut without a check.
  EXPECT_EQ(utf8::PrefixBytes(text, 99), text.size());
}

TEST(Utf8Text, CleanDropsInvalidBytesAndControlsOnly) {
  struct Case {
    const char* name;
    // These are std::string so that a row can hold a nul: it passes the length 3, where a bare
    // literal would end at the nul.
    std::string in, out;
  } cases[] = {
      {"valid text unchanged", "Zo" + kEAcute + kFamily, "Zo" + kEAcute + kFamily},
      {"lone continuation byte", "a\x80z", "az"},
      {"truncated sequence", "a\xE2\x82z", "az"},
      {"overlong slash", "a\xC0\xAFz", "az"},
      {"surrogate half", "a\xED\xA0\x80z", "az"},
      {"past U+10FFFF", "a\xF4\x90\x80\x80z", "az"},
      {"C0 and DEL", "a\tb\nc\x7F\x01", "abc"},
      {"C1 control", "a\xC2\x85z", "az"},
      {"bidi override", "abc" + kRtlOverride + "def", "abcdef"},
      {"joiners kept", kFamily, kFamily},
      {"nul inside", std::string("a\0b", 3), "ab"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Bad bytes vanish without a replacement character, and a broken sequence must not swallow
    // what follows: after E2 82 the z is still kept.
    const std::string cleaned = utf8::Clean(c.in);
    EXPECT_EQ(cleaned, c.out);
    EXPECT_TRUE(utf8::IsValid(cleaned));
  }
}

TEST(Utf8Text, HugeStacksOfMarksAreCutToOneSaneCharacter) {
  std::string zalgo = "e";
  for (int i = 0; i < 200; ++i) zalgo += "\xCC\x81";
  const std::string text = "a" + zalgo + "b";
  // The caret is a byte offset, here 402 of 403, and lies behind the marks to be cut, so it has to
  // move back by the bytes removed.
  std::size_t caret = text.size() - 1;  // before "b"
  const std::string limited = utf8::LimitCharacterSize(text, &caret);
  EXPECT_EQ(utf8::CountCharacters(limited), 3u);
  // The bytes of "a", of "e", of the two-byte marks and of "b". The "e" uses up one of the allowed
  // code points, hence the minus one.
  EXPECT_EQ(limited.size(), 1 + 1 + (utf8::kMaxCodePointsPerCharacter - 1) * 2 + 1);
  EXPECT_EQ(caret, limited.size() - 1);                                         // still before "b"
  EXPECT_EQ(utf8::LimitCharacterSize(kFamily + kEngland), kFamily + kEngland);  // real emoji fit
}

TEST(SanitizeName, KeepsWhatAPlayerMeantAndDropsTheRest) {
  struct Case {
    const char* name;
    // Some literals are split in two because a hex escape takes every hex digit after it: \x01
    // followed directly by d would be read as one escape.
    std::string raw;
    std::size_t max;
    std::string expected;
  } cases[] = {
      {"ascii", "Ada", 16, "Ada"},
      {"trimmed", "  Ada Lovelace \t", 16, "Ada Lovelace"},
      {"accents", "Zo" + kEAcute + " Bront" + kECombining, 16, "Zo" + kEAcute + " Bront" + kECombining},
      {"emoji", "Max " + kThumbDark, 16, "Max " + kThumbDark},
      {"ZWJ family counts as one", std::string(15, 'x') + kFamily + "y", 16, std::string(15, 'x') + kFamily},
      {"flags are never split", std::string(15, 'x') + kFlagFr + kFlagDe, 16, std::string(15, 'x') + kFlagFr},
      {"tag flag kept whole at the end", "go " + kEngland, 16, "go " + kEngland},
      {"control characters",
       "A\x01"
       "d\na\x7F",
       16, "Ada"},
      {"bidi override", kRtlOverride + "Ada", 16, "Ada"},
      {"40 characters", std::string(40, 'W'), 16, std::string(16, 'W')},
      {"40 accented characters",
       [] {
         std::string s;
         // Forty characters of three bytes make 120 bytes; the limit counts characters, so 48
         // bytes must be left.
         for (int i = 0; i < 40; ++i) s += kECombining;
         return s;
       }(),
       16,
       [] {
         std::string s;
         for (int i = 0; i < 16; ++i) s += kECombining;
         return s;
       }()},
      {"cut leaves no trailing space", std::string(15, 'a') + " b", 16, std::string(15, 'a')},
      {"empty", "", 16, ""},
      {"only blanks", " \t" + kNbsp + kZwsp + kIdeographicSpace + "\n", 16, ""},
      {"invisible edges trimmed", kZwsp + "Ada" + kZwsp, 16, "Ada"},
      {"invalid bytes",
       "A\xFF"
       "da\xC3",
       16, "Ada"},
      {"only invalid bytes", "\xFF\xFE\x80", 16, ""},
      {"limit zero", "Ada", 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Blanks must also be trimmed after the cut: fifteen a's, a space and b cut to 16 would
    // otherwise end in the space.
    const std::string name = SanitizeName(c.raw, c.max);
    EXPECT_EQ(name, c.expected);
    EXPECT_TRUE(utf8::IsValid(name));
    EXPECT_LE(utf8::CountCharacters(name), c.max);
  }
}

}  // namespace
}  // namespace engine
