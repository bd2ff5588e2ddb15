/*
 * Turns the bytes of a saved record into a PlayerDetails, or into an error text. ReadPlayerDetails
 * runs one RecordParser, which makes a single forward pass through a Cursor: header, libraries,
 * class description, member values, then the remaining records up to the message end. A member may
 * refer by id to an array that comes later, so ids and arrays are collected on the way and joined
 * only in Resolve. The first failed check throws and ends the parse. Sizes read from the input are
 * checked against the limits and the bytes left before memory is reserved for them.
 */
#include "game/progress/player_details_reader.h"

#include <array>
#include <limits>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "game/progress/player_details_format.h"

namespace game {
namespace {

using namespace nrbf;

// Thrown by Fail and Resolve and caught in ReadPlayerDetails, so it does not leave this file.
// Other exceptions, such as a failed allocation, are not caught there.
struct ParseError {
  std::string reason;
};

[[noreturn]] void Fail(std::size_t offset, const std::string& what) {
  throw ParseError{what + " at byte " + std::to_string(offset)};
}

// Bytes of one value of a fixed-size primitive type, or 0 for types this reader does not take
// (Char and Decimal have variable size; Null and String are not member value types).
std::size_t PrimitiveSize(std::uint8_t type) {
  switch (type) {
    case kBoolean:
    case kByte:
    case kSByte:
      return 1;
    case kInt16:
    case kUInt16:
      return 2;
    case kInt32:
    case kUInt32:
    case kSingle:
      return 4;
    case kInt64:
    case kUInt64:
    case kDouble:
    case kTimeSpan:
    case kDateTime:
      return 8;
    default:
      return 0;
  }
}

// Narrower than PrimitiveSize: a Boolean, a float or a time has a known size and can be skipped,
// but cannot fill a field of the record.
bool IsInteger(std::uint8_t type) {
  switch (type) {
    case kByte:
    case kSByte:
    case kInt16:
    case kUInt16:
    case kInt32:
    case kUInt32:
    case kInt64:
    case kUInt64:
      return true;
    default:
      return false;
  }
}

// Forward-only reader over the input. Take is the one place that moves the position, and it never
// passes the end, so Remaining cannot wrap below zero. The spans and views it hands out point into
// the input and are valid only as long as those bytes are.
class Cursor {
 public:
  explicit Cursor(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  std::size_t Offset() const { return pos_; }
  std::size_t Remaining() const { return bytes_.size() - pos_; }
  bool AtEnd() const { return pos_ == bytes_.size(); }

  std::span<const std::uint8_t> Take(std::size_t n, const char* what) {
    // Compares with what is left instead of adding n to the position, a sum that could overflow
    // for a huge n.
    if (n > Remaining()) Fail(pos_, std::string("truncated (") + what + ")");
    auto out = bytes_.subspan(pos_, n);
    pos_ += n;
    return out;
  }
  std::uint8_t U8(const char* what) { return Take(1, what)[0]; }
  std::uint64_t Unsigned(std::size_t size, const char* what) {
    auto b = Take(size, what);
    std::uint64_t v = 0;
    // Lowest byte first: the bytes 2C 01 give 0x2C + (0x01 << 8) = 300. No sign is applied here;
    // I32 and Integer do that.
    for (std::size_t i = 0; i < size; ++i) v |= static_cast<std::uint64_t>(b[i]) << (8 * i);
    return v;
  }
  std::int32_t I32(const char* what) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(Unsigned(4, what)));
  }

