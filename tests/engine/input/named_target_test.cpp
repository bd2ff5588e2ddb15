// `@NAME` points in touch scripts: where the named object's collider centre shows through the camera
// that draws its layer, found when the event is due; a missing name stops the script with its line.
#include "engine/input/named_target.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/input/input_system.h"
#include "engine/input/touch_script.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics_system.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"

namespace {

using engine::Vec2;
using engine::Vec3;

constexpr int kControlsLayer = 5;

// The constructor installs the systems before it loads the scene, because `Build` adds cameras and
// colliders. `LoadScene` merely queues the load; `EndFrameNow` carries it out, so `controls_` is
// set by the time a test body starts.
class NamedTarget : public ::testing::Test {
 protected:
  NamedTarget() {
    input_ = &engine_.AddSystem(std::make_unique<engine::InputSystem>());
    engine::PhysicsSystem::Install(engine_);
    engine_.AddSystem(std::make_unique<engine::RenderSystem>());
    input_->SetScreenSize({1280, 720});
    engine_.Scenes().Register(0, "Menu", [this](engine::Scene& s) { Build(s); });
    engine_.Scenes().LoadScene("Menu");
    engine_.EndFrameNow();
  }
  void Build(engine::Scene& s) {
    // The main camera sees everything but the controls; the controls camera, drawn last, only them.
    engine::Camera& main = s.CreateObject("main camera").AddComponent<engine::Camera>();
    main.cullingMask = ~(1u << kControlsLayer);
    engine::Object& c = s.CreateObject("controls camera");
    // Far from the main camera, so a point worked out through the wrong camera would not land on
    // the expected pixels.
    c.GetTransform().SetPosition({100, 0, 0});
    controls_ = &c.AddComponent<engine::Camera>();
    controls_->SetOrthographic(5, 0.3f, 100);
    controls_->depth = 1;
    controls_->cullingMask = 1u << kControlsLayer;
    // An inactive namesake first: only an active object counts.
    Button(s, "PlayButt", {50, 50})->SetActive(false);
    // The two namesakes sit at different screen points, so picking the inactive one would give
    // (50, 50) and fail.
    Button(s, "PlayButt", {300, 200});
    engine::Object& hidden = s.CreateObject("Unseen");
    hidden.SetLayer(31);
    // Has to follow the assignment of the mask above, which would set bit 31 again. The controls
    // camera's mask holds just layer 5, so no camera is left for layer 31. The object has no
    // collider either, yet the expected reason is the missing camera.
    main.cullingMask &= ~(1u << 31);
  }
  // A button whose collider centre (off its origin) is at `screen` through the controls camera.
  engine::Object* Button(engine::Scene& s, const char* name, Vec2 screen) {
    engine::Object& o = s.CreateObject(name);
    o.SetLayer(kControlsLayer);
    auto& box = o.AddComponent<engine::BoxCollider>();
    box.SetSize({1, 1, 0.2f});
    box.SetCenter({0.5f, -0.25f, 0});
    // The world point 10 units in front of the camera, less the collider's offset, is where the
    // origin must go. Neither rotation nor scale is set, so the offset can be subtracted as it is.
    // `controls_` must already be set when this runs.
    o.GetTransform().SetPosition(controls_->ScreenToWorldPoint({screen.x, screen.y, 10}) - box.Center());
    return &o;
  }

  engine::Engine engine_;
  // The engine owns the system; this pointer is valid as long as `engine_` is.
  engine::InputSystem* input_;
  engine::Camera* controls_ = nullptr;
};

TEST_F(NamedTarget, FindsTheActiveObjectThroughTheCameraThatDrawsItsLayer) {
  struct Case {
    const char* name;
    bool found;
    Vec2 point;
    const char* why;
  };
  const Case cases[] = {
      {"PlayButt", true, {300, 200}, ""},
      {"Nope", false, {}, "no active object \"Nope\""},
      {"Unseen", false, {}, "no camera draws the layer of \"Unseen\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts off at (-1, -1), so a lookup that reports success without writing the point fails the
    // comparison.
    Vec2 point{-1};
    std::string why;
    EXPECT_EQ(engine::NamedTargetPoint(engine_, c.name, point, why), c.found);
    if (c.found) {
      EXPECT_NEAR(point.x, c.point.x, 0.01f);
      EXPECT_NEAR(point.y, c.point.y, 0.01f);
    } else {
      EXPECT_EQ(why, c.why);
    }
  }
}

TEST_F(NamedTarget, ScriptTouchesTheNamedPointAndStopsAtAMissingName) {
  std::vector<engine::ScriptedEvent> events;
  std::string error;
  ASSERT_TRUE(
      engine::ParseTouchScript("0.1 tap 0 @PlayButt\n"
                               "# the button is gone by then\n"
                               "0.3 down 1 @Nope\n"
                               "0.4 down 2 5 5\n",
                               events, error))
      << error;
  auto source = std::make_unique<engine::ScriptedTouchSource>(std::move(events), "menu.txt");
  // Taken before the source is moved into the input system. Moving the unique_ptr does not move
  // the object, so the reference stays good for setting the resolver and reading the failure.
  engine::ScriptedTouchSource& script = *source;
  script.ResolveTarget = [this](std::string_view name, Vec2& point, std::string& why) {
    return engine::NamedTargetPoint(engine_, name, point, why);
  };
  input_->AddSource(std::move(source));
  std::vector<std::string> seen;
  // Six frames of 0.1 s run past the last event at 0.4, so the valid press of finger 2 would show
  // up if the script went on after its failure.
  for (int frame = 0; frame < 6; ++frame) {
    engine_.Frame(0.1f);
    // Adding 0.5 before the cut to int rounds to the nearest pixel: 299.996 gives 300 and not 299.
    for (const engine::Touch& t : input_->Touches())
      seen.push_back(std::to_string(t.fingerId) + "@" +
                     std::to_string(static_cast<int>(t.position.x + 0.5f)) + "," +
                     std::to_string(static_cast<int>(t.position.y + 0.5f)));
  }
  // The press and its lift at the button; nothing once the script has stopped.
  EXPECT_EQ(seen, (std::vector<std::string>{"0@300,200", "0@300,200"}));
  // The comment in the script counts as a line, hence 3 and not 2.
  EXPECT_EQ(script.Failure(), "menu.txt:3: no active object \"Nope\"");
}

// No engine exists here: parsing checks the form of a point, while a name such as "A" is looked up
// later. `@NAME` fills both x and y, so a number next to it is left over and refused on either
// side. Errors begin with the line number, without a file name.
TEST(NamedTargetScript, ParsingOfNamedPoints) {
  struct Case {
    const char* text;
    const char* error;  // empty: parses
  };
  const Case cases[] = {
      {"0.1 tap 0 @PlayButt", ""},
      {"0.1 down 0 @A\n0.2 move 0 @B\n0.3 up 0 @B", ""},
      {"0.1 tap 0 @", "1: @ needs an object name"},
      {"0.1 tap 0 @A 10", "1: @NAME stands for the whole point (x and y)"},
      {"0.1 tap 0 10 @A", "1: @NAME stands for the whole point (x and y)"},
      {"0.1 drag 0 @A 1 1 1", "1: a drag takes screen points, not \"@A\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::vector<engine::ScriptedEvent> events;
    std::string error;
    EXPECT_EQ(engine::ParseTouchScript(c.text, events, error), *c.error == '\0');
    EXPECT_EQ(error, c.error);
  }
}

}  // namespace
