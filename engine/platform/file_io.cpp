#include "engine/platform/file_io.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string_view>
#include <utility>

namespace engine {
namespace {

constexpr std::string_view kTemporaryMarker = ".tmp-";
constexpr std::size_t kRandomChars = 6;  // mkstemp replaces six X

std::string Reason(const char* what, const std::string& path, int err) {
  return std::string(what) + " " + path + ": " + std::strerror(err);
}

IoStatus Failure(const char* what, const std::string& path, int err) {
  return IoStatus::Fail(Reason(what, path, err), err);
}

bool IsAlnum(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

// What a temporary name made from our pattern tells: nothing when it is not one of ours; else the
// process that made it (0 for the older form without a process id, "<base>.tmp-" and six letters).
std::optional<long> TemporaryOwner(std::string_view name, std::string_view base) {
  if (!name.starts_with(base) ||
      name.substr(base.size()).substr(0, kTemporaryMarker.size()) != kTemporaryMarker)
    return std::nullopt;
  std::string_view rest = name.substr(base.size() + kTemporaryMarker.size());
  if (rest.size() < kRandomChars) return std::nullopt;
  const std::string_view random = rest.substr(rest.size() - kRandomChars);
  if (!std::all_of(random.begin(), random.end(), IsAlnum)) return std::nullopt;
  rest.remove_suffix(kRandomChars);
  if (rest.empty()) return 0L;
  // "<pid>-": at most the digits of a long, no sign, no leading zero.
  if (rest.size() < 2 || rest.size() > 19 || rest.back() != '-' || rest.front() == '0') return std::nullopt;
  rest.remove_suffix(1);
  long pid = 0;
  for (char c : rest) {
    if (c < '0' || c > '9') return std::nullopt;
    pid = pid * 10 + (c - '0');
  }
  return pid;
}

// A process that may still be writing its temporary file. Our own id counts as gone: a save runs to
// its end before anything else in the process looks for leftovers. Unknown answers count as alive,
// so that the worst case is a stale file left for a later start.
bool MayBeWriting(long pid) {
  if (pid <= 0 || pid == static_cast<long>(::getpid())) return false;
  if (pid > static_cast<long>(INT_MAX)) return false;  // no such process id
  return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH;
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

// rename() that fails with EEXIST instead of replacing `to`. Linux has it as a flag; elsewhere a hard
// link (which never replaces) and an unlink of the old name do the same.
int RenameNoReplace(const std::string& from, const std::string& to) {
#ifdef RENAME_NOREPLACE
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return -1;  // else the file system lacks the flag
#endif
  if (::link(from.c_str(), to.c_str()) != 0) {
    // EMLINK: the browser build's file system, which has no hard links at all.
    if (errno != EPERM && errno != ENOSYS && errno != EOPNOTSUPP && errno != EMLINK) return -1;
    // No hard links here either: look, then rename (a race can still lose a file, as before).
    if (PathExists(to)) {
      errno = EEXIST;
      return -1;
    }
    return ::rename(from.c_str(), to.c_str());
  }
  if (::unlink(from.c_str()) != 0) {
    const int err = errno;
    ::unlink(to.c_str());
    errno = err;
    return -1;
  }
  return 0;
}

}  // namespace

std::string DirectoryOf(const std::string& path) {
  auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

namespace {
std::optional<std::string> RealPath(const std::string& path) {
  char* real = ::realpath(path.c_str(), nullptr);
  if (!real) return std::nullopt;
  std::string out(real);
  std::free(real);
  return out;
}
}  // namespace

bool IsInDirectory(const std::string& path, const std::string& dir) {
  const std::string resolved = ResolveLinks(path);
  if (resolved.empty()) return false;
  const std::optional<std::string> parent = RealPath(DirectoryOf(resolved));
  const std::optional<std::string> real = RealPath(dir);
  return parent && real && *parent == *real;
}

bool IsSameFile(const std::string& a, const std::string& b) {
  struct stat sa, sb;
  return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
         sa.st_ino == sb.st_ino;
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

std::string TemporaryPattern(const std::string& path) {
  return path + std::string(kTemporaryMarker) + std::to_string(::getpid()) + "-" +
         std::string(kRandomChars, 'X');
}

}  // namespace

void SetAfterDurableWrite(void (*hook)()) { afterDurableWrite = hook; }

std::string ResolveLinks(const std::string& path, std::string* error) {
  constexpr int kMaxLinks = 40;  // the kernel's own limit for a path walk
  std::string at = path;
  for (int hops = 0; hops <= kMaxLinks; ++hops) {
    struct stat st;
    if (::lstat(at.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return at;
    std::string target(static_cast<std::size_t>(PATH_MAX), '\0');
    const ssize_t n = ::readlink(at.c_str(), target.data(), target.size());
    if (n < 0 || static_cast<std::size_t>(n) >= target.size()) {
      if (error) *error = Reason("read the link", at, n < 0 ? errno : ENAMETOOLONG);
      return {};
    }
    target.resize(static_cast<std::size_t>(n));
    if (target.starts_with('/')) {
      at = std::move(target);
    } else {
      at = DirectoryOf(at);
      at += '/';
      at += target;
    }
  }
  if (error) *error = Reason("follow the links of", path, ELOOP);
  return {};
}

IoStatus WriteFileAtomically(const std::string& linkOrPath, std::span<const std::uint8_t> bytes) {
  // A link is written through: the new file replaces its target, in the target's folder, and the
  // link stays as the player made it.
  std::string why;
  const std::string path = ResolveLinks(linkOrPath, &why);
  if (path.empty()) return IoStatus::Fail("not saving " + linkOrPath + ": cannot " + why);
  std::string tmp = TemporaryPattern(path);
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

int RemoveLeftoverTemporaries(const std::string& linkOrPath) {
  // A linked file's temporaries are made beside its target.
  const std::string path = ResolveLinks(linkOrPath, nullptr);
  if (path.empty()) return 0;
  const std::string dir = DirectoryOf(path);
  const std::size_t slash = path.find_last_of('/');
  const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
  if (base.empty()) return 0;
  DIR* d = ::opendir(dir.c_str());
  if (!d) return 0;  // nothing to clean; the first save will report a directory it cannot use
  int removed = 0;
  while (const dirent* entry = ::readdir(d)) {
    const std::optional<long> owner = TemporaryOwner(entry->d_name, base);
    // Another copy of the game on the same data directory may be saving right now.
    if (!owner || MayBeWriting(*owner)) continue;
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
  for (int i = 0; i < kMaxSetAside; ++i) {
    const std::string target = path + ".bad" + (i == 0 ? std::string() : "." + std::to_string(i));
    // No-replace: a name taken between a look and the rename must not lose the file kept there.
    if (RenameNoReplace(path, target) != 0) {
      if (errno == EEXIST) continue;
      return Failure("move aside", path, errno);
    }
    SyncDirectory(DirectoryOf(path));
    if (afterDurableWrite) afterDurableWrite();
    if (backupPath) *backupPath = target;
    return IoStatus::Ok();
  }
  return IoStatus::Fail("move aside " + path + ": " + std::to_string(kMaxSetAside) +
                        " earlier copies are already kept beside it (" + path + ".bad ... .bad." +
                        std::to_string(kMaxSetAside - 1) + "); remove some to make room");
}

}  // namespace engine
