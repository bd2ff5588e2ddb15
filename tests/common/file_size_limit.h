#pragma once
// Makes writes fail part way, as a full disk does, even for root: the process's file size limit.
#include <sys/resource.h>

#include <csignal>

#include "tests/common/test_platform.h"

namespace test {

class FileSizeLimit {
 public:
  /// Whether writes past the limit fail here (not under node: see test_platform.h).
  static constexpr bool kEnforced = !kWasmBuild;
  explicit FileSizeLimit(rlim_t bytes) {
    previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);  // else the kernel kills the process
    ::getrlimit(RLIMIT_FSIZE, &previous_);
    rlimit limit = previous_;
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &previous_);
    std::signal(SIGXFSZ, previousHandler_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit previous_{};
  void (*previousHandler_)(int) = nullptr;
};

}  // namespace test
