#pragma once
// The player record's file: loading with migration and bad-file recovery, and crash-safe saving.
#include <cstddef>
#include <string>

#include "engine/platform/file_io.h"
#include "game/progress/player_details.h"

namespace game {

/// The record file's name in the data directory.
inline constexpr const char* kPlayerFileName = "/PlayerDetails.dat";
/// Files larger than this are not a record of ours (the first-run record is 450 bytes).
inline constexpr std::size_t kMaxRecordFileBytes = 1 << 20;

enum class RecordFileState {
  kLoaded,      ///< read and valid
  kMissing,     ///< no file at the path
  kInvalid,     ///< read, but not a valid record of ours (or far too large); moved aside when possible
  kUnreadable,  ///< exists but could not be read (permissions, I/O error, not a regular file); left in place
};

struct RecordFileLoad {
  RecordFileState state = RecordFileState::kMissing;
  PlayerDetails details;   ///< the record as stored (kLoaded only)
  std::string error;       ///< kInvalid, kUnreadable: why the file was rejected
  std::string backupPath;  ///< kInvalid: where the file was kept ("" if it could not be moved)
};

/// What the store starts a run with.
struct OpenedRecord {
  PlayerDetails details;  ///< always complete and in range for the shape
  bool mustSave = false;  ///< first-run or migrated values that are not yet on disk
  bool migrated = false;  ///< an older version was brought up to date
  std::string warning;    ///< one line when an invalid or unreadable file was found, else empty
};

class PlayerRecordFile {
 public:
  /// `path` is the full file path (data directory + kPlayerFileName).
  explicit PlayerRecordFile(std::string path) : path_(std::move(path)) {}

  const std::string& Path() const { return path_; }

  /// Reads the file, after removing temporary files a killed save left beside it. An invalid file is
  /// moved aside to "<path>.bad" so that the next save cannot overwrite what the player had. A file
  /// that cannot be read stays where it is, and so does an invalid one that cannot be moved: then
  /// every later save of this run is refused.
  RecordFileLoad Load();

  /// The record for the start of a run: first-run values when `reset`, when there is no file or when
  /// it is invalid or unreadable; otherwise the stored record, migrated when its version is older
  /// than `shape.GameUpdateVersion` (same or newer versions are kept), then made safe with KeepInRange.
  OpenedRecord Open(const RecordShape& shape, bool reset);

  /// Writes the record atomically (temporary file, fsync, rename, fsync of the directory). On failure
  /// the previous file is intact and the reason is returned; refused (IoStatus::refused) after a
  /// Load that had to leave a file in place.
  engine::IoStatus Save(const PlayerDetails& details);
  bool SavesRefused() const { return !saveRefused_.empty(); }

 private:
  std::string path_;
  std::string saveRefused_;  // why saving would destroy a file we could not keep
};

}  // namespace game
