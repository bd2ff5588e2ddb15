#pragma once
// Opening web addresses from a page: window.open in a new tab (Browser has checked the address).
#include <memory>

#include "engine/platform/browser.h"

namespace engine {

std::unique_ptr<UrlOpener> MakeWebUrlOpener();

}  // namespace engine
