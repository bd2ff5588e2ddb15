#include "engine/platform/storage_report.h"

#include <iostream>

namespace engine {

void StorageReport::SetOutput(std::ostream& out, std::string prefix) {
  out_ = &out;
  prefix_ = std::move(prefix);
}

std::ostream& StorageReport::Out() const { return out_ ? *out_ : std::cerr; }

void StorageReport::Note(std::string_view line) { Out() << prefix_ << line << "\n"; }

void StorageReport::SaveFailed(std::string_view what, const IoStatus& why) {
  ++failed_;
  auto counted = failedByWhat_.find(what);
  if (counted == failedByWhat_.end()) counted = failedByWhat_.emplace(std::string(what), 0).first;
  ++counted->second;
  if (why.refused) return;
  const std::string cause = std::string(what) + '\n' + (why.code != 0 ? std::to_string(why.code) : why.error);
  if (causesSaid_.emplace(cause, true).second)
    Out() << prefix_ << "could not save " << what << ": " << why.error << "\n";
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
