#include "engine/platform/standard_output.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>

namespace engine {

void KeepStandardStreamsOpen() {
  for (int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
    if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    // open() takes the lowest free number, which is this one.
    const int opened = ::open("/dev/null", O_RDONLY);
    if (opened != fd && opened >= 0) ::close(opened);
  }
}

bool FinishStandardOutput(std::string& error) {
  errno = 0;  // the first failed write's reason, whichever flush meets it
  std::cout.flush();
  const bool streamOk = static_cast<bool>(std::cout);
  const bool flushed = std::fflush(stdout) == 0 && !std::ferror(stdout);
  int err = errno;
  // stdout itself stays open (the C++ runtime flushes it once more at exit); closing a duplicate
  // reports what a close would, such as a network file system's delayed write error.
  bool closed = true;
  if (const int copy = ::dup(STDOUT_FILENO); copy >= 0 && ::close(copy) != 0) {
    closed = false;
    if (err == 0) err = errno;
  }
  if (streamOk && flushed && closed) return true;
  // A write that failed while the buffer filled is long past, and its errno with it: one more
  // byte asks the stream why (the output is already incomplete, so a stray line break costs nothing).
  if (err == 0 && ::write(STDOUT_FILENO, "\n", 1) < 0) err = errno;
  error = "could not write to standard output";
  if (err != 0) error += std::string(": ") + std::strerror(err);
  return false;
}

}  // namespace engine
