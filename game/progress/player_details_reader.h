#pragma once
// Reads the player record from an MS-NRBF stream, treating the bytes as hostile.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "game/progress/player_details.h"

namespace game {

/// Bounds on what the reader accepts. Every length and count in the stream is checked against these
/// and against the bytes that remain before anything is allocated; the reader never recurses.
struct RecordReaderLimits {
  std::size_t maxArrayLength = 4096;  ///< entries per array (the game uses 5 and 10)
  std::size_t maxStringBytes = 1024;  ///< bytes per length-prefixed string
  std::size_t maxMembers = 64;        ///< members of the class record
  std::size_t maxRecords = 4096;      ///< records in the stream
};

struct RecordReadResult {
  std::optional<PlayerDetails> details;  ///< set when the stream is a valid record
  std::string error;                     ///< otherwise a one-line reason, with the byte offset
};

/// Parses the record. Accepted: the serialization header (version 1.0); binary library records
/// anywhere; one ClassWithMembersAndTypes record named "SaveLoadData+PlayerDetails" as the root, whose
/// eight members are found by name (in any order, other members of primitive, string or primitive
/// array type skipped); integer scalars and integer arrays of any length up to the limit, referenced
/// or inline, null arrays read as empty; strings and other primitive arrays skipped; a message end,
/// after which any bytes are ignored. Everything else is rejected with a reason.
RecordReadResult ReadPlayerDetails(std::span<const std::uint8_t> bytes,
                                   const RecordReaderLimits& limits = {});

}  // namespace game
