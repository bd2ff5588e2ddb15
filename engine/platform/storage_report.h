#pragma once
// What a run says about its data files: a bad file found at start, the first save failure of each
// cause, and at exit how many saves failed. A full or read-only disk fails every save of a run; one
// line per cause tells the player as much as thirty would.
#include <iosfwd>
#include <map>
#include <string>
#include <string_view>

#include "engine/platform/file_io.h"

namespace engine {

/// One per engine, in its Persistence. Every line starts with the prefix and ends with a newline.
class StorageReport {
 public:
  /// Lines go to `out` (stderr until set); `out` must outlive the report's use.
  void SetOutput(std::ostream& out, std::string prefix = "tagfield: ");

  /// A one-line notice, printed as given.
  void Note(std::string_view line);
  /// A save of `what` ("player data", "preferences") that did not reach the disk. Prints the first
  /// failure of each cause (the file and its errno, or its reason when there is none); later ones are
  /// only counted. A refused save (IoStatus::refused) was announced when the file was found
  /// unreadable and is only counted.
  void SaveFailed(std::string_view what, const IoStatus& why);

  int FailedSaves() const { return failed_; }
  /// "4 saves were not written this run (player data 3, preferences 1)", once; nothing when none failed.
  void ReportAtExit();

 private:
  std::ostream& Out() const;

  std::ostream* out_ = nullptr;
  std::string prefix_ = "tagfield: ";
  std::map<std::string, int, std::less<>> failedByWhat_;
  std::map<std::string, bool, std::less<>> causesSaid_;
  int failed_ = 0;
};

}  // namespace engine
