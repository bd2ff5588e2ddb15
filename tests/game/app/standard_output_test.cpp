// The program's output as a shell sees it: a summary or dump that cannot be delivered (a full disk,
// a closed stream) fails the run with one line, and a closed stream never lets a file take its place.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "engine/platform/headless/scratch_data_dir.h"
#include "tests/common/files.h"
#include "tests/common/test_platform.h"

namespace {

struct ShellRun {
  int code;
  std::string err;
};

ShellRun Shell(const std::string& dir, const std::string& args, const std::string& redirect) {
  const std::string errFile = dir + "/err.txt";
  const std::string command =
      "'" + std::string(TAGFIELD_PROGRAM) + "' " + args + " " + redirect + " 2>'" + errFile + "'";
  const int status = std::system(command.c_str());
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, test::ReadText(errFile)};
}

TEST(StandardOutput, AnUndeliveredSummaryOrDumpFailsWithOneLine) {
  if (!test::kCanRunCommands)
    GTEST_SKIP() << "runs the game through a shell, which this platform cannot start";
  engine::ScratchDataDir dir;
  const std::string data = dir.Path() + "/data";
  const std::string play = "--headless --level 2 --frames 3 --seed 1 --data-dir '" + data + "'";
  ASSERT_EQ(Shell(dir.Path(), play, ">/dev/null").code, 0);
  const test::Bytes record = test::ReadBytes(data + "/PlayerDetails.dat");
  struct Case {
    const char* what;
    std::string args, redirect;
    int code;
    const char* reason;  // nullptr: no line
  };
  const Case cases[] = {
      {"summary to a full disk", play, ">/dev/full", 1, "No space left on device"},
      {"summary to a closed stream", play, ">&-", 1, "Bad file descriptor"},
      {"dump to a full disk", "--dump-save '" + data + "/PlayerDetails.dat'", ">/dev/full", 1,
       "No space left on device"},
      {"help to a full disk", "--help", ">/dev/full", 1, "No space left on device"},
      {"a bad option keeps its status", "--bogus", ">/dev/full", 2, nullptr},
      {"summary delivered", play, ">/dev/null", 0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ShellRun r = Shell(dir.Path(), c.args, c.redirect);
    EXPECT_EQ(r.code, c.code) << r.err;
    if (c.reason) {
      EXPECT_EQ(r.err, std::string("tagfield: could not write to standard output: ") + c.reason + "\n");
    } else if (c.code == 0) {
      EXPECT_EQ(r.err, "");
    }
    // Whatever happened to the output, the record is the player's and nothing else.
    EXPECT_EQ(test::ReadBytes(data + "/PlayerDetails.dat").size(), record.size());
  }
}

}  // namespace
