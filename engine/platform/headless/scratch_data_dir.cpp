/*
 * Makes a uniquely named directory and deletes its whole tree on destruction; an empty path_ marks
 * a failed creation, which the other methods check first.
 */
#include "engine/platform/headless/scratch_data_dir.h"

#include <cstdlib>
#include <filesystem>

namespace engine {

ScratchDataDir::ScratchDataDir(const std::string& prefix) {
  const char* tmp = std::getenv("TMPDIR");
  std::string base = tmp && *tmp ? tmp : "/tmp";
  std::string templ = base + "/" + prefix + "-XXXXXX";
  // mkdtemp fills in the X's in place, so templ holds the real name afterwards.
  if (::mkdtemp(templ.data())) path_ = templ;
}

ScratchDataDir::~ScratchDataDir() {
  if (path_.empty()) return;
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::optional<Storage> ScratchDataDir::GetStorage() const {
  if (path_.empty()) return std::nullopt;
  return Storage::AtDirectory(path_);
}

}  // namespace engine
