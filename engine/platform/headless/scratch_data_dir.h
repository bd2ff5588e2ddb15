#pragma once
// A throwaway data directory for tests and runs that must not touch the player's real files.
#include <optional>
#include <string>

#include "engine/platform/storage.h"

namespace engine {

/// Creates a fresh, empty directory under $TMPDIR (or /tmp) and removes it, with everything in it,
/// when destroyed. Not copyable.
class ScratchDataDir {
 public:
  explicit ScratchDataDir(const std::string& prefix = "tagfield");
  ~ScratchDataDir();
  ScratchDataDir(const ScratchDataDir&) = delete;
  ScratchDataDir& operator=(const ScratchDataDir&) = delete;

  /// False if the directory could not be created (then Path() is empty).
  bool Ok() const { return !path_.empty(); }
  const std::string& Path() const { return path_; }
  /// A Storage over this directory (valid while this object lives); nothing if !Ok().
  std::optional<Storage> GetStorage() const;

 private:
  std::string path_;
};

}  // namespace engine
