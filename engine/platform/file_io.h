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
/// either the old file or the new one, never a mix: writes a temporary file in the same directory,
/// fsyncs it, renames it over `path`, then fsyncs the directory. On failure the old file is untouched
/// and the temporary file is removed.
IoStatus WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes);
IoStatus WriteFileAtomically(const std::string& path, const std::string& text);

/// Called after every successful WriteFileAtomically and MoveAsideAsBad, once the change is as durable
/// as the file system makes it: a platform whose files live in memory until copied out (a browser
/// page's IndexedDB folder) copies them there. One per process; null (the default) for none.
void SetAfterDurableWrite(void (*hook)());

/// Removes the temporary files that WriteFileAtomically(path, ...) leaves when the process dies
/// between creating one and renaming it: regular files in the same directory named exactly
/// "<file name>.tmp-" and six letters or digits. Nothing else is touched. Call at start, before the
/// first save of `path`. Returns how many were removed.
int RemoveLeftoverTemporaries(const std::string& path);

/// True if anything (file, directory, dangling link) exists at `path`.
bool PathExists(const std::string& path);

/// Creates `dir` and any missing parents (mode 0700 for new ones). Ok if it already is a directory.
IoStatus MakeDirectories(const std::string& dir);

/// Moves a damaged file out of the way without destroying it: renames `path` to `path + ".bad"`, or
/// to ".bad.1" ... ".bad.99" when earlier backups exist (the last one is reused once all are taken).
/// On success `backupPath` receives the new name.
IoStatus MoveAsideAsBad(const std::string& path, std::string* backupPath);

/// The directory part of `path` ("." when there is none).
std::string DirectoryOf(const std::string& path);

}  // namespace engine
