#include "game/progress/player_record_file.h"

#include "game/progress/player_details_reader.h"
#include "game/progress/player_details_writer.h"

namespace game {

RecordFileLoad PlayerRecordFile::Load() {
  RecordFileLoad load;
  engine::FileRead read = engine::ReadFileBytes(path_, kMaxRecordFileBytes);
  if (read.outcome == engine::ReadOutcome::kMissing) {
    load.state = RecordFileState::kMissing;
    return load;
  }
  if (read.outcome == engine::ReadOutcome::kOk) {
    RecordReadResult parsed = ReadPlayerDetails(read.bytes);
    if (parsed.details) {
      load.state = RecordFileState::kLoaded;
      load.details = std::move(*parsed.details);
      return load;
    }
    load.error = path_ + ": " + parsed.error;
  } else {
    load.error = read.error;
  }
  load.state = RecordFileState::kBad;
  engine::IoStatus moved = engine::MoveAsideAsBad(path_, &load.backupPath);
  if (!moved) saveRefused_ = "the unreadable file could not be kept (" + moved.error + ")";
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
    case RecordFileState::kBad:
      opened.warning = "player data " + load.error +
                       (load.backupPath.empty() ? "; " + saveRefused_ : "; kept as " + load.backupPath) +
                       "; starting with first-run values";
      opened.details = FirstRunDetails(shape);
      opened.mustSave = true;
      return opened;
    case RecordFileState::kLoaded:
      break;
  }
  opened.details = std::move(load.details);
  if (opened.details.GameUpdateVersion < shape.GameUpdateVersion) {
    opened.details = MigrateDetails(opened.details, shape);
    opened.migrated = true;
    opened.mustSave = true;
  }
  KeepInRange(opened.details, shape);
  return opened;
}

engine::IoStatus PlayerRecordFile::Save(const PlayerDetails& details) {
  if (!saveRefused_.empty()) return engine::IoStatus::Fail("not saving over " + path_ + ": " + saveRefused_);
  return engine::WriteFileAtomically(path_, WritePlayerDetails(details));
}

}  // namespace game
