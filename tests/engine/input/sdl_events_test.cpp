// The window's event mapping: mouse as finger 0 in bottom-left pixels, fingers, keys, focus and
// background notifications, quit. Events are pushed into SDL's queue; skips without a display.
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/input/input_system.h"
#include "engine/platform/window.h"
#include "tests/common/recorder.h"

namespace {

// Tests push SDL events and call `Frame`, which pumps them through the real window into the
// engine, then read the input system or the recorder's log.
class SdlEventsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    engine::WindowSettings ws;
    ws.width = 200;
    ws.height = 100;
    ws.resizable = false;
    ws.vsync = false;
    window_ = engine::Window::Open(ws, error);
    // The skip returns from here with the engine still unset; `TearDown` runs all the same, hence
    // its check of `window_`.
    if (!window_) GTEST_SKIP() << "no display: " << error;
    engine_ = std::make_unique<engine::Engine>(engine::EngineSettings{});
    ASSERT_TRUE(window_->Attach(*engine_, error)) << error;
    input_ = engine::InputSystem::Find(*engine_);
    engine::Scene& scene = engine_->CreateLooseScene("s");
    scene.CreateObject("r").AddComponent<test::Recorder>(log_, "R");
    // Events from opening the window could add touches or log entries that the exact comparisons
    // do not expect, so they are drained before the log is cleared.
    window_->PumpEvents();  // whatever the window system queued on opening
    log_.clear();
    // Drawable pixels per window unit: 1 on a plain display, 2 where a 200 by 100 window has 400
    // by 200 pixels. Expected mouse positions are multiplied by it.
    scale_ = window_->DrawableSize() / engine::Vec2(200, 100);
  }
  void TearDown() override {
    // The window is detached while the engine still exists, then the engine goes, and the window
    // last.
    if (window_) window_->Detach();
    engine_.reset();
    window_.reset();
  }
  // Takes a copy, so the stamp does not touch the caller's event, which tests change and push
  // again.
  void Push(SDL_Event e) {
    e.common.timestamp = SDL_GetTicks();
    SDL_PushEvent(&e);
  }
  void Mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    // SDL_Event is a union: motion and button events keep x and y in different members, so the
    // fields to fill depend on the type.
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = x;
      e.motion.y = y;
      e.motion.state = SDL_BUTTON_LMASK;
    } else {
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = x;
      e.button.y = y;
    }
    Push(e);
  }
  void Frame() {
    // A failed assertion here leaves just this helper; the calling test goes on with its next
    // line.
    ASSERT_TRUE(window_->PumpEvents());
    engine_->Frame(0.02f);
  }

  std::unique_ptr<engine::Window> window_;
  std::unique_ptr<engine::Engine> engine_;
  engine::InputSystem* input_ = nullptr;
  // Declared after `engine_` and so destroyed before it. The reset of the engine in `TearDown` is
  // what lets the recorder write its last entries while the log still exists.
  test::Log log_;
  engine::Vec2 scale_{1.0f};
};

TEST_F(SdlEventsTest, MouseIsFingerZeroWithABottomLeftOrigin) {
  Mouse(SDL_MOUSEBUTTONDOWN, 10, 90);  // near the bottom-left corner of a 200×100 window
  Frame();
  ASSERT_EQ(input_->TouchCount(), 1);
  EXPECT_EQ(input_->GetTouch(0).fingerId, 0);
  EXPECT_EQ(input_->GetTouch(0).phase, engine::TouchPhase::Began);
  // The middle of the pixel counts: x is 10 + 0.5, and y is 100 - 90.5 = 9.5 from the bottom.
  EXPECT_NEAR(input_->GetTouch(0).position.x, 10.5f * scale_.x, 0.01);
  EXPECT_NEAR(input_->GetTouch(0).position.y, 9.5f * scale_.y, 0.01);
  Mouse(SDL_MOUSEMOTION, 30, 90);
  Frame();
  EXPECT_EQ(input_->GetTouch(0).phase, engine::TouchPhase::Moved);
  EXPECT_NEAR(input_->GetTouch(0).deltaPosition.x, 20 * scale_.x, 0.01);
  Mouse(SDL_MOUSEBUTTONUP, 30, 90);
  Frame();
  EXPECT_EQ(input_->GetTouch(0).phase, engine::TouchPhase::Ended);
  // The helper reports the left button as held in its motion events, so the missing touch has to
  // follow from the release seen before.
  Mouse(SDL_MOUSEMOTION, 50, 50);  // moving without the button is no touch
  Frame();
  EXPECT_EQ(input_->TouchCount(), 0);
}

