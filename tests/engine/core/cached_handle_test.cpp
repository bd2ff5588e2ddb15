// A cached handle reads what a plain handle to the same target reads, whatever is destroyed around it
// and whatever takes the freed memory afterwards.
#include "engine/core/cached_handle.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/engine.h"

namespace {

struct Marker : engine::Component {};

TEST(CachedHandle, ReadsAsAPlainHandleDoes) {
  struct World {
    engine::Engine engine;
    engine::Scene& scene = engine.CreateLooseScene("s");
    engine::Object& target = scene.CreateObject("Target");
    engine::Object& other = scene.CreateObject("Other");
    Marker& marker = target.AddComponent<Marker>();
  };
  struct Case {
    const char* name;
    std::function<void(World&)> act;  // before a frame; the handles are read before and after it
    bool objectAlive, markerAlive;
  };
  const Case cases[] = {
      {"nothing destroyed", [](World&) {}, true, true},
      {"another object destroyed", [](World& w) { engine::Destroy(w.other); }, true, true},
      {"the target destroyed", [](World& w) { engine::Destroy(w.target); }, false, false},
      {"the target's component destroyed", [](World& w) { engine::Destroy(w.marker); }, true, false},
      {"the target destroyed and its memory reused",
       [](World& w) {
         engine::Destroy(w.target);
         w.engine.Frame(0.02f);
         for (int i = 0; i < 8; ++i) w.scene.CreateObject("New").AddComponent<Marker>();
       },
       false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World w;
    const engine::CachedHandle<engine::Object> object(w.target);
    const engine::CachedHandle<Marker> marker(w.marker);
    const engine::Handle<engine::Object> plainObject(w.target);
    const engine::Handle<Marker> plainMarker(w.marker);
    ASSERT_EQ(object.Get(), &w.target);  // read once, so the address is cached before the change
    ASSERT_EQ(marker.Get(), &w.marker);
    c.act(w);
    w.engine.Frame(0.02f);
    EXPECT_EQ(object.Get(), plainObject.Get());
    EXPECT_EQ(marker.Get(), plainMarker.Get());
    EXPECT_EQ(object.Get() != nullptr, c.objectAlive);
    EXPECT_EQ(marker.Get() != nullptr, c.markerAlive);
  }
  EXPECT_EQ(engine::CachedHandle<engine::Object>().Get(), nullptr);
}

}  // namespace
