// The data directory: created when missing, absolute, from an override or the platform.
#include "engine/platform/storage.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "engine/platform/headless/scratch_data_dir.h"

namespace engine {
namespace {

// Makes data directories below scratch ones, then checks the path that Storage reports and,
// through stat, what is really on disk. AtDirectory takes an explicit path, while ForApp works
// from the platform's data home. The working directory and the environment belong to the whole
// process, so the tests that change them put them back.
bool IsDirectory(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

TEST(Storage, OverrideDirectoryIsCreatedWithItsParents) {
  ScratchDataDir scratch("tagfield-storage");
  std::string error;
  auto storage = Storage::AtDirectory(scratch.Path() + "/deep/data/", &error);
  ASSERT_TRUE(storage) << error;
  // The trailing slash is dropped, so PathOf can join names with a single separator.
  EXPECT_EQ(storage->DataDir(), scratch.Path() + "/deep/data");
  EXPECT_TRUE(IsDirectory(storage->DataDir()));
  EXPECT_EQ(storage->PathOf("/PlayerDetails.dat"), storage->DataDir() + "/PlayerDetails.dat");
  EXPECT_EQ(storage->PathOf("prefs.json"), storage->DataDir() + "/prefs.json");
}

TEST(Storage, RelativeOverrideBecomesAbsolute) {
  ScratchDataDir scratch("tagfield-storage");
  // With a null buffer getcwd allocates the result itself, which is why it is freed below.
  char* cwd = ::getcwd(nullptr, 0);
  ASSERT_EQ(::chdir(scratch.Path().c_str()), 0);
  // "rel" has to be resolved during this call, since the working directory is changed back before
  // the result is checked.
  auto storage = Storage::AtDirectory("rel");
  ASSERT_EQ(::chdir(cwd), 0);
  std::free(cwd);
  ASSERT_TRUE(storage);
  EXPECT_EQ(storage->DataDir(), scratch.Path() + "/rel");
}

TEST(Storage, AFileInTheWayIsAnError) {
  ScratchDataDir scratch("tagfield-storage");
  std::ofstream(scratch.Path() + "/file") << "x";
  std::string error;
  EXPECT_FALSE(Storage::AtDirectory(scratch.Path() + "/file", &error));
  EXPECT_NE(error.find("not a directory"), std::string::npos) << error;
  // Here the file stands where a parent directory is needed, so sub cannot be created.
  EXPECT_FALSE(Storage::AtDirectory(scratch.Path() + "/file/sub", &error));
  EXPECT_FALSE(error.empty());
}

TEST(Storage, PlatformDirectoryFollowsTheUsersDataHome) {
  ScratchDataDir scratch("tagfield-storage");
  const char* old = std::getenv("XDG_DATA_HOME");
  // Copied because the setenv call may invalidate the string getenv returned.
  std::string saved = old ? old : "";
  ::setenv("XDG_DATA_HOME", scratch.Path().c_str(), 1);
  std::string error;
  auto storage = Storage::ForApp("", "tagfield-test", &error);
  // Restored before the assertion, which would return early on failure and leave later tests with
  // the changed variable.
  if (old)
    ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
  else
    ::unsetenv("XDG_DATA_HOME");
  ASSERT_TRUE(storage) << error;
  EXPECT_EQ(storage->DataDir(), scratch.Path() + "/tagfield-test");
  EXPECT_TRUE(IsDirectory(storage->DataDir()));
}

TEST(ScratchDataDir, IsRemovedWithEverythingInIt) {
  std::string path;
  {
    ScratchDataDir scratch("tagfield-scratch");
    ASSERT_TRUE(scratch.Ok());
    path = scratch.Path();
    ::mkdir((path + "/sub").c_str(), 0700);
    // A file inside a subdirectory makes the removal recursive, as a directory that is not empty
    // cannot simply be removed.
    std::ofstream(path + "/sub/file") << "x";
  }
  EXPECT_FALSE(IsDirectory(path));
}

}  // namespace
}  // namespace engine
