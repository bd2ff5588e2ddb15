#pragma once
// Opening web addresses without a device: nothing is started; Browser records what was asked.
#include <memory>

#include "engine/platform/browser.h"

namespace engine {

class HeadlessUrlOpener final : public UrlOpener {
 public:
  bool Open(const std::string&, std::string&) override { return true; }
};

inline std::unique_ptr<UrlOpener> MakeHeadlessUrlOpener() { return std::make_unique<HeadlessUrlOpener>(); }

}  // namespace engine
