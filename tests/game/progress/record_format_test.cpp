// The player record's MS-NRBF bytes: golden first-run file, round trips, what the reader accepts and
// what it rejects.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "game/progress/player_details.h"
#include "game/progress/player_details_format.h"
#include "game/progress/player_details_reader.h"
#include "game/progress/player_details_writer.h"
#include "tests/common/files.h"

namespace game {
namespace {

using test::Bytes;
using test::Fixture;

// Overwrites four bytes in place, lowest byte first, as the format stores its integers. 4000
// becomes a0 0f 00 00. The conversion to unsigned makes the shifts plain for negative values, so
// -1 gives four ff bytes. The caller must leave room for all four.
void PutI32(Bytes& b, std::size_t at, std::int32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i));
}

// Builds NRBF streams by hand, to feed the reader layouts our writer never makes.
class Stream {
 public:
  // Each call appends and returns the stream itself, so a record can be written as one chain in
  // the order of its bytes.
  Stream& U8(std::uint8_t v) {
    b.push_back(v);
    return *this;
  }
  Stream& I32(std::int32_t v) {
    for (int i = 0; i < 4; ++i)
      b.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i)));
    return *this;
  }
  // Writes the length as a single byte. The format keeps seven bits of a length in each byte and
  // uses the eighth to say that more follow, so this helper suits strings of up to 127 bytes only.
  Stream& Str(std::string_view s) {
    U8(static_cast<std::uint8_t>(s.size()));
    b.insert(b.end(), s.begin(), s.end());
    return *this;
  }
  // 17 bytes: the record type, the root object's id 1, the header id -1, and the format version
  // 1.0. The class record must carry id 1 too, or it is not the root.
  Stream& Header() { return U8(nrbf::kSerializedStreamHeader).I32(1).I32(-1).I32(1).I32(0); }
  // The default id 2 is the one ClassStream names at the end of the class record, so the two have
  // to change together.
  Stream& Library(std::int32_t id = 2) { return U8(nrbf::kBinaryLibrary).I32(id).Str(nrbf::kLibraryName); }
  // Record type, object id, length and element type, then the values with nothing between them. A
  // member elsewhere in the stream refers to the array by this id.
  Stream& Array(std::int32_t id, const std::vector<int>& values) {
    U8(nrbf::kArraySinglePrimitive).I32(id).I32(static_cast<std::int32_t>(values.size())).U8(nrbf::kInt32);
    for (int v : values) I32(v);
    return *this;
  }
  Bytes b;
};

// One column of the class record. The binary type says whether the member is a primitive, a string
// or an array, and the primitive type gives the element or number type where one is needed.
struct MemberSpec {
  std::string name;
  std::uint8_t binaryType;
  std::uint8_t primitiveType;  // ignored for strings
};

// Header, library and a class record with the given members; values follow from the caller.
Stream ClassStream(const std::vector<MemberSpec>& members, std::string_view className = nrbf::kClassName) {
  Stream s;
  s.Header()
      .Library()
      .U8(nrbf::kClassWithMembersAndTypes)
      .I32(1)
      .Str(className)
      .I32(static_cast<std::int32_t>(members.size()));
  // Three passes, because the format lists all the names, then all the binary types, then the
  // extra type bytes. Only primitives and primitive arrays have an extra byte, so a string must
  // add nothing or everything after it would be read one byte off.
  for (auto& m : members) s.Str(m.name);
  for (auto& m : members) s.U8(m.binaryType);
  for (auto& m : members)
    if (m.binaryType == nrbf::kPrimitive || m.binaryType == nrbf::kPrimitiveArray) s.U8(m.primitiveType);
  s.I32(2);
  return s;
}

