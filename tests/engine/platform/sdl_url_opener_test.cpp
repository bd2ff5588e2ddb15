// The desktop's opener helper as the browser service starts it: the address as its one argument, its
// output kept off the game's own stdout and stderr, and its exit status told back as opened or failed.
// Stand-in helpers (small shell scripts) take the place of xdg-open, so no browser is started.
#include "engine/platform/sdl/sdl_url_opener.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "engine/platform/headless/scratch_data_dir.h"
#include "tests/common/files.h"

namespace engine {
namespace {

// Points this process's stdout and stderr at a file while it lives; Text() is what reached them.
class CapturedOutput {
 public:
  explicit CapturedOutput(const std::string& path) : path_(path) {
    std::fflush(nullptr);
    savedOut_ = ::dup(1);
    savedErr_ = ::dup(2);
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(fd, 1);
    ::dup2(fd, 2);
    ::close(fd);
  }
  ~CapturedOutput() { Restore(); }
  std::string Text() {
    Restore();
    return test::ReadText(path_);
  }

 private:
  void Restore() {
    if (savedOut_ < 0) return;
    std::fflush(nullptr);
    ::dup2(savedOut_, 1);
    ::dup2(savedErr_, 2);
    ::close(savedOut_);
    ::close(savedErr_);
    savedOut_ = savedErr_ = -1;
  }
  std::string path_;
  int savedOut_ = -1, savedErr_ = -1;
};

UrlOpenState WaitForOutcome(UrlOpener& opener, std::string& error) {
  for (int i = 0; i < 500; ++i) {
    const UrlOpenState s = opener.Progress(error);
    if (s != UrlOpenState::kOpening) return s;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return UrlOpenState::kOpening;
}

TEST(HelperUrlOpener, TellsWhatTheHelperMadeOfItAndKeepsItsOutputOffTheGames) {
  struct Case {
    const char* name;
    const char* script;  // the helper's body; "" = no such helper
    bool starts;
    UrlOpenState outcome;
    const char* error;  // part of the reason given
  };
  const Case cases[] = {
      {"opened", "echo \"$1\" > \"$(dirname \"$0\")/got\"; echo chatter; echo warning >&2; exit 0", true,
       UrlOpenState::kOpened, ""},
      {"no browser for it", "echo 'no method available' >&2; exit 3", true, UrlOpenState::kFailed,
       "exit status 3"},
      {"no helper at all", "", false, UrlOpenState::kNone, "cannot start"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDataDir dir;
    const std::string helper = dir.Path() + "/opener";
    if (*c.script) {
      test::WriteText(helper, std::string("#!/bin/sh\n") + c.script + "\n");
      ::chmod(helper.c_str(), 0700);
    }
    auto opener = MakeSdlUrlOpener(helper);
    std::string error;
    CapturedOutput output(dir.Path() + "/output");
    ASSERT_EQ(opener->Open("https://example.com/a?b=1", error), c.starts) << error;
    if (c.starts) {
      EXPECT_EQ(WaitForOutcome(*opener, error), c.outcome);
    }
    EXPECT_EQ(output.Text(), "") << "nothing of the helper's reached the game's stdout or stderr";
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
    if (c.outcome == UrlOpenState::kOpened) {
      EXPECT_EQ(test::ReadText(dir.Path() + "/got"), "https://example.com/a?b=1\n");
    }
  }
}

}  // namespace
}  // namespace engine
