/*
 * Decides what a run starts with and whether it may write the file afterwards. Load sorts the file
 * into one of four states, Open turns that state into a complete record plus a flag for an
 * immediate save, and Save writes a record. They share saveRefused_: Load fills it when a file had
 * to stay in place, nothing here clears it, and Save then refuses for the rest of the object's
 * life. A reset skips Load, so it neither reads nor moves the old file.
 */
#include "game/progress/player_record_file.h"

#include "game/progress/player_details_reader.h"
#include "game/progress/player_details_writer.h"

namespace game {

RecordFileLoad PlayerRecordFile::Load() {
  RecordFileLoad load;
  engine::RemoveLeftoverTemporaries(path_);
  engine::FileRead read = engine::ReadFileBytes(path_, kMaxRecordFileBytes);
  switch (read.outcome) {
    case engine::ReadOutcome::kMissing:
      load.state = RecordFileState::kMissing;
      return load;
    case engine::ReadOutcome::kFailed:
      // Nothing says the record is damaged: it may read fine once the disk or the permissions are
      // mended, so it is neither renamed nor replaced.
      load.state = RecordFileState::kUnreadable;
      load.error = read.error;
      saveRefused_ = "it could not be read at start";
      return load;
    // Takes the same way out as a record that fails to parse: below the switch it is marked
    // invalid and moved aside.
    case engine::ReadOutcome::kTooLarge:
      load.error = path_ + " is far larger than a record";
      break;
    case engine::ReadOutcome::kOk: {
      RecordReadResult parsed = ReadPlayerDetails(read.bytes);
      if (parsed.details) {
        load.state = RecordFileState::kLoaded;
        load.details = std::move(*parsed.details);
        return load;
      }
      load.error = path_ + ": " + parsed.error;
      break;
    }
  }
  load.state = RecordFileState::kInvalid;
  // A successful move frees the path, so saving stays allowed; only a failed move blocks it.
  engine::IoStatus moved = engine::MoveAsideAsBad(path_, &load.backupPath);
  if (!moved) saveRefused_ = "the invalid file could not be kept (" + moved.error + ")";
  return load;
}

OpenedRecord PlayerRecordFile::Open(const RecordShape& shape, bool reset) {
  OpenedRecord opened;
  if (reset) {
    opened.details = FirstRunDetails(shape);
    opened.mustSave = true;
    return opened;
  }
  RecordFileLoad load = Load();
  switch (load.state) {
    case RecordFileState::kMissing:
      opened.details = FirstRunDetails(shape);
      opened.mustSave = true;
      return opened;
    case RecordFileState::kInvalid:
      opened.warning = "player data is invalid: " + load.error +
                       (load.backupPath.empty() ? "; " + saveRefused_ + ", so this run will not save over it"
                                                : "; kept as " + load.backupPath) +
                       "; starting with first-run values";
      opened.details = FirstRunDetails(shape);
      // First-run values may be saved at once only if the bad file was moved out of the way.
      opened.mustSave = !SavesRefused();
      return opened;
    case RecordFileState::kUnreadable:
      opened.warning = "cannot read player data: " + load.error +
                       "; playing with first-run values, and this run will not save over the file";
      opened.details = FirstRunDetails(shape);
      return opened;
    case RecordFileState::kLoaded:
      break;
  }
  opened.details = std::move(load.details);
  // With a shape version of 2, a stored 1 is migrated and must be saved, while a stored 2 or 3 is
  // kept as it is.
  if (opened.details.GameUpdateVersion < shape.GameUpdateVersion) {
    opened.details = MigrateDetails(opened.details, shape);
    opened.migrated = true;
    opened.mustSave = true;
  }
  // Runs after migration so that migrated and unchanged records both end up in range.
  KeepInRange(opened.details, shape);
  return opened;
}

engine::IoStatus PlayerRecordFile::Save(const PlayerDetails& details) {
  if (!saveRefused_.empty())
    return engine::IoStatus::Refused("not saving over " + path_ + ": " + saveRefused_);
  return engine::WriteFileAtomically(path_, WritePlayerDetails(details));
}

}  // namespace game