TEST_F(SdlEventsTest, FingersGetTheLowestFreeIds) {
  auto finger = [&](Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    Push(e);
  };
  // Finger coordinates run from 0 to 1 with y downwards, so 0.25 from the top is 0.75 from the
  // bottom.
  finger(SDL_FINGERDOWN, 1000, 0.5f, 0.25f);
  finger(SDL_FINGERDOWN, 2000, 0.1f, 0.9f);
  Frame();
  ASSERT_EQ(input_->TouchCount(), 2);
  EXPECT_EQ(input_->GetTouch(0).fingerId, 0);
  EXPECT_EQ(input_->GetTouch(1).fingerId, 1);
  const engine::Vec2 d = window_->DrawableSize();
  EXPECT_NEAR(input_->GetTouch(0).position.x, 0.5f * d.x, 0.01);
  EXPECT_NEAR(input_->GetTouch(0).position.y, 0.75f * d.y, 0.01);
  finger(SDL_FINGERUP, 1000, 0.5f, 0.25f);
  finger(SDL_FINGERDOWN, 3000, 0.3f, 0.3f);  // takes id 0 again, once the old finger 0 is gone
  // Two frames: the first still shows the old finger 0 as ended, and the new press waits for the
  // second, where it reads Began. The finger that stayed down is then listed first, so index and
  // finger id no longer agree.
  Frame();
  Frame();
  ASSERT_EQ(input_->TouchCount(), 2);
  EXPECT_EQ(input_->GetTouch(0).fingerId, 1);
  EXPECT_EQ(input_->GetTouch(1).fingerId, 0);
  EXPECT_EQ(input_->GetTouch(1).phase, engine::TouchPhase::Began);
}

