/*
 * Builds the stream in one forward pass: ByteWriter appends to a buffer that WritePlayerDetails
 * hands out at the end. After the header and library, the class record holds the scalars inline
 * and the arrays as references by id, and the array records follow under the same ids. Nothing is
 * patched afterwards, so every count is written from the data's size before the data itself.
 */
#include "game/progress/player_details_writer.h"

#include <string_view>

#include "game/progress/player_details_format.h"

namespace game {
namespace {

using namespace nrbf;

constexpr std::int32_t kRootId = 1;
constexpr std::int32_t kLibraryId = 2;
constexpr std::int32_t kFirstArrayId = 3;

class ByteWriter {
 public:
  void U8(std::uint8_t v) { out_.push_back(v); }
  void I32(std::int32_t v) {
    // Shifting the unsigned value sends the lowest byte first, and -1 goes out as four 0xFF bytes.
    auto u = static_cast<std::uint32_t>(v);
    for (int i = 0; i < 4; ++i) out_.push_back(static_cast<std::uint8_t>(u >> (8 * i)));
  }
  // LengthPrefixedString: the UTF-8 byte count as a 7-bit variable-length integer, then the bytes.
  void String(std::string_view s) {
    auto n = static_cast<std::uint32_t>(s.size());
    do {
      // The high bit says that more bytes follow: a length of 200 becomes 0xC8, 0x01. An empty
      // string still writes its single zero byte.
      std::uint8_t byte = n & 0x7f;
      n >>= 7;
      U8(n ? byte | 0x80 : byte);
    } while (n);
    out_.insert(out_.end(), s.begin(), s.end());
  }
  std::vector<std::uint8_t> Take() { return std::move(out_); }

 private:
  std::vector<std::uint8_t> out_;
};

}  // namespace

std::vector<std::uint8_t> WritePlayerDetails(const PlayerDetails& d) {
  ByteWriter w;
  w.U8(kSerializedStreamHeader);
  w.I32(kRootId);
  w.I32(-1);  // header id
  w.I32(1);   // major version
  w.I32(0);   // minor version

  w.U8(kBinaryLibrary);
  w.I32(kLibraryId);
  w.String(kLibraryName);

  w.U8(kClassWithMembersAndTypes);
  w.I32(kRootId);
  w.String(kClassName);
  w.I32(static_cast<std::int32_t>(kMemberNames.size()));
  for (std::string_view name : kMemberNames) w.String(name);
  for (std::size_t i = 0; i < kMemberNames.size(); ++i)
    w.U8(i < kScalarMembers ? kPrimitive : kPrimitiveArray);
  for (std::size_t i = 0; i < kMemberNames.size(); ++i) w.U8(kInt32);
  w.I32(kLibraryId);

  // The values carry no names, so their order must match kMemberNames.
  w.I32(d.GameUpdateVersion);
  w.I32(d.PlayerStaminaLevel);
  w.I32(d.PlayerCoins);
  w.I32(d.PlayerBoosters);
  const std::vector<int>* arrays[] = {&d.AchievementsCount, &d.LevelAchStatus, &d.GameAchStatus,
                                      &d.LevelsStatus};
  for (int i = 0; i < 4; ++i) {
    w.U8(kMemberReference);
    w.I32(kFirstArrayId + i);
  }
  for (int i = 0; i < 4; ++i) {
    w.U8(kArraySinglePrimitive);
    w.I32(kFirstArrayId + i);
    w.I32(static_cast<std::int32_t>(arrays[i]->size()));
    w.U8(kInt32);
    for (int v : *arrays[i]) w.I32(v);
  }
  w.U8(kMessageEnd);
  return w.Take();
}

}  // namespace game
