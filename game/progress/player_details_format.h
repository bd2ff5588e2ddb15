#pragma once
// Names and codes of the MS-NRBF (binary serialization format) stream that holds the player record.
#include <array>
#include <cstdint>
#include <string_view>

namespace game::nrbf {

/// RecordTypeEnumeration values used by the record's stream.
enum RecordType : std::uint8_t {
  kSerializedStreamHeader = 0,
  kClassWithId = 1,
  kSystemClassWithMembers = 2,
  kClassWithMembers = 3,
  kSystemClassWithMembersAndTypes = 4,
  kClassWithMembersAndTypes = 5,
  kBinaryObjectString = 6,
  kBinaryArray = 7,
  kMemberPrimitiveTyped = 8,
  kMemberReference = 9,
  kObjectNull = 10,
  kMessageEnd = 11,
  kBinaryLibrary = 12,
  kObjectNullMultiple256 = 13,
  kObjectNullMultiple = 14,
  kArraySinglePrimitive = 15,
  kArraySingleObject = 16,
  kArraySingleString = 17,
};

/// BinaryTypeEnumeration values.
enum BinaryType : std::uint8_t {
  kPrimitive = 0,
  kString = 1,
  kObject = 2,
  kSystemClass = 3,
  kClass = 4,
  kObjectArray = 5,
  kStringArray = 6,
  kPrimitiveArray = 7,
};

/// PrimitiveTypeEnumeration values (4 is unused by the format).
enum PrimitiveType : std::uint8_t {
  kBoolean = 1,
  kByte = 2,
  kChar = 3,
  kDecimal = 5,
  kDouble = 6,
  kInt16 = 7,
  kInt32 = 8,
  kInt64 = 9,
  kSByte = 10,
  kSingle = 11,
  kTimeSpan = 12,
  kDateTime = 13,
  kUInt16 = 14,
  kUInt32 = 15,
  kUInt64 = 16,
  kNull = 17,
  kPrimitiveString = 18,
};

inline constexpr std::string_view kLibraryName =
    "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
inline constexpr std::string_view kClassName = "SaveLoadData+PlayerDetails";

/// The members in field order; the first four are Int32 scalars, the last four Int32 arrays.
inline constexpr std::array<std::string_view, 8> kMemberNames = {
    "GameUpdateVersion", "PlayerStaminaLevel", "PlayerCoins",   "PlayerBoosters",
    "AchievementsCount", "LevelAchStatus",     "GameAchStatus", "LevelsStatus",
};
inline constexpr int kScalarMembers = 4;

}  // namespace game::nrbf