// Four scalars first, then four arrays. StandardBody writes its values in this order, and the
// rejection tests change entries 2 (coins) and 3 (boosters) by index, so the order must hold.
const std::vector<MemberSpec> kStandardMembers = {
    {"GameUpdateVersion", nrbf::kPrimitive, nrbf::kInt32},
    {"PlayerStaminaLevel", nrbf::kPrimitive, nrbf::kInt32},
    {"PlayerCoins", nrbf::kPrimitive, nrbf::kInt32},
    {"PlayerBoosters", nrbf::kPrimitive, nrbf::kInt32},
    {"AchievementsCount", nrbf::kPrimitiveArray, nrbf::kInt32},
    {"LevelAchStatus", nrbf::kPrimitiveArray, nrbf::kInt32},
    {"GameAchStatus", nrbf::kPrimitiveArray, nrbf::kInt32},
    {"LevelsStatus", nrbf::kPrimitiveArray, nrbf::kInt32},
};

// The four scalars differ from one another, and so do the four arrays, so a reader or writer that
// swapped two members could not pass a round trip.
PlayerDetails SampleDetails() {
  PlayerDetails d;
  d.GameUpdateVersion = 1;
  d.PlayerStaminaLevel = 4;
  d.PlayerCoins = 123456;
  d.PlayerBoosters = 17;
  d.AchievementsCount = {3, 30, 0, 7, 250};
  d.LevelAchStatus = {-1, 2, -1, 0, 1};
  d.GameAchStatus = {-1, 0, -1, -1, 3};
  d.LevelsStatus = {1, 1, 1, 0, 1, 0, 0, 0, 0, 1};
  return d;
}

TEST(RecordFormat, FirstRunRecordMatchesTheGoldenFileByteForByte) {
  Bytes golden = Fixture("PlayerDetails.first-run.dat");
  ASSERT_EQ(golden.size(), 450u);
  Bytes written = WritePlayerDetails(FirstRunDetails());
  // The sizes are compared before the loop, which indexes both buffers by the golden file's
  // length. The loop stops at the first wrong byte, since one shift would make all later ones
  // differ too.
  ASSERT_EQ(written.size(), golden.size());
  for (std::size_t i = 0; i < golden.size(); ++i)
    ASSERT_EQ(written[i], golden[i]) << "first difference at byte " << i;
}

