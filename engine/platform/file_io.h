#pragma once
// Small, crash-safe file operations for the app's own data files (player record, preferences).
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine {

/// Outcome of a file operation: ok, or a one-line reason ("open /x/y: Permission denied").
struct IoStatus {
  bool ok = true;
  std::string error;
  int code = 0;          ///< the errno behind a failure, 0 when there was none
  bool refused = false;  ///< not attempted: the file could not be read at start, so it is not replaced

  static IoStatus Ok() { return {}; }
  static IoStatus Fail(std::string reason, int code = 0) { return {false, std::move(reason), code}; }
  static IoStatus Refused(std::string reason) { return {false, std::move(reason), 0, true}; }
  explicit operator bool() const { return ok; }
};

enum class ReadOutcome {
  kOk,        ///< bytes holds the whole file
  kMissing,   ///< nothing at the path
  kTooLarge,  ///< larger than the limit; nothing read
  kFailed,    ///< exists but could not be read (permissions, a directory, I/O error)
};

struct FileRead {
  ReadOutcome outcome = ReadOutcome::kFailed;
  std::vector<std::uint8_t> bytes;
  std::string error;  ///< set unless kOk or kMissing
};

/// Reads a whole regular file of at most `maxBytes` bytes. Never allocates more than maxBytes + 1.
FileRead ReadFileBytes(const std::string& path, std::size_t maxBytes);

/// Replaces the file at `path` with `bytes` so that a crash, kill or full disk at any moment leaves
/// either the old file or the new one, never a mix: writes a temporary file in the same directory
/// (named "<file>.tmp-<process id>-" and six random letters), fsyncs it, renames it over `path`, then
/// fsyncs the directory. A symbolic link at `path` is written through: its target is replaced (in
/// the target's directory) and the link stays. On failure the old file is untouched and the
/// temporary file is removed.
IoStatus WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes);
IoStatus WriteFileAtomically(const std::string& path, const std::string& text);

/// Removes the temporary files that WriteFileAtomically(path, ...) leaves when the process dies
/// between creating one and renaming it: regular files beside `path` (beside its target when it is a
/// link) named "<file name>.tmp-<process id>-" and six letters or digits whose process is gone, or
/// "<file name>.tmp-" and six letters or digits (the older form). A file of a live process is left
/// alone: another copy of the game on the same directory may be saving. Nothing else is touched.
/// Call at start, before the first save of `path`. Returns how many were removed.
int RemoveLeftoverTemporaries(const std::string& path);

/// True if anything (file, directory, dangling link) exists at `path`.
bool PathExists(const std::string& path);

/// Creates `dir` and any missing parents (mode 0700 for new ones). Ok if it already is a directory.
IoStatus MakeDirectories(const std::string& dir);

/// How many set-aside copies of one file MoveAsideAsBad keeps: ".bad", ".bad.1" ... ".bad.99".
inline constexpr int kMaxSetAside = 100;

/// Moves a damaged file out of the way without destroying it: renames `path` to `path + ".bad"`, or
/// to the first free name of ".bad.1" ... ".bad.99". A kept copy is never replaced: when every name
/// is taken the move fails with a reason and `path` stays. On success `backupPath` receives the new
/// name.
IoStatus MoveAsideAsBad(const std::string& path, std::string* backupPath);

/// The file a path names once symbolic links are followed (the path itself when it is no link, or
/// when nothing is there). The target need not exist. Returns "" with a reason in `error` (if given)
/// for a link that cannot be read or a loop of links.
std::string ResolveLinks(const std::string& path, std::string* error = nullptr);

/// True when `path`, its links followed, names an entry directly inside the directory `dir` (both
/// compared as real paths). False when either cannot be resolved.
bool IsInDirectory(const std::string& path, const std::string& dir);

/// True when both paths exist and, links followed, are the same file (hard links included).
bool IsSameFile(const std::string& a, const std::string& b);

/// The directory part of `path` ("." when there is none).
std::string DirectoryOf(const std::string& path);

}  // namespace engine
