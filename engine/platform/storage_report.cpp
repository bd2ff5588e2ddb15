#include "engine/platform/storage_report.h"

#include <cerrno>
#include <iostream>

namespace engine {

namespace {
// What the player is told about a failed save: what the errno means for them, in a few words.
enum class SaveFailureKind { kFull, kNotWritable, kOther };
SaveFailureKind KindOf(int code) {
  switch (code) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:  // over a size limit: to the player, the same as a full storage
      return SaveFailureKind::kFull;
    case EROFS:
    case EACCES:
    case EPERM:
      return SaveFailureKind::kNotWritable;
    default:
      return SaveFailureKind::kOther;
  }
}
}  // namespace

void StorageReport::SetOutput(std::ostream& out, std::string prefix) {
  out_ = &out;
  prefix_ = std::move(prefix);
}

std::ostream& StorageReport::Out() const { return out_ ? *out_ : std::cerr; }

void StorageReport::Note(std::string_view line) { Out() << prefix_ << line << "\n"; }

void StorageReport::Tell(std::string words) { notices_.push_back(std::move(words)); }

std::string StorageReport::TakeNotice() {
  if (notices_.empty()) return {};
  std::string words = std::move(notices_.front());
  notices_.pop_front();
  return words;
}

void StorageReport::SaveFailed(std::string_view what, const IoStatus& why, std::string_view shownAs) {
  ++failed_;
  auto counted = failedByWhat_.find(what);
  if (counted == failedByWhat_.end()) counted = failedByWhat_.emplace(std::string(what), 0).first;
  ++counted->second;
  if (why.refused) return;
  const std::string cause = std::string(what) + '\n' + (why.code != 0 ? std::to_string(why.code) : why.error);
  if (causesSaid_.emplace(cause, true).second)
    Out() << prefix_ << "could not save " << what << ": " << why.error << "\n";
  // One notice a kind: a read-only storage fails the record and the preferences alike, and the
  // player needs telling once.
  const SaveFailureKind kind = KindOf(why.code);
  if (!kindsTold_.insert(static_cast<int>(kind)).second) return;
  const std::string name(shownAs.empty() ? what : shownAs);
  switch (kind) {
    case SaveFailureKind::kFull:
      Tell("Could not save " + name + ": the storage is full.");
      break;
    case SaveFailureKind::kNotWritable:
      Tell("Could not save " + name + ": the storage cannot be written to.");
      break;
    case SaveFailureKind::kOther:
      Tell("Could not save " + name + ".");
      break;
  }
}

void StorageReport::ReportAtExit() {
  if (failed_ == 0) return;
  std::string parts;
  for (const auto& [what, count] : failedByWhat_)
    parts += (parts.empty() ? "" : ", ") + what + " " + std::to_string(count);
  Out() << prefix_ << failed_ << (failed_ == 1 ? " save was" : " saves were") << " not written this run ("
        << parts << ")\n";
  failed_ = 0;
  failedByWhat_.clear();
}

}  // namespace engine
