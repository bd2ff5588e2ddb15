// Screen changes: listeners hear of a new size or density once, at the start of the next frame,
// before the frame's Updates; repeated identical sizes are no change; removal inside a dispatch.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/render/render_system.h"
#include "tests/common/recorder.h"

namespace {

class UpdateLog : public engine::Component {
 public:
  explicit UpdateLog(test::Log& log) : log_(log) {}

 protected:
  void Update() override { log_.push_back("Update"); }

 private:
  test::Log& log_;
};

class ScreenChangeTest : public ::testing::Test {
 protected:
  ScreenChangeTest() : render_(engine_.AddSystem(std::make_unique<engine::RenderSystem>())) {
    scene_.CreateObject("o").AddComponent<UpdateLog>(log_);
    engine_.Frame(0.02f);
    log_.clear();
  }
  test::Log Step() {
    log_.clear();
    engine_.Frame(0.02f);
    return log_;
  }

  engine::Engine engine_;
  engine::RenderSystem& render_;
  engine::Scene& scene_ = engine_.CreateLooseScene("screen");
  test::Log log_;
};

TEST_F(ScreenChangeTest, ListenersHearOnceAtTheStartOfTheNextFrameAndOnlyOfRealChanges) {
  render_.AddScreenListener([&] { log_.push_back("A"); });
  render_.AddScreenListener([&] { log_.push_back("B"); });
  struct Case {
    const char* what;
    std::function<void()> change;
    test::Log expected;
  };
  const Case cases[] = {
      {"nothing changed", [] {}, {"Update"}},
      {"the same size again", [&] { render_.SetScreenSize(1280, 720); }, {"Update"}},
      {"a new size", [&] { render_.SetScreenSize(720, 1280); }, {"A", "B", "Update"}},
      {"two sizes in one frame",
       [&] {
         render_.SetScreenSize(960, 540);
         render_.SetScreenSize(1920, 1080);
       },
       {"A", "B", "Update"}},
      {"a size changed and changed back",
       [&] {
         render_.SetScreenSize(800, 600);
         render_.SetScreenSize(1920, 1080);
       },
       {"A", "B", "Update"}},  // the layout may have been redone in between: say so
      {"a density", [&] { render_.SetScreenDensity(401.0f); }, {"A", "B", "Update"}},
      {"the same density", [&] { render_.SetScreenDensity(401.0f); }, {"Update"}},
      {"no density is no density", [&] { render_.SetScreenDensity(-3.0f); }, {"A", "B", "Update"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.change();
    EXPECT_EQ(Step(), c.expected);
  }
  EXPECT_EQ(render_.ScreenDensity(), 0.0f);
  EXPECT_EQ(render_.ScreenSize(), engine::Vec2(1920, 1080));
}

TEST_F(ScreenChangeTest, AListenerMayRemoveItselfOrAnotherWhileBeingTold) {
  engine::RenderSystem::ScreenListenerId second = 0;
  const auto first = render_.AddScreenListener([&] {
    log_.push_back("first");
    render_.RemoveScreenListener(second);  // not told any more, this time already
  });
  second = render_.AddScreenListener([&] { log_.push_back("second"); });
  render_.AddScreenListener([&] { log_.push_back("third"); });
  render_.SetScreenSize(100, 100);
  EXPECT_EQ(Step(), (test::Log{"first", "third", "Update"}));
  render_.RemoveScreenListener(first);
  render_.RemoveScreenListener(12345);  // unknown: ignored
  render_.SetScreenSize(200, 100);
  EXPECT_EQ(Step(), (test::Log{"third", "Update"}));
}

}  // namespace