TEST(RecordFormat, ReadsTheGoldenFilesAsTheirValues) {
  auto firstRun = ReadPlayerDetails(Fixture("PlayerDetails.first-run.dat"));
  ASSERT_TRUE(firstRun.details) << firstRun.error;
  EXPECT_EQ(*firstRun.details, FirstRunDetails());

  auto old = ReadPlayerDetails(Fixture("PlayerDetails.v0-8maps.dat"));
  ASSERT_TRUE(old.details) << old.error;
  // The older record comes back as it was stored, with version 0 and 8 map entries. Reading does
  // not fill it up or raise its version.
  EXPECT_EQ(old.details->GameUpdateVersion, 0);
  EXPECT_EQ(old.details->PlayerStaminaLevel, 3);
  EXPECT_EQ(old.details->PlayerCoins, 1234);
  EXPECT_EQ(old.details->PlayerBoosters, 7);
  EXPECT_EQ(old.details->LevelsStatus, (std::vector<int>{1, 1, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(old.details->AchievementsCount, std::vector<int>(5, 0));
  EXPECT_EQ(old.details->GameAchStatus, std::vector<int>(5, -1));
}

TEST(RecordFormat, WriteThenReadGivesTheSameRecordForAnyArrayLengths) {
  struct Case {
    const char* name;
    PlayerDetails details;
  };
  PlayerDetails longer = SampleDetails();
  longer.LevelsStatus.assign(40, 1);
  longer.AchievementsCount = {1, 2, 3, 4, 5, 6, 7};
  PlayerDetails empty;  // every array empty, extreme scalars
  // The extremes use all 32 bits, so a lost sign or a dropped byte would show in the comparison.
  empty.PlayerCoins = INT32_MIN;
  empty.PlayerBoosters = INT32_MAX;
  const Case cases[] = {{"sample", SampleDetails()}, {"longer arrays", longer}, {"empty arrays", empty}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto read = ReadPlayerDetails(WritePlayerDetails(c.details));
    ASSERT_TRUE(read.details) << read.error;
    EXPECT_EQ(*read.details, c.details);
  }
}

TEST(RecordFormat, IgnoresBytesAfterTheMessageEnd) {
  Bytes bytes = WritePlayerDetails(SampleDetails());
  // Data beyond the end marker must not be read as further records; these bytes would be rejected
  // if they were.
  bytes.insert(bytes.end(), {0xde, 0xad, 0xbe, 0xef, 0x00, 0x05});
  auto read = ReadPlayerDetails(bytes);
  ASSERT_TRUE(read.details) << read.error;
  EXPECT_EQ(*read.details, SampleDetails());
}

TEST(RecordFormat, ResolvesMembersByNameWhateverTheirOrderAndSkipsOthers) {
  // Members shuffled, an extra string and an extra double array, arrays inline, referenced out of
  // order and one null, a second library record between the arrays.
  std::vector<MemberSpec> members = {
      {"LevelsStatus", nrbf::kPrimitiveArray, nrbf::kInt32},
      {"PlayerCoins", nrbf::kPrimitive, nrbf::kInt32},
      {"Nickname", nrbf::kString, 0},
      {"GameAchStatus", nrbf::kPrimitiveArray, nrbf::kInt32},
      {"PlayerBoosters", nrbf::kPrimitive, nrbf::kInt16},
      {"Speeds", nrbf::kPrimitiveArray, nrbf::kDouble},
      {"GameUpdateVersion", nrbf::kPrimitive, nrbf::kInt32},
      {"LevelAchStatus", nrbf::kPrimitiveArray, nrbf::kInt32},
      {"PlayerStaminaLevel", nrbf::kPrimitive, nrbf::kByte},
      {"AchievementsCount", nrbf::kPrimitiveArray, nrbf::kInt32},
  };
  // From here on the values must follow the order of the list above, since nothing in the stream
  // marks which member a value belongs to.
  Stream s = ClassStream(members);
  // Points forward to an array that appears only near the end. Members can therefore be filled in
  // only after the remaining records have been read.
  s.U8(nrbf::kMemberReference).I32(9);  // LevelsStatus -> 9
  s.I32(777);                           // PlayerCoins
  s.U8(nrbf::kBinaryObjectString).I32(20).Str("Zed");
  // The array stands where the value is expected, with no reference to it. Its id 21 is not used
  // anywhere else.
  s.Array(21, {-1, 4, -1});             // GameAchStatus inline
  // Two bytes, low byte first: 02 00 is 2. The reader has to take two and not four, or every later
  // value would shift.
  s.U8(0x02).U8(0x00);                  // PlayerBoosters as Int16 = 2
  s.U8(nrbf::kObjectNull);              // Speeds: null
  s.I32(1);                             // GameUpdateVersion
  s.U8(nrbf::kMemberReference).I32(7);  // LevelAchStatus -> 7
  s.U8(3);                              // PlayerStaminaLevel as Byte
  s.U8(nrbf::kObjectNull);              // AchievementsCount: null, reads as empty
  s.Array(7, {0, 1});
  s.Library(30);
  // One double of eight zero bytes, written as two integers. The reader must step over it by the
  // right element size to find array 9 behind it.
  s.U8(nrbf::kArraySinglePrimitive).I32(8).I32(1).U8(nrbf::kDouble).I32(0).I32(0);  // unreferenced
  s.Array(9, {1, 0, 1});
  s.U8(nrbf::kMessageEnd);

  auto read = ReadPlayerDetails(s.b);
  ASSERT_TRUE(read.details) << read.error;
  const PlayerDetails& d = *read.details;
  EXPECT_EQ(d.GameUpdateVersion, 1);
  EXPECT_EQ(d.PlayerStaminaLevel, 3);
  EXPECT_EQ(d.PlayerCoins, 777);
  EXPECT_EQ(d.PlayerBoosters, 2);
  EXPECT_EQ(d.LevelsStatus, (std::vector<int>{1, 0, 1}));
  EXPECT_EQ(d.GameAchStatus, (std::vector<int>{-1, 4, -1}));
  EXPECT_EQ(d.LevelAchStatus, (std::vector<int>{0, 1}));
  EXPECT_TRUE(d.AchievementsCount.empty());
}

// Finishes a standard stream: four scalars, references 3..6, the arrays, message end.
Bytes StandardBody(Stream s, const std::vector<std::vector<int>>& arrays) {
  // Needs four arrays, in the order of the standard members. They receive ids 3 to 6, matching the
  // references written just before them. The stream is taken by value, so the caller's copy stays
  // as it was.
  s.I32(1).I32(0).I32(500).I32(5);
  for (int i = 0; i < 4; ++i) s.U8(nrbf::kMemberReference).I32(3 + i);
  for (int i = 0; i < 4; ++i) s.Array(3 + i, arrays[static_cast<std::size_t>(i)]);
  s.U8(nrbf::kMessageEnd);
  return s.b;
}

TEST(RecordFormat, RejectsDamagedOrForeignStreamsWithAReason) {
  // The base for most of the damage. Offsets used below are positions in this 450-byte record: 9
  // is the major version, 94 the class's object id, 98 the class name's length, 125 the member
  // count, 269 the library id and 404 the length of the last array.
  const Bytes golden = WritePlayerDetails(FirstRunDetails());
  // Works on a copy, so each case has exactly one thing wrong and the cases do not affect each
  // other.
  auto patched = [&](std::size_t at, std::int32_t v) {
    Bytes b = golden;
    PutI32(b, at, v);
    return b;
  };
  auto truncated = [&](std::size_t n) {
    return Bytes(golden.begin(), golden.begin() + static_cast<long>(n));
  };
  Bytes wrongClass = golden;
  wrongClass[99] = 'X';  // "XaveLoadData+PlayerDetails"
  Bytes wrongRecord = golden;
  wrongRecord[0] = 5;
  Bytes badVarint = golden;
  for (std::size_t i = 98; i < 104; ++i) badVarint[i] = 0xff;  // a length that runs on past five bytes
  Bytes noMessageEnd(golden.begin(), golden.end() - 1);
  Bytes unknownRecord = golden;
  unknownRecord[449] = 0x20;

  std::vector<MemberSpec> renamed = kStandardMembers;
  renamed[2].name = "PlayerGems";
  std::vector<MemberSpec> twice = kStandardMembers;
  // Boosters are now missing as well, but the repeated name is what must be reported.
  twice[3].name = "PlayerCoins";
  std::vector<MemberSpec> floatCoins = kStandardMembers;
  floatCoins[2].primitiveType = nrbf::kSingle;
  std::vector<MemberSpec> objectMember = kStandardMembers;
  objectMember.push_back({"Friend\nof a friend", nrbf::kClass, 0});  // the reason stays one line
  std::vector<int> five(5, 0), ten(10, 0);

  // References 3 to 6 are written but only arrays 3 to 5 follow, so the levels array, object 6, is
  // never defined.
  Stream danglingRef = ClassStream(kStandardMembers);
  danglingRef.I32(1).I32(0).I32(500).I32(5);
  for (int i = 0; i < 4; ++i) danglingRef.U8(nrbf::kMemberReference).I32(3 + i);
  for (int i = 0; i < 3; ++i) danglingRef.Array(3 + i, five);
  danglingRef.U8(nrbf::kMessageEnd);

  Stream duplicateId = ClassStream(kStandardMembers);
  Bytes dupBytes = StandardBody(duplicateId, {five, five, five, ten});
  // Takes off the end marker so that a second array with id 6 can follow, then closes the stream
  // again. With the marker left in place, the repeated id would lie behind the end and be ignored.
  dupBytes.pop_back();
  Stream again;
  again.Array(6, ten).U8(nrbf::kMessageEnd);
  dupBytes.insert(dupBytes.end(), again.b.begin(), again.b.end());

  std::mt19937 rng(4);
  Bytes random(450);
  for (auto& byte : random) byte = static_cast<std::uint8_t>(rng());
  Bytes randomAfterHeader = golden;
  // Starts behind the 17 header bytes, so the reader gets past the header and has to cope with
  // nonsense in the records themselves.
  for (std::size_t i = 17; i < randomAfterHeader.size(); ++i)
    randomAfterHeader[i] = static_cast<std::uint8_t>(rng());

  struct Case {
    const char* name;
    Bytes bytes;
    const char* reasonContains;
  };
  // Each case is tied to a reason, so a stream refused for some other fault does not pass. The
  // three array lengths show the difference: 0x7fffffff and -1 are out of range by themselves,
  // while 4000 is allowed but needs 16000 bytes that the file does not have.
  const Case cases[] = {
      {"empty", {}, "empty"},
      {"one byte", {0x00}, "truncated"},
      {"truncated in the header", truncated(9), "truncated"},
      {"truncated in the library name", truncated(60), "truncated"},
      {"truncated in the member names", truncated(200), "truncated"},
      {"truncated in the scalars", truncated(280), "truncated"},
      {"truncated in an array", truncated(420), "truncated"},
      {"truncated before the message end", noMessageEnd, "no message end"},
      {"not a serialization stream", wrongRecord, "not a serialization stream"},
      {"other format version", patched(9, 2), "version"},
      {"wrong class name", wrongClass, "class is"},
      {"class is not the root", patched(94, 7), "not the root"},
      {"huge array length", patched(404, 0x7fffffff), "out of range"},
      {"negative array length", patched(404, -1), "out of range"},
      {"array longer than the file", patched(404, 4000), "truncated"},
      {"huge member count", patched(125, 0x7fffffff), "member count"},
      {"runaway string length", badVarint, "more than 5 bytes"},
      {"unknown library", patched(269, 9), "unknown library"},
      {"unknown record type", unknownRecord, "unsupported record type"},
      {"member renamed", StandardBody(ClassStream(renamed), {five, five, five, ten}), "PlayerCoins missing"},
      {"member listed twice", StandardBody(ClassStream(twice), {five, five, five, ten}), "twice"},
      {"float member", StandardBody(ClassStream(floatCoins), {five, five, five, ten}), "not of integer type"},
      {"object member", ClassStream(objectMember).b, "unsupported type"},
      {"reference to a missing array", danglingRef.b, "refers to object 6"},
      {"object id defined twice", dupBytes, "defined twice"},
      {"random bytes", random, ""},
      {"random bytes after a valid header", randomAfterHeader, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto read = ReadPlayerDetails(c.bytes);
    EXPECT_FALSE(read.details);
    EXPECT_NE(read.error.find(c.reasonContains), std::string::npos) << read.error;
    // The reason must stay on one line even when it quotes a name from the file, as the object
    // member's name with a line break in it tests.
    EXPECT_EQ(read.error.find('\n'), std::string::npos);
  }
}

TEST(RecordFormat, HonoursTheLimitsItIsGiven) {
  PlayerDetails d = SampleDetails();
  d.LevelsStatus.assign(20, 1);
  RecordReaderLimits limits;
  // The limit itself is allowed: 20 entries fail at 19 and pass at 20.
  limits.maxArrayLength = 19;
  EXPECT_FALSE(ReadPlayerDetails(WritePlayerDetails(d), limits).details);
  limits.maxArrayLength = 20;
  EXPECT_TRUE(ReadPlayerDetails(WritePlayerDetails(d), limits).details);
  // 26 is exactly the length of the class name, so only the library name is over the limit. It
  // also comes first in the stream, which is why the error names it.
  limits.maxStringBytes = 26;  // the library name (70 bytes) is too long now
  auto read = ReadPlayerDetails(WritePlayerDetails(d), limits);
  EXPECT_FALSE(read.details);
  EXPECT_NE(read.error.find("library name"), std::string::npos) << read.error;
}

}  // namespace
}  // namespace game
