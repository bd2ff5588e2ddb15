#include "engine/platform/file_io.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>

namespace engine {
namespace {

constexpr const char* kTemporarySuffix = ".tmp-XXXXXX";  // mkstemp replaces the six X

std::string Reason(const char* what, const std::string& path, int err) {
  return std::string(what) + " " + path + ": " + std::strerror(err);
}

IoStatus Failure(const char* what, const std::string& path, int err) {
  return IoStatus::Fail(Reason(what, path, err), err);
}

// True for "<base>.tmp-" followed by six letters or digits, the names mkstemp makes from our pattern.
bool IsOurTemporary(std::string_view name, std::string_view base) {
  constexpr std::string_view kMarker = ".tmp-";
  constexpr std::size_t kRandomChars = 6;
  if (name.size() != base.size() + kMarker.size() + kRandomChars) return false;
  if (!name.starts_with(base) || name.substr(base.size(), kMarker.size()) != kMarker) return false;
  for (char c : name.substr(base.size() + kMarker.size()))
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
  return true;
}

// Retries close-free syscalls interrupted by a signal.
template <class F>
auto RetryEintr(F f) {
  decltype(f()) r;
  do {
    r = f();
  } while (r < 0 && errno == EINTR);
  return r;
}

bool WriteAll(int fd, const std::uint8_t* data, std::size_t size, int* err) {
  while (size > 0) {
    ssize_t n = RetryEintr([&] { return ::write(fd, data, size); });
    if (n < 0) {
      *err = errno;
      return false;
    }
    if (n == 0) {  // should not happen for regular files; treat as a full disk
      *err = ENOSPC;
      return false;
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

// Makes the rename itself durable. Some file systems refuse fsync on a directory (EINVAL); the new
// file is already in place by then, so this is best effort and never turns a save into a failure.
void SyncDirectory(const std::string& dir) {
  int fd = RetryEintr([&] { return ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); });
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

std::string DirectoryOf(const std::string& path) {
  auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

bool PathExists(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0;
}

FileRead ReadFileBytes(const std::string& path, std::size_t maxBytes) {
  FileRead result;
  // O_NONBLOCK so that a FIFO planted at the path cannot hang the game; regular files ignore it.
  int fd = RetryEintr([&] { return ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK); });
  if (fd < 0) {
    int err = errno;
    if (err == ENOENT) {
      result.outcome = ReadOutcome::kMissing;
    } else {
      result.outcome = ReadOutcome::kFailed;
      result.error = Reason("open", path, err);
    }
    return result;
  }
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    result.outcome = ReadOutcome::kFailed;
    result.error = "read " + path + ": not a regular file";
    return result;
  }
  if (st.st_size < 0 || static_cast<std::uint64_t>(st.st_size) > maxBytes) {
    ::close(fd);
    result.outcome = ReadOutcome::kTooLarge;
    result.error = "read " + path + ": file is " + std::to_string(st.st_size) + " bytes, more than " +
                   std::to_string(maxBytes);
    return result;
  }
  // The size may change under us; read at most one byte past the limit to notice growth.
  result.bytes.resize(static_cast<std::size_t>(st.st_size) + 1);
  std::size_t have = 0;
  for (;;) {
    if (have == result.bytes.size()) {
      if (result.bytes.size() > maxBytes) break;
      result.bytes.resize(std::min(maxBytes + 1, result.bytes.size() * 2 + 64));
    }
    ssize_t n =
        RetryEintr([&] { return ::read(fd, result.bytes.data() + have, result.bytes.size() - have); });
    if (n < 0) {
      int err = errno;
      ::close(fd);
      result.bytes.clear();
      result.outcome = ReadOutcome::kFailed;
      result.error = Reason("read", path, err);
      return result;
    }
    if (n == 0) break;
    have += static_cast<std::size_t>(n);
  }
  ::close(fd);
  if (have > maxBytes) {
    result.bytes.clear();
    result.outcome = ReadOutcome::kTooLarge;
    result.error = "read " + path + ": file is larger than " + std::to_string(maxBytes) + " bytes";
    return result;
  }
  result.bytes.resize(have);
  result.outcome = ReadOutcome::kOk;
  return result;
}

namespace {
void (*afterDurableWrite)() = nullptr;
}  // namespace

void SetAfterDurableWrite(void (*hook)()) { afterDurableWrite = hook; }

IoStatus WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes) {
  std::string tmp = path + kTemporarySuffix;
  int fd = ::mkstemp(tmp.data());  // O_EXCL, mode 0600: private, and never an existing file
  if (fd < 0) return Failure("create temporary file for", path, errno);

  auto fail = [&](const char* what, int err) {
    ::unlink(tmp.c_str());
    return Failure(what, path, err);
  };
  int err = 0;
  if (!WriteAll(fd, bytes.data(), bytes.size(), &err)) {
    ::close(fd);
    return fail("write", err);
  }
  if (::fsync(fd) != 0) {
    err = errno;
    ::close(fd);
    return fail("fsync", err);
  }
  if (::close(fd) != 0) return fail("close", errno);
  if (::rename(tmp.c_str(), path.c_str()) != 0) return fail("rename temporary file over", errno);
  SyncDirectory(DirectoryOf(path));
  if (afterDurableWrite) afterDurableWrite();
  return IoStatus::Ok();
}

int RemoveLeftoverTemporaries(const std::string& path) {
  const std::string dir = DirectoryOf(path);
  const std::size_t slash = path.find_last_of('/');
  const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
  if (base.empty()) return 0;
  DIR* d = ::opendir(dir.c_str());
  if (!d) return 0;  // nothing to clean; the first save will report a directory it cannot use
  int removed = 0;
  while (const dirent* entry = ::readdir(d)) {
    if (!IsOurTemporary(entry->d_name, base)) continue;
    const std::string victim = dir + "/" + entry->d_name;
    struct stat st;
    // lstat: a link or directory of that name is not one of ours, whatever it is called.
    if (::lstat(victim.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::unlink(victim.c_str()) == 0) ++removed;
  }
  ::closedir(d);
  return removed;
}

IoStatus WriteFileAtomically(const std::string& path, const std::string& text) {
  return WriteFileAtomically(
      path, std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

IoStatus MakeDirectories(const std::string& dir) {
  if (dir.empty()) return IoStatus::Fail("empty directory path");
  std::string sofar;
  std::size_t pos = 0;
  while (pos <= dir.size()) {
    std::size_t next = dir.find('/', pos);
    if (next == std::string::npos) next = dir.size();
    sofar = dir.substr(0, next);
    pos = next + 1;
    if (sofar.empty() || sofar == "." || sofar == "..") continue;
    if (::mkdir(sofar.c_str(), 0700) != 0 && errno != EEXIST)
      return Failure("create directory", sofar, errno);
  }
  struct stat st;
  if (::stat(dir.c_str(), &st) != 0) return Failure("create directory", dir, errno);
  if (!S_ISDIR(st.st_mode)) return IoStatus::Fail("create directory " + dir + ": not a directory");
  return IoStatus::Ok();
}

IoStatus MoveAsideAsBad(const std::string& path, std::string* backupPath) {
  constexpr int kMaxBackups = 100;
  std::string target;
  for (int i = 0; i < kMaxBackups; ++i) {
    target = path + ".bad" + (i == 0 ? std::string() : "." + std::to_string(i));
    if (!PathExists(target)) break;
  }
  if (::rename(path.c_str(), target.c_str()) != 0) return Failure("move aside", path, errno);
  SyncDirectory(DirectoryOf(path));
  if (afterDurableWrite) afterDurableWrite();
  if (backupPath) *backupPath = target;
  return IoStatus::Ok();
}

}  // namespace engine
