// Reading size-limited files, atomic replacement, directory creation and keeping bad files aside.
#include "engine/platform/file_io.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/platform/headless/scratch_data_dir.h"
#include "tests/common/files.h"
#include "tests/common/test_platform.h"

namespace engine {
namespace {

using test::ReadText;
using test::WriteText;

class FileIoTest : public ::testing::Test {
 protected:
  ScratchDataDir dir_{"tagfield-fileio"};
  std::string Path(const std::string& name) const { return dir_.Path() + "/" + name; }
};

TEST_F(FileIoTest, ReadsWholeFilesUpToTheLimit) {
  WriteText(Path("ten"), "0123456789");
  WriteText(Path("empty"), "");
  ASSERT_EQ(::mkdir(Path("dir").c_str(), 0700), 0);
  ASSERT_EQ(::mkfifo(Path("fifo").c_str(), 0600), 0);

  struct Case {
    const char* name;
    std::size_t limit;
    ReadOutcome outcome;
    std::size_t size;
  };
  const Case cases[] = {
      {"ten", 10, ReadOutcome::kOk, 10},    {"ten", 9, ReadOutcome::kTooLarge, 0},
      {"empty", 10, ReadOutcome::kOk, 0},   {"missing", 10, ReadOutcome::kMissing, 0},
      {"dir", 10, ReadOutcome::kFailed, 0}, {"fifo", 10, ReadOutcome::kFailed, 0},  // must not block
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " limit " + std::to_string(c.limit));
    if (std::string_view(c.name) == "fifo" && !test::kHasFifos) continue;
    FileRead read = ReadFileBytes(Path(c.name), c.limit);
    EXPECT_EQ(read.outcome, c.outcome);
    EXPECT_EQ(read.bytes.size(), c.size);
    bool reasonExpected = c.outcome == ReadOutcome::kTooLarge || c.outcome == ReadOutcome::kFailed;
    EXPECT_EQ(!read.error.empty(), reasonExpected) << read.error;
  }
}

TEST_F(FileIoTest, AtomicWriteReplacesTheFileAndLeavesNoTemporaryFile) {
  const std::string path = Path("record");
  ASSERT_TRUE(WriteFileAtomically(path, std::string("first, longer contents")));
  ASSERT_TRUE(WriteFileAtomically(path, std::string("second")));
  EXPECT_EQ(ReadText(path), "second");  // replaced, not overwritten in place
  struct stat st;
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  int files = 0;
  for (auto& e : std::filesystem::directory_iterator(dir_.Path())) files += e.is_regular_file();
  EXPECT_EQ(files, 1);
}

TEST_F(FileIoTest, AtomicWriteIntoAMissingDirectoryFailsWithAReason) {
  IoStatus status = WriteFileAtomically(Path("no/such/dir/record"), std::string("x"));
  EXPECT_FALSE(status);
  EXPECT_NE(status.error.find("no/such/dir/record"), std::string::npos) << status.error;
}

TEST_F(FileIoTest, MakeDirectoriesCreatesParentsAndAcceptsExistingOnes) {
  const std::string deep = Path("a/b/c");
  ASSERT_TRUE(MakeDirectories(deep));
  ASSERT_TRUE(MakeDirectories(deep));
  ASSERT_TRUE(MakeDirectories(deep + "/"));
  struct stat st;
  ASSERT_EQ(::stat(deep.c_str(), &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));
  WriteText(Path("file"), "x");
  EXPECT_FALSE(MakeDirectories(Path("file")));
  EXPECT_FALSE(MakeDirectories(Path("file/sub")));
  EXPECT_FALSE(MakeDirectories(""));
}

TEST_F(FileIoTest, MoveAsideFindsAFreeBackupName) {
  const std::string path = Path("prefs.json");
  std::string backup;
  for (int i = 0; i < 3; ++i) {
    WriteText(path, "v" + std::to_string(i));
    ASSERT_TRUE(MoveAsideAsBad(path, &backup));
    EXPECT_FALSE(PathExists(path));
  }
  EXPECT_EQ(backup, path + ".bad.2");
  EXPECT_EQ(ReadText(path + ".bad"), "v0");
  EXPECT_EQ(ReadText(path + ".bad.1"), "v1");
  EXPECT_EQ(ReadText(path + ".bad.2"), "v2");
  EXPECT_FALSE(MoveAsideAsBad(Path("missing"), &backup));
}

// Past the last free name nothing is moved: every kept copy stays as it was, and the file too.
TEST_F(FileIoTest, MoveAsideNeverReplacesAKeptCopy) {
  const std::string path = Path("rec");
  WriteText(path + ".bad", "kept 0");
  for (int i = 1; i < kMaxSetAside; ++i)
    WriteText(path + ".bad." + std::to_string(i), "kept " + std::to_string(i));
  WriteText(path, "newest");
  std::string backup = "unchanged";
  const IoStatus moved = MoveAsideAsBad(path, &backup);
  EXPECT_FALSE(moved);
  EXPECT_NE(moved.error.find("remove some"), std::string::npos) << moved.error;
  EXPECT_EQ(backup, "unchanged");
  EXPECT_EQ(ReadText(path), "newest");
  EXPECT_EQ(ReadText(path + ".bad"), "kept 0");
  EXPECT_EQ(ReadText(path + ".bad.99"), "kept 99");
  EXPECT_FALSE(PathExists(path + ".bad.100"));
  // A gap is used, wherever it is.
  ASSERT_EQ(::unlink((path + ".bad.42").c_str()), 0);
  ASSERT_TRUE(MoveAsideAsBad(path, &backup));
  EXPECT_EQ(backup, path + ".bad.42");
  EXPECT_EQ(ReadText(path + ".bad.42"), "newest");
}

// Another copy of the game may be saving into the same directory: its temporary file is left alone
// while it lives; what a dead process left, and what this one left, goes.
TEST_F(FileIoTest, LeftoverTemporariesOfLiveProcessesStay) {
  if (!test::kCanRunCommands) GTEST_SKIP() << "needs other processes, which this platform cannot start";
  const pid_t dead = ::fork();
  if (dead == 0) ::_exit(0);
  ASSERT_GT(dead, 0);
  ASSERT_EQ(::waitpid(dead, nullptr, 0), dead);
  const std::string live = std::to_string(::getppid()), self = std::to_string(::getpid());
  struct Case {
    std::string name;
    bool removed;
  };
  const Case cases[] = {
      {"rec.tmp-" + live + "-a1B2c3", false},
      {"rec.tmp-" + std::to_string(dead) + "-a1B2c3", true},
      {"rec.tmp-" + self + "-Zz9yX8", true},
      {"rec.tmp-q1w2e3", true},               // the older form, without a process id
      {"rec.tmp-" + live + "-a1B2c", false},  // not a name we make
      {"rec.tmp-0" + live + "-a1B2c3", false},
      {"rec.tmp--a1B2c3", false},
      {"rec.tmp-12x4-a1B2c3", false},
      {"other.tmp-" + self + "-a1B2c3", false},
  };
  for (const Case& c : cases) WriteText(Path(c.name), "x");
  EXPECT_EQ(RemoveLeftoverTemporaries(Path("rec")), 3);
  for (const Case& c : cases) EXPECT_EQ(PathExists(Path(c.name)), !c.removed) << c.name;
}

// A record that is a link stays a link: the save replaces the target, atomically, in the target's
// folder, and leaves nothing beside the link.
TEST_F(FileIoTest, AtomicWriteThroughALinkReplacesItsTarget) {
  ASSERT_TRUE(MakeDirectories(Path("elsewhere")));
  WriteText(Path("elsewhere/real"), "old");
  ASSERT_EQ(::symlink("elsewhere/real", Path("link").c_str()), 0);
  ASSERT_EQ(::symlink("link", Path("link2").c_str()), 0);  // a link to a link
  ASSERT_EQ(::symlink("elsewhere/not-yet", Path("dangling").c_str()), 0);
  ASSERT_EQ(::symlink("loop", Path("loop").c_str()), 0);

  ASSERT_TRUE(WriteFileAtomically(Path("link2"), std::string("new")));
  EXPECT_EQ(ReadText(Path("elsewhere/real")), "new");
  ASSERT_TRUE(WriteFileAtomically(Path("dangling"), std::string("made")));
  EXPECT_EQ(ReadText(Path("elsewhere/not-yet")), "made");
  struct stat st;
  for (const char* link : {"link", "link2", "dangling"}) {
    ASSERT_EQ(::lstat(Path(link).c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode)) << link;
  }
  const IoStatus looped = WriteFileAtomically(Path("loop"), std::string("x"));
  EXPECT_FALSE(looped);
  EXPECT_NE(looped.error.find("links"), std::string::npos) << looped.error;
  int temporaries = 0;
  for (const char* dir : {"", "elsewhere"})
    for (auto& e : std::filesystem::directory_iterator(Path(dir)))
      temporaries += e.path().filename().string().find(".tmp-") != std::string::npos;
  EXPECT_EQ(temporaries, 0);
}

TEST_F(FileIoTest, SameFileAndInDirectoryFollowLinks) {
  if (!test::kHasHardLinks) GTEST_SKIP() << "no hard links on this platform";
  ASSERT_TRUE(MakeDirectories(Path("data")));
  ASSERT_TRUE(MakeDirectories(Path("out")));
  WriteText(Path("data/rec"), "r");
  ASSERT_EQ(::link(Path("data/rec").c_str(), Path("out/hard").c_str()), 0);
  ASSERT_EQ(::symlink("../data/rec", Path("out/soft").c_str()), 0);
  ASSERT_EQ(::symlink("../data", Path("out/dirlink").c_str()), 0);
  EXPECT_TRUE(IsSameFile(Path("out/hard"), Path("data/rec")));
  EXPECT_TRUE(IsSameFile(Path("out/soft"), Path("data/rec")));
  EXPECT_FALSE(IsSameFile(Path("out/missing"), Path("data/rec")));
  EXPECT_TRUE(IsInDirectory(Path("data/new.jsonl"), Path("data")));
  EXPECT_TRUE(IsInDirectory(Path("out/dirlink/new.jsonl"), Path("data")));
  EXPECT_TRUE(IsInDirectory(Path("out/soft"), Path("data")));
  EXPECT_TRUE(IsInDirectory(Path("out/../data/x"), Path("out/dirlink")));
  EXPECT_FALSE(IsInDirectory(Path("out/hard"), Path("data")));  // a hard link is caught as the same file
  EXPECT_FALSE(IsInDirectory(Path("data/sub/x"), Path("data")));
  EXPECT_FALSE(IsInDirectory(Path("nowhere/x"), Path("data")));
}

TEST(FileIo, DirectoryOf) {
  EXPECT_EQ(DirectoryOf("/a/b/c.dat"), "/a/b");
  EXPECT_EQ(DirectoryOf("/c.dat"), "/");
  EXPECT_EQ(DirectoryOf("c.dat"), ".");
}

}  // namespace
}  // namespace engine
