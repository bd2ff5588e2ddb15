// Finding the shipped data: next to the program first, then the source tree, then the environment;
// a folder without the expected content is passed over.
#include "engine/platform/data_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/platform/headless/scratch_data_dir.h"
#include "tests/common/test_platform.h"

namespace engine {
namespace {

constexpr const char* kVariable = "TAGFIELD_TEST_DATA_FOLDER";

class DataFolderTest : public ::testing::Test {
 protected:
  void TearDown() override { ::unsetenv(kVariable); }

  // A folder under the scratch dir, holding maps/map01.txt when `withData`.
  std::string Folder(const std::string& relative, bool withData) {
    const std::filesystem::path dir = std::filesystem::path(scratch_.Path()) / relative;
    std::filesystem::create_directories(dir);
    if (withData) {
      std::filesystem::create_directories(dir / "maps");
      std::ofstream(dir / "maps" / "map01.txt") << "x";
    }
    return dir.string();
  }

  DataFolderSearch Search(const std::string& sourceTree) const {
    DataFolderSearch s;
    s.programDir = scratch_.Path() + "/bin";
    s.sourceTree = sourceTree;
    s.environmentVariable = kVariable;
    s.mustContain = "maps/map01.txt";
    return s;
  }

  ScratchDataDir scratch_{"tagfield-datafolder"};
};

TEST_F(DataFolderTest, TakesTheFirstCandidateThatHoldsTheData) {
  struct Case {
    const char* what;
    bool nextToProgram, inSourceTree, inEnvironment;
    const char* expected;  // relative to the scratch dir, or null for none
  };
  for (const Case& c : {
           Case{"all three", true, true, true, "bin/data"},
           Case{"source tree and environment", false, true, true, "src/data"},
           Case{"environment only", false, false, true, "env"},
           Case{"nowhere", false, false, false, nullptr},
       }) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(scratch_.Path() + "/bin");
    std::filesystem::remove_all(scratch_.Path() + "/src");
    std::filesystem::remove_all(scratch_.Path() + "/env");
    // A folder without the data counts as absent, exactly like a missing one.
    Folder("bin/data", c.nextToProgram);
    const std::string source = Folder("src/data", c.inSourceTree);
    ::setenv(kVariable, Folder("env", c.inEnvironment).c_str(), 1);

    const DataFolder found = FindDataFolder(Search(source));
    if (c.expected) {
      ASSERT_TRUE(found.path);
      EXPECT_EQ(*found.path, scratch_.Path() + "/" + c.expected);
    } else {
      EXPECT_FALSE(found.path);
      const std::vector<std::string> all = {scratch_.Path() + "/bin/data", source, scratch_.Path() + "/env"};
      EXPECT_EQ(found.tried, all);  // an error message can say where it looked
    }
  }
}

TEST_F(DataFolderTest, AnUnsetVariableOrUnknownProgramDirIsSkipped) {
  const std::string source = Folder("src/data", true);
  DataFolderSearch s = Search(source);
  s.programDir.clear();
  const DataFolder found = FindDataFolder(s);
  ASSERT_TRUE(found.path);
  EXPECT_EQ(*found.path, source);
  EXPECT_EQ(found.tried, std::vector<std::string>{source});

  s.sourceTree = scratch_.Path() + "/gone";
  const DataFolder none = FindDataFolder(s);
  EXPECT_FALSE(none.path);
  EXPECT_EQ(none.tried, std::vector<std::string>{s.sourceTree});
}

TEST(ProgramDir, IsTheFolderOfThisTestProgram) {
  const std::string dir = ProgramDir();
  ASSERT_FALSE(dir.empty());
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(dir) /
                                      (std::string("engine_platform_tests") + test::kProgramSuffix)));
}

}  // namespace
}  // namespace engine
