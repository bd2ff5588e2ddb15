// What both window backends share: contacts (fingers of any device, the mouse) as the game's small
// finger ids, and the screen a window tells its engine about.
#include "engine/platform/windowed/window_contacts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "engine/input/input_system.h"
#include "engine/platform/windowed/window_systems.h"
#include "engine/render/render_system.h"

namespace engine {
namespace {

using Seen = std::vector<std::pair<int, TouchPhase>>;  // finger id and phase, in id order

// Runs one input frame. Pushed events become visible only at BeginFrame, so a test must call this
// before it looks at the touches. Sorting makes the comparison independent of the order in which
// the system lists them.
Seen Frame(InputSystem& input) {
  input.BeginFrame(0.02f);
  Seen seen;
  for (const Touch& t : input.Touches()) seen.emplace_back(t.fingerId, t.phase);
  std::sort(seen.begin(), seen.end());
  return seen;
}

TEST(WindowContacts, ContactsTakeTheLowestFreeIdAndKeepItWhileDown) {
  Engine engine;
  InputSystem& input = engine.AddSystem(std::make_unique<InputSystem>());
  WindowContacts contacts;
  // The second number tells devices apart and the third the fingers on one: a and b are both
  // finger 7 on different devices, while a and c share a device.
  const ContactKey a{false, 1, 7}, b{false, 2, 7}, c{false, 1, 8}, mouse = ContactKey::Mouse();
  const auto B = TouchPhase::Began, S = TouchPhase::Stationary, M = TouchPhase::Moved, E = TouchPhase::Ended,
             C = TouchPhase::Canceled;
  struct Step {
    const char* what;
    TouchEventKind kind;
    ContactKey key;
    // The steps build on each other and cannot be reordered. An ended or canceled contact is still
    // listed in the frame of its event and gone in the next, while its id is free for the very
    // next contact: c gets 0 right after a lifts.
    Seen seen;  // the frame after the event
  } steps[] = {
      {"a finger down", TouchEventKind::Down, a, {{0, B}}},
      {"the mouse down", TouchEventKind::Down, mouse, {{0, S}, {1, B}}},
      {"the same finger down again is no new contact", TouchEventKind::Down, a, {{0, S}, {1, S}}},
      {"the same finger number on another device is", TouchEventKind::Down, b, {{0, S}, {1, S}, {2, B}}},
      {"the first finger lifts", TouchEventKind::Up, a, {{0, E}, {1, S}, {2, S}}},
      {"a new finger takes the freed id", TouchEventKind::Down, c, {{0, B}, {1, S}, {2, S}}},
      {"the lifted finger's move is ignored", TouchEventKind::Move, a, {{0, S}, {1, S}, {2, S}}},
      {"the mouse moves", TouchEventKind::Move, mouse, {{0, S}, {1, M}, {2, S}}},
      {"the system takes a finger away", TouchEventKind::Cancel, b, {{0, S}, {1, S}, {2, C}}},
      {"a lifted contact lifts no other", TouchEventKind::Up, b, {{0, S}, {1, S}}},
  };
  // Grows with each event, ignored ones too. The mouse goes down at 20 and moves to 80. The
  // repeated Down of the first finger comes at 30 instead of 10 and still leaves it Stationary, so
  // its position is dropped as well.
  float x = 0;
  for (const Step& s : steps) {
    contacts.Push(&engine, s.kind, s.key, {x += 10, 20});  // a move always goes somewhere
    EXPECT_EQ(Frame(input), s.seen) << s.what;
  }
  EXPECT_TRUE(contacts.IsDown(mouse));
  EXPECT_FALSE(contacts.IsDown(a));

  // Only the mouse and c are still down, on ids 1 and 0. Their keys are forgotten at once, without
  // waiting for a frame.
  contacts.CancelAll(&engine);
  EXPECT_EQ(Frame(input), (Seen{{0, C}, {1, C}}));
  EXPECT_FALSE(contacts.IsDown(mouse));
  EXPECT_FALSE(contacts.IsDown(c));
  contacts.Push(&engine, TouchEventKind::Down, c, {1, 1});  // after a cancel, a new contact from 0
  EXPECT_EQ(Frame(input), (Seen{{0, B}}));
}

TEST(WindowContacts, MoreContactsThanIdsAreIgnoredUntilOneLifts) {
  Engine engine;
  InputSystem& input = engine.AddSystem(std::make_unique<InputSystem>());
  WindowContacts contacts;
  // The bound is inclusive on purpose: one contact more than there are ids, so the last one finds
  // none free.
  for (int f = 0; f <= WindowContacts::kMaxFingers; ++f)
    contacts.Push(&engine, TouchEventKind::Down, {false, 0, f}, {1, 1});
  // Still 0 because the events wait for the next BeginFrame.
  EXPECT_EQ(input.TouchCount(), 0);
  Frame(input);
  EXPECT_EQ(input.TouchCount(), WindowContacts::kMaxFingers);
  const ContactKey extra{false, 0, WindowContacts::kMaxFingers};
  EXPECT_FALSE(contacts.IsDown(extra));
  // Lifting finger 5 frees its id at once, so the next Down can take it with no frame in between.
  // The extra finger has to press again, since its ignored Down was not remembered.
  contacts.Push(&engine, TouchEventKind::Up, {false, 0, 5}, {1, 1});
  contacts.Push(&engine, TouchEventKind::Down, extra, {1, 1});
  EXPECT_TRUE(contacts.IsDown(extra));
  // Two frames, because a lifted contact is still reported in the frame of its lift; after the
  // second only contacts that are down count.
  Frame(input);
  Frame(input);
  EXPECT_EQ(input.TouchCount(), WindowContacts::kMaxFingers);
}

TEST(WindowContacts, ContactsAreFollowedWithoutAnEngineOrItsInput) {
  WindowContacts contacts;
  contacts.Push(nullptr, TouchEventKind::Down, ContactKey::Mouse(), {1, 1});
  EXPECT_TRUE(contacts.IsDown(ContactKey::Mouse()));
  Engine bare;  // no input system
  // The contact went down with no engine and lifts with one that has no input system. The down
  // state is kept by the contacts themselves, so it must stay right either way.
  contacts.Push(&bare, TouchEventKind::Up, ContactKey::Mouse(), {1, 1});
  EXPECT_FALSE(contacts.IsDown(ContactKey::Mouse()));
  contacts.CancelAll(&bare);
  contacts.CancelAll(nullptr);
}

TEST(WindowScreen, WindowPointsBecomeDrawablePixelsFromTheBottomLeft) {
  struct Case {
    Vec2 point, window, drawable, pixels;
  } cases[] = {
      {{0, 0}, {200, 100}, {200, 100}, {0.5f, 99.5f}},           // the top-left pixel's centre
      {{199, 99}, {200, 100}, {200, 100}, {199.5f, 0.5f}},       // the bottom-right one
      {{10, 90}, {200, 100}, {400, 200}, {21.0f, 19.0f}},        // a high-density screen: two pixels a unit
      {{42.5f, 20}, {390, 844}, {780, 1688}, {86.0f, 1647.0f}},  // a phone's CSS pixels at ratio 2
      {{5, 5}, {0, 0}, {10, 10}, {55.0f, -45.0f}},               // a window said to be empty counts as 1 unit
  };
  for (const Case& c : cases) {
    // Each row follows pixels = (point + 0.5) × drawable / window, with y then taken from the
    // drawable's height. For {10, 90} that is 10.5 × 2 = 21 and 200 - 90.5 × 2 = 19. Nothing is
    // clamped, so the empty window gives a negative y.
    const Vec2 p = WindowPointToDrawable(c.point, c.window, c.drawable);
    EXPECT_FLOAT_EQ(p.x, c.pixels.x) << c.point.x << "," << c.point.y;
    EXPECT_FLOAT_EQ(p.y, c.pixels.y) << c.point.x << "," << c.point.y;
  }
}

TEST(WindowScreen, TheDrawableReachesRenderAndInput) {
  Engine engine;
  RenderSystem& render = engine.AddSystem(std::make_unique<RenderSystem>());
  InputSystem& input = engine.AddSystem(std::make_unique<InputSystem>());
  ApplyScreen(engine, {2340, 1080}, 401.0f);
  EXPECT_EQ(render.Settings().screenWidth, 2340);
  EXPECT_EQ(render.Settings().screenHeight, 1080);
  EXPECT_FLOAT_EQ(render.ScreenDensity(), 401.0f);
  EXPECT_EQ(input.ScreenSize(), Vec2(2340, 1080));
  // Zero replaces the 401 set before; the old density must not linger.
  ApplyScreen(engine, {800, 600}, 0.0f);  // a window whose density the platform cannot tell
  EXPECT_EQ(render.Settings().screenWidth, 800);
  EXPECT_FLOAT_EQ(render.ScreenDensity(), 0.0f);
  EXPECT_EQ(input.ScreenSize(), Vec2(800, 600));
  Engine bare;
  ApplyScreen(bare, {800, 600}, 96.0f);  // an engine without those systems is left alone
}

}  // namespace
}  // namespace engine
