// ProgramDir on Linux and Android: the link the kernel keeps to the running program.
#include <filesystem>
#include <system_error>

#include "engine/platform/data_folder.h"

namespace engine {

std::string ProgramDir() {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string() : program.parent_path().string();
}

}  // namespace engine
