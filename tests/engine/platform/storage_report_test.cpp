// What the player is told on screen about saves that failed: a few words for each kind of failure,
// once a kind whichever file failed, in the order they came; lines on the stream stay one a cause.
#include "engine/platform/storage_report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <sstream>
#include <string>
#include <vector>

namespace {

using engine::IoStatus;

// Feeds runs of failed saves to a StorageReport and checks its two outputs separately: a queue of
// notices for the screen, and lines on the stream given to SetOutput. The queue merges failures
// the player would see as the same kind, whichever file failed, while the stream keeps a line for
// each file and cause. A Save holds the arguments of one SaveFailed call.
struct Save {
  const char* what;
  IoStatus why;
  const char* shownAs;
};

// Drains the queue, oldest notice first, so the report is empty afterwards.
std::vector<std::string> Notices(engine::StorageReport& report) {
  std::vector<std::string> out;
  while (report.HasNotice()) out.push_back(report.TakeNotice());
  return out;
}

TEST(StorageReport, EachKindOfFailedSaveIsToldOnScreenOnce) {
  const IoStatus full = IoStatus::Fail("disk full", ENOSPC);
  struct Case {
    const char* name;
    std::vector<Save> saves;
    std::vector<std::string> notices;
    int lines;
  };
  // ENOSPC and EFBIG both read as full, EROFS and EACCES both as not writable, and EIO gives no
  // reason. In the first case three failures are one kind, so one notice remains; the repeated
  // player data failure adds no line, which leaves two. A Refused status produces neither notice
  // nor line.
  const Case cases[] = {
      {"a full storage fails the record and the settings, again and again",
       {{"player data", full, "your progress"},
        {"preferences", full, "your settings"},
        {"player data", full, "your progress"}},
       {"Could not save your progress: the storage is full."},
       2},
      {"read-only, then no permission: the same to the player",
       {{"player data", IoStatus::Fail("ro", EROFS), "your progress"},
        {"preferences", IoStatus::Fail("denied", EACCES), "your settings"}},
       {"Could not save your progress: the storage cannot be written to."},
       2},
      {"over a size limit, then an I/O error: two kinds, in order",
       {{"player data", IoStatus::Fail("too big", EFBIG), "your progress"},
        {"player data", IoStatus::Fail("io", EIO), "your progress"}},
       {"Could not save your progress: the storage is full.", "Could not save your progress."},
       2},
      {"a save refused since the start says nothing new",
       {{"player data", IoStatus::Refused("kept"), "your progress"}},
       {},
       0},
      {"no name for the screen: the file's own",
       {{"player data", IoStatus::Fail("ro", EROFS), ""}},
       {"Could not save player data: the storage cannot be written to."},
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::ostringstream err;
    engine::StorageReport report;
    // Set before the first failure so that the lines land in err, where they can be counted.
    report.SetOutput(err);
    for (const Save& s : c.saves) report.SaveFailed(s.what, s.why, s.shownAs);
    EXPECT_EQ(Notices(report), c.notices);
    // Taking from an empty queue gives an empty string.
    EXPECT_EQ(report.TakeNotice(), "") << "each is taken once";
    const std::string lines = err.str();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), c.lines) << lines;
  }
}

TEST(StorageReport, ToldWordsWaitInTheirOrderBesideTheSavesOnes) {
  engine::StorageReport report;
  std::ostringstream err;
  report.SetOutput(err);
  report.Tell("Your settings could not be read.");
  report.SaveFailed("player data", IoStatus::Fail("ro", EROFS), "your progress");
  // Tell and SaveFailed feed one queue, so the words told first come out first.
  EXPECT_EQ(Notices(report), (std::vector<std::string>{"Your settings could not be read.",
                                                       "Could not save your progress: the storage cannot be "
                                                       "written to."}));
  EXPECT_EQ(err.str().find("Your settings"), std::string::npos) << "words for the screen stay off stderr";
}

}  // namespace