  // LengthPrefixedString: 7-bit variable-length byte count (at most 5 bytes, at most 2^31-1), then
  // UTF-8 bytes. Returns a view into the input; nothing is allocated.
  std::string_view String(std::size_t maxBytes, const char* what) {
    std::size_t start = pos_;
    std::uint64_t length = 0;
    for (int i = 0;; ++i) {
      // Tested before the read, so a sixth length byte is never consumed. Five groups of 7 bits
      // can hold 35 bits, which is why the length is built in 64 bits and its range checked
      // afterwards.
      if (i == 5) Fail(start, std::string("string length of more than 5 bytes (") + what + ")");
      std::uint8_t b = U8(what);
      // Low group first: the bytes AC 02 give 0x2C + (2 << 7) = 44 + 256 = 300. The high bit of AC
      // says that another byte follows.
      length |= static_cast<std::uint64_t>(b & 0x7f) << (7 * i);
      if (!(b & 0x80)) break;
    }
    if (length > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
      Fail(start, std::string("string length out of range (") + what + ")");
    if (length > maxBytes)
      Fail(start, std::string("string of ") + std::to_string(length) + " bytes, more than " +
                      std::to_string(maxBytes) + " (" + what + ")");
    auto b = Take(static_cast<std::size_t>(length), what);
    return {reinterpret_cast<const char*>(b.data()), b.size()};
  }

  // One integer primitive as a 64-bit signed value; nullopt for a UInt64 above Int64's range.
  std::optional<std::int64_t> Integer(std::uint8_t type, const char* what) {
    // The type must already have passed the PrimitiveSize check; an unsupported one would read no
    // bytes and yield 0.
    std::size_t size = PrimitiveSize(type);
    std::uint64_t raw = Unsigned(size, what);
    switch (type) {
      case kSByte:
        // Narrowing first restores the sign: raw 0xFF becomes -1, where a direct widening would
        // give 255.
        return static_cast<std::int8_t>(raw);
      case kInt16:
        return static_cast<std::int16_t>(raw);
      case kInt32:
        return static_cast<std::int32_t>(raw);
      case kInt64:
        return static_cast<std::int64_t>(raw);
      case kUInt64:
        if (raw > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return std::nullopt;
        return static_cast<std::int64_t>(raw);
      default:
        return static_cast<std::int64_t>(raw);  // Byte, UInt16, UInt32
    }
  }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t pos_ = 0;
};

// One member as the class record describes it. The name is a view into the input, not a copy.
struct Member {
  std::string_view name;
  std::uint8_t binaryType = 0;
  std::uint8_t primitiveType = 0;  // for kPrimitive and kPrimitiveArray
  int field = -1;                  // index into kMemberNames, or -1 for a member we skip
};

// Holds the state of one parse. Ids, members and arrays pile up in the fields as the steps run, so
// each instance serves for one Parse call, and the steps must keep their order because each starts
// at the byte where the one before stopped.
class RecordParser {
 public:
  RecordParser(std::span<const std::uint8_t> bytes, const RecordReaderLimits& limits)
      : in_(bytes), limits_(limits) {}

  PlayerDetails Parse() {
    ReadHeader();
    ReadUntilClass();
    ReadClass();
    ReadMemberValues();
    ReadTrailingRecords();
    return Resolve();
  }

 private:
  static constexpr std::size_t kFields = kMemberNames.size();

  void CountRecord(std::size_t at) {
    // Counts before comparing, so exactly maxRecords records are accepted. Primitive member values
    // carry no record type byte and are not counted.
    if (++records_ > limits_.maxRecords)
      Fail(at, "more than " + std::to_string(limits_.maxRecords) + " records");
  }

  void DefineObject(std::int32_t id, std::size_t at) {
    // Class, strings and arrays share one set of ids. A repeated id would leave a reference with
    // two possible targets.
    if (!objectIds_.insert(id).second) Fail(at, "object id " + std::to_string(id) + " defined twice");
  }

  void ReadHeader() {
    if (in_.AtEnd()) Fail(0, "empty file");
    std::uint8_t type = in_.U8("record type");
    if (type != kSerializedStreamHeader)
      Fail(0, "not a serialization stream (record type " + std::to_string(type) + ")");
    rootId_ = in_.I32("root id");
    in_.I32("header id");
    std::int32_t major = in_.I32("major version");
    std::int32_t minor = in_.I32("minor version");
    // Offset 9 is where the major version starts: 1 type byte, 4 for the root id and 4 for the
    // header id.
    if (major != 1 || minor != 0)
      Fail(9, "unsupported format version " + std::to_string(major) + "." + std::to_string(minor));
    CountRecord(0);
  }

  void ReadLibrary(std::size_t at) {
    std::int32_t id = in_.I32("library id");
    in_.String(limits_.maxStringBytes, "library name");
    // Library ids are kept apart from object ids, so the same number may occur in both.
    for (std::int32_t known : libraries_)
      if (known == id) Fail(at, "library id " + std::to_string(id) + " defined twice");
    // The member limit serves here as a cap on libraries too, which also keeps the scan above
    // short.
    if (libraries_.size() >= limits_.maxMembers) Fail(at, "too many library records");
    libraries_.push_back(id);
  }

  void ReadUntilClass() {
    for (;;) {
      std::size_t at = in_.Offset();
      std::uint8_t type = in_.U8("record type");
      CountRecord(at);
      if (type == kBinaryLibrary) {
        ReadLibrary(at);
      } else if (type == kClassWithMembersAndTypes) {
        // Returns with the class record's type byte already consumed; ReadClass continues right
        // after it.
        return;
      } else {
        Fail(at, "expected the class record, found record type " + std::to_string(type));
      }
    }
  }

  void ReadClass() {
    // Steps back over the type byte, so that errors point at the start of the record.
    std::size_t at = in_.Offset() - 1;
    classId_ = in_.I32("object id");
    std::string_view name = in_.String(limits_.maxStringBytes, "class name");
    if (name != kClassName)
      Fail(at, "class is \"" + Printable(name) + "\", not \"" + std::string(kClassName) + "\"");
    if (classId_ != rootId_) Fail(at, "class record is not the root object");
    DefineObject(classId_, at);

    std::int32_t count = in_.I32("member count");
    if (count < 0 || static_cast<std::size_t>(count) > limits_.maxMembers)
      Fail(at, "member count " + std::to_string(count) + " out of range");
    // Each member needs at least a name byte, a type byte and a value byte: bound by what is left.
    if (static_cast<std::size_t>(count) > in_.Remaining() / 3) Fail(in_.Offset(), "truncated (member names)");
    members_.resize(static_cast<std::size_t>(count));

    for (Member& m : members_) {
      m.name = in_.String(limits_.maxStringBytes, "member name");
      // Members are matched by name, so the file may list them in another order. An unknown name
      // keeps field -1, and its value is later read past and dropped.
      for (std::size_t f = 0; f < kFields; ++f)
        if (m.name == kMemberNames[f]) {
          if (seen_[f]) Fail(in_.Offset(), "member " + Printable(m.name) + " listed twice");
          seen_[f] = true;
          m.field = static_cast<int>(f);
        }
    }
    // The format stores all names, then all type bytes, then the extra information of the types
    // that need it. The loops therefore cannot be merged into one pass over the members.
    for (Member& m : members_) m.binaryType = in_.U8("member type");
    for (Member& m : members_) ReadAdditionalInfo(m);
    std::int32_t library = in_.I32("library id");
    bool knownLibrary = false;
    // Only libraries declared before the class record are known at this point.
    for (std::int32_t id : libraries_) knownLibrary |= id == library;
    if (!knownLibrary) Fail(in_.Offset() - 4, "class refers to unknown library " + std::to_string(library));

    // Duplicates were refused above, so after this check each of the eight fields belongs to
    // exactly one member.
    for (std::size_t f = 0; f < kFields; ++f)
      if (!seen_[f]) Fail(at, "member " + std::string(kMemberNames[f]) + " missing");
  }

  void ReadAdditionalInfo(Member& m) {
    std::size_t at = in_.Offset();
    // Fields 0..3 are the scalars and 4..7 the arrays; for an unknown member, with field -1, both
    // flags are false.
    bool scalarField = m.field >= 0 && m.field < kScalarMembers;
    bool arrayField = m.field >= kScalarMembers;
    switch (m.binaryType) {
      case kPrimitive:
      case kPrimitiveArray:
        m.primitiveType = in_.U8("primitive type");
        if (PrimitiveSize(m.primitiveType) == 0)
          Fail(at, "member " + Printable(m.name) + " has unsupported primitive type " +
                       std::to_string(m.primitiveType));
        // Any integer width is accepted for our fields, not only Int32. Whether a value fits an
        // int is checked when it is read.
        if ((scalarField && m.binaryType != kPrimitive) || (arrayField && m.binaryType != kPrimitiveArray) ||
            (m.field >= 0 && !IsInteger(m.primitiveType)))
          Fail(at, "member " + Printable(m.name) + " is not of integer type");
        return;
      case kString:
        if (m.field >= 0) Fail(at, "member " + Printable(m.name) + " is not of integer type");
        return;
      default:
        // Objects, classes and object arrays would need nested records; the record has none.
        Fail(at, "member " + Printable(m.name) + " has unsupported type " + std::to_string(m.binaryType));
    }
  }

  void ReadMemberValues() {
    // Values carry no names; they follow in the order of the member list, so every one must be
    // consumed, wanted or not, to stay in step.
    for (const Member& m : members_) {
      std::size_t at = in_.Offset();
      // A primitive is stored bare, without a record type byte, so it has to be handled before the
      // byte is read below.
      if (m.binaryType == kPrimitive) {
        auto v = in_.Integer(m.primitiveType, "member value");
        if (m.field < 0) continue;  // Integer() also skips non-integer primitives by their size
        // A value such as 3000000000 in an Int64 member is refused here; the cast below would
        // otherwise change it.
        if (!v || *v < std::numeric_limits<std::int32_t>::min() ||
            *v > std::numeric_limits<std::int32_t>::max())
          Fail(at, "member " + Printable(m.name) + " out of range");
        scalars_[m.field] = static_cast<int>(*v);
        continue;
      }
      std::uint8_t type = in_.U8("member value");
      CountRecord(at);
      // What the id names is not known yet. For our fields Resolve later insists on an integer
      // array; for other members the id is dropped.
      if (type == kMemberReference) {
        std::int32_t id = in_.I32("reference id");
        if (m.field >= 0) {
          references_[m.field] = id;
          // The ids start out as 0, so this flag tells a reference to object 0 from no reference
          // at all.
          seenValue_[m.field] = true;
        }
      } else if (type == kObjectNull) {
        if (m.field >= 0) nullArray_[m.field] = true;
      } else if (m.binaryType == kString && type == kBinaryObjectString) {
        ReadObjectString(at);
      } else if (m.binaryType == kPrimitiveArray && type == kArraySinglePrimitive) {
        std::int32_t id = ReadArray(at, m.field >= 0);
        // An inline array is noted like a reference to itself, so Resolve finds both forms in the
        // same way.
        if (m.field >= 0) references_[m.field] = id;
      } else {
        Fail(at, "member " + Printable(m.name) + " has a value of record type " + std::to_string(type));
      }
    }
  }

  void ReadObjectString(std::size_t at) {
    DefineObject(in_.I32("object id"), at);
    in_.String(limits_.maxStringBytes, "string value");
  }

  // ArraySinglePrimitive after its record type byte. Keeps its values only when a member of ours
  // takes them (`inlineForField`, or a reference read earlier names it), so at most one array per
  // member is ever held. Returns its id.
  std::int32_t ReadArray(std::size_t at, bool inlineForField) {
    std::int32_t id = in_.I32("array id");
    DefineObject(id, at);
    std::int32_t length = in_.I32("array length");
    std::uint8_t type = in_.U8("array element type");
    std::size_t size = PrimitiveSize(type);
    // This also guards the division by size below.
    if (size == 0) Fail(at, "array of unsupported primitive type " + std::to_string(type));
    if (length < 0 || static_cast<std::size_t>(length) > limits_.maxArrayLength)
      Fail(at, "array length " + std::to_string(length) + " out of range");
    auto n = static_cast<std::size_t>(length);
    // Dividing what is left avoids multiplying an unchecked length, and once this holds, n * size
    // cannot overflow. It also bounds the reserve below by the bytes really present.
    if (n > in_.Remaining() / size)
      Fail(in_.Offset(), "truncated (array of " + std::to_string(n) + " entries)");
    bool wanted = inlineForField;
    for (std::size_t f = kScalarMembers; f < kFields; ++f) wanted |= seenValue_[f] && references_[f] == id;
    // A wanted array of another element type is skipped here without an error; Resolve then
    // reports that the member does not refer to an integer array.
    if (!wanted || !IsInteger(type)) {
      in_.Take(n * size, "array values");
      return id;
    }
    std::vector<int> values;
    values.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
      std::size_t valueAt = in_.Offset();
      auto v = in_.Integer(type, "array values");
      if (!v || *v < std::numeric_limits<std::int32_t>::min() ||
          *v > std::numeric_limits<std::int32_t>::max())
        Fail(valueAt, "array entry out of range");
      values.push_back(static_cast<int>(*v));
    }
    arrays_.push_back({id, std::move(values)});
    return id;
  }

  void ReadTrailingRecords() {
    for (;;) {
      std::size_t at = in_.Offset();
      // The message end is required: input that stops at a record boundary without it counts as
      // truncated, even if all members were read.
      if (in_.AtEnd()) Fail(at, "truncated (no message end)");
      std::uint8_t type = in_.U8("record type");
      CountRecord(at);
      switch (type) {
        case kMessageEnd:
          return;  // whatever follows is left over from an older, longer file
        case kBinaryLibrary:
          ReadLibrary(at);
          break;
        case kArraySinglePrimitive:
          // Passing false means that only an array some member has already referred to is kept.
          ReadArray(at, false);
          break;
        case kBinaryObjectString:
          ReadObjectString(at);
          break;
        default:
          Fail(at, "unsupported record type " + std::to_string(type));
      }
    }
  }

  PlayerDetails Resolve() {
    PlayerDetails d;
    // The indices follow the order of kMemberNames, here and in the array list below; changing
    // that order means changing both.
    d.GameUpdateVersion = scalars_[0];
    d.PlayerStaminaLevel = scalars_[1];
    d.PlayerCoins = scalars_[2];
    d.PlayerBoosters = scalars_[3];
    std::vector<int>* out[] = {&d.AchievementsCount, &d.LevelAchStatus, &d.GameAchStatus, &d.LevelsStatus};
    for (std::size_t f = kScalarMembers; f < kFields; ++f) {
      if (nullArray_[f]) continue;  // a null array reads as empty
      const std::vector<int>* found = nullptr;
      // Ids are unique, so at most one array matches. It is copied, not moved, because two members
      // may refer to the same one.
      for (auto& [id, values] : arrays_)
        if (id == references_[f]) found = &values;
      if (!found)
        throw ParseError{"member " + std::string(kMemberNames[f]) + " refers to object " +
                         std::to_string(references_[f]) + ", which is not an integer array in the file"};
      *out[f - kScalarMembers] = *found;
    }
    return d;
  }

  static std::string Printable(std::string_view s) {
    std::string out;
    // Names come from the input, so at most 64 bytes are shown and control characters, quotes and
    // non-ASCII bytes become '?'. That keeps the message short and on one line.
    for (char c : s.substr(0, 64)) out += (c >= 0x20 && c < 0x7f && c != '"') ? c : '?';
    if (s.size() > 64) out += "...";
    return out;
  }

  Cursor in_;
  // Held by reference: the limits must outlive the parser.
  const RecordReaderLimits& limits_;
  std::size_t records_ = 0;
  std::int32_t rootId_ = 0;
  std::int32_t classId_ = 0;
  std::vector<std::int32_t> libraries_;
  std::unordered_set<std::int32_t> objectIds_;
  std::vector<Member> members_;
  std::array<bool, kFields> seen_{};
  std::array<int, kFields> scalars_{};
  std::array<std::int32_t, kFields> references_{};
  std::array<bool, kFields> nullArray_{};
  std::array<bool, kFields> seenValue_{};  // a reference was read for the member
  std::vector<std::pair<std::int32_t, std::vector<int>>> arrays_;
};

}  // namespace

RecordReadResult ReadPlayerDetails(std::span<const std::uint8_t> bytes, const RecordReaderLimits& limits) {
  RecordReadResult result;
  try {
    // The details are assigned only after the whole parse has succeeded, so an error never comes
    // with a half-filled record. Values are checked here only for fitting an int; the ranges of
    // the game are left to KeepInRange.
    result.details = RecordParser(bytes, limits).Parse();
  } catch (const ParseError& e) {
    result.error = e.reason;
  }
  return result;
}

}  // namespace game
