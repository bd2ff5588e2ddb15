#include "engine/platform/sdl/sdl_url_opener.h"

#if defined(__linux__) && !defined(__ANDROID__)
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <vector>

extern char** environ;
#else
#include <SDL.h>
#endif

namespace engine {

namespace {

#if defined(__linux__) && !defined(__ANDROID__)

// xdg-open returns once the browser has the address (exit status 0), or fails with a status of its
// own; a helper still running after a few seconds is the browser itself, started in the foreground.
class HelperUrlOpener final : public UrlOpener {
 public:
  explicit HelperUrlOpener(std::string helper) : helper_(std::move(helper)) {}
  ~HelperUrlOpener() override { Reap(); }

  bool Open(const std::string& url, std::string& error) override {
    Reap();
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    // Nothing of the helper's or the browser's reaches the game's terminal or reads its input.
    posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&files, 1, 2);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    // A group of its own: Ctrl-C on the game's terminal does not close the browser with it.
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attr, 0);
    std::string address = url;
    char* argv[] = {helper_.data(), address.data(), nullptr};
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, helper_.c_str(), &files, &attr, argv, environ);
    posix_spawnattr_destroy(&attr);
    posix_spawn_file_actions_destroy(&files);
    if (rc != 0) {
      error = "cannot start " + helper_ + ": " + std::strerror(rc);
      return false;
    }
    if (current_ > 0) left_.push_back(current_);  // an earlier one still running: reaped later
    current_ = pid;
    started_ = std::chrono::steady_clock::now();
    return true;
  }

  UrlOpenState Progress(std::string& error) override {
    if (current_ <= 0) return UrlOpenState::kOpened;
    int status = 0;
    const pid_t done = ::waitpid(current_, &status, WNOHANG);
    if (done == 0) {
      if (std::chrono::steady_clock::now() - started_ < kPatience) return UrlOpenState::kOpening;
      left_.push_back(current_);
      current_ = 0;
      return UrlOpenState::kOpened;
    }
    current_ = 0;
    if (done > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0) return UrlOpenState::kOpened;
    if (done < 0)
      error = helper_ + " was lost: " + std::strerror(errno);
    else if (WIFEXITED(status))
      error = helper_ + " failed (exit status " + std::to_string(WEXITSTATUS(status)) + ")";
    else
      error = helper_ + " was stopped by a signal";
    return UrlOpenState::kFailed;
  }

 private:
  static constexpr std::chrono::seconds kPatience{4};

  // Collects helpers that have ended, so none is left a zombie; running ones are left to run.
  void Reap() {
    std::erase_if(left_, [](pid_t pid) { return ::waitpid(pid, nullptr, WNOHANG) != 0; });
  }

  std::string helper_;
  pid_t current_ = 0;
  std::chrono::steady_clock::time_point started_;
  std::vector<pid_t> left_;
};

#else

class SdlUrlOpener final : public UrlOpener {
 public:
  bool Open(const std::string& url, std::string& error) override {
    // SDL_OpenURL needs no initialised subsystem and returns once the system has the address.
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    error = SDL_GetError();
    return false;
  }
};

#endif

}  // namespace

#if defined(__linux__) && !defined(__ANDROID__)
std::unique_ptr<UrlOpener> MakeSdlUrlOpener(std::string helper) {
  return std::make_unique<HelperUrlOpener>(std::move(helper));
}
#else
std::unique_ptr<UrlOpener> MakeSdlUrlOpener(std::string /*helper*/) {
  return std::make_unique<SdlUrlOpener>();
}
#endif

}  // namespace engine