TEST_F(SdlEventsTest, ControllerStickAndDpadDriveTheAxes) {
  auto axis = [&](SDL_JoystickID which, Uint8 a, Sint16 value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = which;
    e.caxis.axis = a;
    e.caxis.value = value;
    Push(e);
  };
  auto button = [&](SDL_JoystickID which, Uint8 b, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.which = which;
    e.cbutton.button = b;
    Push(e);
  };
  // The range is lopsided: -32768 / 32767 would be about -1.00003, yet full left has to read as
  // -1.
  axis(5, SDL_CONTROLLER_AXIS_LEFTX, -32768);
  axis(5, SDL_CONTROLLER_AXIS_LEFTY, 300);     // SDL's y grows downwards; tiny values still count
  axis(5, SDL_CONTROLLER_AXIS_RIGHTX, 32767);  // the right stick is not an axis of ours
  Frame();
  EXPECT_FLOAT_EQ(input_->GetAxis("Horizontal"), -1.0f);
  EXPECT_NEAR(input_->GetAxis("Vertical"), -300.0f / 32767, 1e-6);
  axis(5, SDL_CONTROLLER_AXIS_LEFTX, 0);
  button(5, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
  button(5, SDL_CONTROLLER_BUTTON_DPAD_UP, true);
  Frame();
  // The pad replaces the stick instead of adding to it: with the stick still at 300, a sum would
  // give about 0.991.
  EXPECT_EQ(input_->GetAxis("Horizontal"), 1.0f);
  EXPECT_EQ(input_->GetAxis("Vertical"), 1.0f);
  button(5, SDL_CONTROLLER_BUTTON_DPAD_UP, false);
  Frame();
  // No new axis event was sent, so the stick's last value must have been remembered under the pad.
  EXPECT_NEAR(input_->GetAxis("Vertical"), -300.0f / 32767, 1e-6);
  // The stick still rests at 300 and the right pad button is still down; removing the controller
  // has to clear both.
  SDL_Event removed{};
  removed.type = SDL_CONTROLLERDEVICEREMOVED;
  removed.cdevice.which = 5;
  Push(removed);
  Frame();
  EXPECT_EQ(input_->GetAxis("Horizontal"), 0.0f);
  EXPECT_EQ(input_->GetAxis("Vertical"), 0.0f);
}

TEST_F(SdlEventsTest, WheelTurnsArriveWithThePointerWhereItIs) {
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.y = 1;
  e.wheel.preciseY = 1.5f;  // a touchpad's fraction is kept
  e.wheel.mouseX = 10;
  e.wheel.mouseY = 90;  // no button down: the pointer is only hovering
  Push(e);
  Frame();
  EXPECT_EQ(input_->TouchCount(), 0);
  EXPECT_FLOAT_EQ(input_->WheelDelta(), 1.5f);
  EXPECT_NEAR(input_->WheelPosition().x, 10.5f * scale_.x, 0.01);
  EXPECT_NEAR(input_->WheelPosition().y, 9.5f * scale_.y, 0.01);
  Frame();
  // A wheel turn lasts for one frame and must not repeat without a new event.
  EXPECT_EQ(input_->WheelDelta(), 0.0f);
}

TEST_F(SdlEventsTest, LifecycleReachesTheComponents) {
  // Puts a touch down first, so that the loss of focus has something to cancel.
  Mouse(SDL_MOUSEBUTTONDOWN, 10, 10);
  Frame();
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  e.window.windowID = 0;
  Push(e);
  e.type = SDL_APP_WILLENTERBACKGROUND;
  Push(e);
  e.type = SDL_APP_DIDENTERFOREGROUND;
  Push(e);
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
  Push(e);
  Frame();
  // All four events arrive in one pump, so this also checks that they are passed on in the order
  // pushed. The filter keeps the entries with a bracket and drops the plain frame callbacks.
  EXPECT_EQ(test::Only(log_, "("), (test::Log{"R.Focus(0)", "R.Pause(1)", "R.Pause(0)", "R.Focus(1)"}));
  ASSERT_EQ(input_->TouchCount(), 1);
  EXPECT_EQ(input_->GetTouch(0).phase, engine::TouchPhase::Canceled);  // focus loss took the touch

  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = SDLK_LEFT;
  Push(e);
  Frame();
  EXPECT_EQ(input_->GetAxis("Horizontal"), -1.0f);

  e.type = SDL_QUIT;
  Push(e);
  // Pumped directly, because `Frame` asserts that no quit arrived.
  EXPECT_FALSE(window_->PumpEvents());
  engine::RunOptions run;
  // A limit on the frames, so the run would end even if the quit went unnoticed.
  run.frames = 5;
  EXPECT_EQ(engine::RunWindowed(*engine_, *window_, run, std::cerr), 0);  // quits at once
  EXPECT_EQ(test::Only(log_, "Quit"), test::Log{"R.Quit"});
}

// Escape (a phone's Back) is a key for the game to read, not a quit; the run loop ends once the game
// asks to quit.
TEST_F(SdlEventsTest, EscapeIsTheBackKeyAndAQuitAskedByTheGameEndsTheRun) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = SDLK_ESCAPE;
  Push(e);
  Frame();  // asserts the window did not quit
  EXPECT_TRUE(input_->GetKeyDown(engine::Key::Escape));
  // The same event with its type changed, so it still names Escape.
  e.type = SDL_KEYUP;
  Push(e);
  Frame();
  EXPECT_FALSE(input_->GetKey(engine::Key::Escape));

  engine_->RequestQuit();
  engine::RunOptions run;
  // Far above the 5 checked below: an ignored request would run to this limit and fail the count
  // instead of hanging. The two frames run above count as well.
  run.frames = 50;
  EXPECT_EQ(engine::RunWindowed(*engine_, *window_, run, std::cerr), 0);
  EXPECT_LT(engine_->FrameCount(), 5) << "ends after the frame in which it was asked";
}

}  // namespace
