// The one call that gives an engine its platform services.
#include "engine/platform/platform_services.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/platform/headless/headless_text_input.h"

namespace engine {
namespace {

// Adds the platform services to a default engine and checks that each service's Find returns the
// very object held in the returned struct, so code reaching it through the engine shares one
// instance with the holder of the result.
TEST(PlatformServices, AHeadlessEngineGetsHeadlessBackendsFoundThroughTheEngine) {
  Engine engine;  // headless by default
  LocalAdvertSettings ads;
  ads.mode = AdvertMode::kFail;
  PlatformServices services = AddPlatformServices(engine, ads);
  EXPECT_EQ(TextEntry::Find(engine), &services.textEntry);
  EXPECT_EQ(Browser::Find(engine), &services.browser);
  EXPECT_EQ(Adverts::Find(engine), &services.adverts);
  // Looked up under either type, the adverts service is the same object.
  EXPECT_EQ(LocalAdverts::Find(engine), &services.adverts);
  EXPECT_EQ(services.adverts.Settings().mode, AdvertMode::kFail);
  EXPECT_NE(dynamic_cast<HeadlessTextInput*>(&services.textEntry.Backend()), nullptr);
  EXPECT_EQ(services.browser.Open("https://example.com"), OpenUrlResult::kOpened);  // nothing launched
}

}  // namespace
}  // namespace engine
