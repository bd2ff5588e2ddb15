// Reading size-limited files, atomic replacement, directory creation and keeping bad files aside.
#include "engine/platform/file_io.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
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

TEST(FileIo, DirectoryOf) {
  EXPECT_EQ(DirectoryOf("/a/b/c.dat"), "/a/b");
  EXPECT_EQ(DirectoryOf("/c.dat"), "/");
  EXPECT_EQ(DirectoryOf("c.dat"), ".");
}

}  // namespace
}  // namespace engine
