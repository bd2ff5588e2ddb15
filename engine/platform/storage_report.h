#pragma once
// What a run says about its data files: a bad file found at start, the first save failure of each
// cause, and at exit how many saves failed. A full or read-only disk fails every save of a run; one
// line per cause tells the player as much as thirty would. Besides the lines (stderr, which nobody
// reads on a phone), a few plain words per kind of problem wait for the game to show them on screen.
#include <deque>
#include <iosfwd>
#include <map>
#include <set>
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
  /// unreadable and is only counted. The first failure of each kind (storage full, storage not
  /// writable, anything else) also leaves words for the screen, naming the file as `shownAs` ("your
  /// progress"; `what` when empty): "Could not save your progress: the storage is full."
  void SaveFailed(std::string_view what, const IoStatus& why, std::string_view shownAs = {});

  /// Leaves `words` to be shown on screen (a file found unreadable at start, say).
  void Tell(std::string words);
  /// The oldest words not yet shown, taken from the queue (each is shown once); empty when none.
  std::string TakeNotice();
  bool HasNotice() const { return !notices_.empty(); }

  int FailedSaves() const { return failed_; }
  /// "4 saves were not written this run (player data 3, preferences 1)", once; nothing when none failed.
  void ReportAtExit();

 private:
  std::ostream& Out() const;

  std::ostream* out_ = nullptr;
  std::string prefix_ = "tagfield: ";
  std::map<std::string, int, std::less<>> failedByWhat_;
  std::map<std::string, bool, std::less<>> causesSaid_;
  std::set<int> kindsTold_;  // kinds of save failure already left for the screen
  std::deque<std::string> notices_;
  int failed_ = 0;
};

}  // namespace engine
