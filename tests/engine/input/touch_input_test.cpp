// Touch phases from scripted sequences, the script format, keys and axes, the primary pointer.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/input/input_system.h"
#include "engine/input/touch_script.h"
#include "engine/platform/headless/headless_text_input.h"
#include "engine/platform/headless/scratch_data_dir.h"
#include "engine/platform/text_entry.h"
#include "tests/common/files.h"
#include "tests/common/test_platform.h"

namespace {

using engine::TouchPhase;
using engine::Vec2;

// "id:Phase@x,y" for every touch of the frame, in order.
std::string Describe(const engine::InputSystem& in) {
  // Indexed by the numeric value of the phase, so the names must stay in the order of the
  // TouchPhase enumerators.
  static const char* kNames[] = {"Began", "Moved", "Stationary", "Ended", "Canceled"};
  std::string out;
  for (const engine::Touch& t : in.Touches()) {
    if (!out.empty()) out += " ";
    // The casts drop the fraction, so expected strings hold whole pixels even when a script gives
    // percentages.
    out += std::to_string(t.fingerId) + ":" + kNames[static_cast<int>(t.phase)] + "@" +
           std::to_string(static_cast<int>(t.position.x)) + "," +
           std::to_string(static_cast<int>(t.position.y));
    // The movement is added only when it isn't zero: a finger that went from 100,100 to 120,105
    // reads "0:Moved@120,105+20,5", one at rest just "0:Stationary@120,105".
    if (t.deltaPosition != Vec2(0.0f))
      out += "+" + std::to_string(static_cast<int>(t.deltaPosition.x)) + "," +
             std::to_string(static_cast<int>(t.deltaPosition.y));
  }
  return out;
}

// Plays a script through a fresh engine and records what each frame showed, both as text and as
// the state of the primary pointer, so a test can compare whole sequences at once.
class ScriptedInput : public ::testing::Test {
 protected:
  // Frames of 0.1 s: frame k (1-based) runs at game time k / 10.
  std::vector<std::string> Run(const std::string& script, int frames) {
    std::vector<engine::ScriptedEvent> events;
    std::string error;
    // EXPECT rather than ASSERT, because gtest's fatal assertions can't be used in a function that
    // returns a value.
    EXPECT_TRUE(engine::ParseTouchScript(script, events, error)) << error;
    engine::Engine engine;
    auto& input = engine.AddSystem(std::make_unique<engine::InputSystem>());
    // Percentages in a script are taken of this size: 50% 10% becomes 500,50.
    input.SetScreenSize({1000, 500});
    input.AddSource(std::make_unique<engine::ScriptedTouchSource>(std::move(events)));
    std::vector<std::string> out;
    for (int f = 0; f < frames; ++f) {
      // The state is read straight after each frame, since a phase such as Began or Ended lasts a
      // single frame and the next one replaces it.
      engine.Frame(0.1f);
      out.push_back(Describe(input));
      pointerDown_.push_back(input.GetMouseButtonDown(0));
      pointerHeld_.push_back(input.GetMouseButton(0));
    }
    return out;
  }
  // One entry per frame, in step with the list Run returns. Run appends without clearing, so a
  // second Run in the same test would add to the first one's entries.
  std::vector<bool> pointerDown_, pointerHeld_;
};

TEST_F(ScriptedInput, PhasesFollowTheScript) {
  const auto frames = Run(R"(
    0.1 down 0 100 100
    0.2 move 0 110 100
    0.2 move 0 120 105      # two moves in one frame add up
    0.4 up 0 120 105
    0.4 down 1 50% 10%      # fractions of the 1000x500 screen
    0.6 cancel 1
  )",
                          7);
  // In frame 2 the steps (10,0) and (10,5) add up to +20,5. Frame 4 holds both the end of finger 0
  // and the start of finger 1, the older touch first. A touch that ended or was cancelled is
  // listed for that one frame and is gone in the next.
  const std::vector<std::string> expected = {
      "0:Began@100,100",
      "0:Moved@120,105+20,5",
      "0:Stationary@120,105",
      "0:Ended@120,105 1:Began@500,50",
      "1:Stationary@500,50",
      "1:Canceled@500,50",
      "",
  };
  EXPECT_EQ(frames, expected);
  // The pointer follows finger 0 alone. Finger 1 goes down in the very frame finger 0 ends, yet it
  // doesn't take the pointer over, so both lists stay false from frame 4 on.
  EXPECT_EQ(pointerDown_, (std::vector<bool>{true, false, false, false, false, false, false}));
  EXPECT_EQ(pointerHeld_, (std::vector<bool>{true, true, true, false, false, false, false}));
}

TEST_F(ScriptedInput, QuickTapStillHasAFirstFrameThenEnds) {
  // Down, move and up all before one frame: Began at the down point, the rest the frame after.
  const auto frames = Run("0.05 down 3 10 10\n0.06 move 3 20 10\n0.07 up 3 30 10\n0.08 down 3 40 10\n", 4);
  // All four events are due by frame 1 at 0.1 s, but they are spread out so that no phase is lost.
  // Frame 1 shows the first down, frame 2 the move and the up together (30 - 10 = 20), and the
  // second down of the same finger waits for frame 3, after the ended touch has left the list.
  EXPECT_EQ(frames, (std::vector<std::string>{"3:Began@10,10", "3:Ended@30,10+20,0", "3:Began@40,10",
                                              "3:Stationary@40,10"}));
}

TEST_F(ScriptedInput, TapAndDragExpand) {
  // A tap becomes a down and an up. The drag adds a point every 0.05 s, so over 0.2 s it moves to
  // x = 25, 50, 75 and 100; frames of 0.1 s take two points each and therefore move by 50.
  const auto frames = Run("0.1 tap 0 5 5\n0.3 drag 2 0 0 100 0 0.2\n", 7);
  EXPECT_EQ(frames[0], "0:Began@5,5");
  EXPECT_EQ(frames[1], "0:Ended@5,5");
  EXPECT_EQ(frames[2], "2:Began@0,0");
  EXPECT_EQ(frames[3], "2:Moved@50,0+50,0");
  // The last move and the up fall in separate frames, so the drag reaches its end point as Moved
  // before it ends there.
  EXPECT_EQ(frames[4], "2:Moved@100,0+50,0");
  EXPECT_EQ(frames[5], "2:Ended@100,0");
  EXPECT_EQ(frames[6], "");
}

TEST_F(ScriptedInput, TouchesKeepTheOrderTheyBegan) {
  const auto frames = Run("0.1 down 5 1 1\n0.2 down 2 2 2\n0.3 up 5 1 1\n", 3);
  // The order is by time of touching, not by finger id: 5 stays ahead of 2, even in the frame in
  // which it ends.
  EXPECT_EQ(frames[1], "5:Stationary@1,1 2:Began@2,2");
  EXPECT_EQ(frames[2], "5:Ended@1,1 2:Stationary@2,2");
}

TEST(TouchScript, BadLinesNameTheLineAndTheReason) {
  struct Case {
    std::string text;
    std::string error;
  };
  const Case cases[] = {
      {"0.1 down 0 1", "1: expected: <time> down|move <finger> <x> <y>"},
      {"\n\nx down 0 1 1", "3: bad time \"x\""},
      {"-1 down 0 1 1", "1: bad time \"-1\""},
      {"0.1 down -1 1 1", "1: bad or missing finger id (0..63)"},
      {"0.1 down 64 1 1", "1: bad or missing finger id (0..63)"},
      {"0.1 down 0 1 zz", "1: bad point \"1 zz\""},
      {"0.1 swipe 0 1 1", "1: unknown event \"swipe\""},
      {"0.1", "1: missing event after the time"},
      {"0.1 key jump down", "1: unknown key \"jump\""},
      {"0.1 drag 0 1 1 2 2 0", "1: bad drag length"},
      {"0.1 drag 0 1% 1 2 2 1", "1: both drag points must use the same units"},
      {"nan down 0 1 1", "1: bad time \"nan\""},
      // The verb is judged before its arguments.
      {"0.1 jump", "1: unknown event \"jump\""},
      {"0.1 jump x 1 1", "1: unknown event \"jump\""},
      // Echoes are short and never put raw control bytes or a byte-order mark on a terminal.
      {"0.1 down 0 1 1\n\xEF\xBB\xBF"
       "0.2 up 0",
       "2: bad time \"\\xEF\\xBB\\xBF"
       "0.2\""},
      {"0.1 t\x1b[2Jap 0 1 1", "1: unknown event \"t\\x1B[2Jap\""},
      {"0.1 " + std::string(5000, 'z'), "1: unknown event \"" + std::string(60, 'z') + "...\""},
      {"0.1 text Ada", "1: expected: <time> text \"<characters>\""},
      {"0.1 text # \"Ada\"", "1: expected: <time> text \"<characters>\""},
      {"0.1 text x \"Ada\"", "1: expected: <time> text \"<characters>\""},
      {"0.1 text \"Ada", "1: the text has no closing quote"},
      {"0.1 text \"Ada\\\"", "1: the text has no closing quote"},
      {"0.1 text \"Ada\" tap", "1: unexpected words after the text"},
      {"0.1 text \"A\\tda\"", "1: unknown escape \"\\t\" (use \\\" \\\\ or \\n)"},
      {"0.1 wheel 10 10", "1: expected: <time> wheel <x> <y> <steps> (or @NAME <steps>)"},
      {"0.1 wheel 10 10 up", "1: bad wheel steps \"up\""},
      {"0.1 wheel @List inf", "1: bad wheel steps \"inf\""},
      {"0.1 wheel @ 1", "1: @ needs an object name"},
      {"0.1 wheel 1 zz 1", "1: bad point \"1 zz\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // New for every case, so neither events nor a message left by one case can make the next one
    // pass.
    std::vector<engine::ScriptedEvent> events;
    std::string error;
    EXPECT_FALSE(engine::ParseTouchScript(c.text, events, error));
    EXPECT_EQ(error, c.error);
  }
  std::string error;
  EXPECT_EQ(engine::ScriptedTouchSource::Load("/nonexistent/touches.txt", error), nullptr);
  // The message carries the path first and then the system's own reason, so a mistyped file name
  // shows at once.
  EXPECT_EQ(error, "/nonexistent/touches.txt: cannot open the touch script: No such file or directory");
}

TEST(TouchScript, ALeadingByteOrderMarkIsNotPartOfTheScript) {
  std::vector<engine::ScriptedEvent> events;
  std::string error;
  EXPECT_TRUE(
      engine::ParseTouchScript("\xEF\xBB\xBF"
                               "0.5 tap 0 1 1\n",
                               events, error))
      << error;
  // A tap counts as two events, down and up. The mark is skipped only at the very start of the
  // script; at the start of a later line it makes a bad time, as in the table of bad lines.
  EXPECT_EQ(events.size(), 2u);
}

// Whatever the file, loading ends with a reason: no hang on a FIFO, no unbounded memory for a device
// or a script that expands without end.
TEST(TouchScript, LoadRefusesWhatItCannotHoldWithTheFileAndLine) {
  engine::ScratchDataDir dir;
  const std::string fifo = dir.Path() + "/fifo", big = dir.Path() + "/big.txt",
                    drags = dir.Path() + "/drags.txt";
  // Nothing ever opens this FIFO for writing, so a plain blocking open for reading would wait
  // forever; the loader has to turn it down by its file type.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // One byte over the limit. The content is a single long comment, so its size is the only thing
  // to object to.
  test::WriteText(big, std::string(engine::kMaxTouchScriptBytes + 1, '#'));
  // Hour-long drags: 72,002 events a line, so the third line passes the limit.
  std::string longDrags;
  for (int i = 0; i < 4; ++i) longDrags += "0 drag 0 1 1 2 2 3600\n";
  test::WriteText(drags, longDrags);

  struct Case {
    std::string path;
    std::string error;
  };
  const Case cases[] = {
      {fifo, fifo + ": the touch script is not a regular file"},
      {"/dev/zero", "/dev/zero: the touch script is not a regular file"},
      {dir.Path(), dir.Path() + ": the touch script is not a regular file"},
      {big, big + ": the touch script is larger than 1048576 bytes"},
      {drags, drags + ":3: more than 200000 events (a drag adds one every 0.05 s); split the script or "
                      "shorten the drags"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // Where test::kHasFifos is false this one case is left out and the others still run.
    if (c.path == fifo && !test::kHasFifos) continue;
    std::string error;
    EXPECT_EQ(engine::ScriptedTouchSource::Load(c.path, error), nullptr);
    EXPECT_EQ(error, c.error);
  }
}

TEST(TouchScript, TextIsTypedIntoTheFieldWithTheKeyboardWhenDue) {
  std::vector<engine::ScriptedEvent> events;
  std::string error;
  // A quote, a hash and a backslash inside the quotes are text; the comment after them is not.
  const std::string script =
      "0.2 text \"No #1 \\\"Zo\xC3\xAB\\\"\\\\\"   # comment\n"
      "0.1 text \"Ada\"\n"
      "0.3 text \"\\n\"\r\n";
  ASSERT_TRUE(engine::ParseTouchScript(script, events, error)) << error;
  ASSERT_EQ(events.size(), 3u);
  // The events come out in order of time, not of the script's lines: "Ada" is written second but
  // is due first.
  EXPECT_EQ(events[0].text, "Ada");
  EXPECT_EQ(events[1].text, "No #1 \"Zo\xC3\xAB\"\\");
  // The two characters \n in the script become one newline, and the carriage return that ends the
  // line isn't taken into the text.
  EXPECT_EQ(events[2].text, "\n");
  engine::Engine engine;
  auto& input = engine.AddSystem(std::make_unique<engine::InputSystem>());
  auto& entry = engine::AddTextEntry(engine, engine::MakeHeadlessTextInput());
  auto source = std::make_unique<engine::ScriptedTouchSource>(std::move(events));
  // The callback has to be set before the source is moved into the input system, as the local
  // pointer is empty afterwards.
  source->OnText = [&](std::string_view text) { entry.Type(text); };
  input.AddSource(std::move(source));
  auto& field = engine.CreateLooseScene("Menu").CreateObject("Name").AddComponent<engine::TextField>(32);
  // The field must hold the keyboard before the first frame, because the first text is already due
  // at 0.1 s.
  ASSERT_TRUE(field.TakeKeyboard());
  engine.Frame(0.1f);
  EXPECT_EQ(field.Text(), "Ada");
  engine.Frame(0.1f);
  // Each text is added to what the field already holds; it doesn't replace it.
  EXPECT_EQ(field.Text(), "AdaNo #1 \"Zo\xC3\xAB\"\\");
  EXPECT_FALSE(field.ConsumeSubmit());
  engine.Frame(0.1f);
  // A typed newline submits the field, which is why there was nothing to consume one frame
  // earlier.
  EXPECT_TRUE(field.ConsumeSubmit());
}

TEST(Input, KeysAxesAndCancelAll) {
  engine::Engine engine;
  auto& in = engine.AddSystem(std::make_unique<engine::InputSystem>());
  // An arrow key and a letter key, to show that both sets steer the axes.
  in.PushKey(engine::Key::Right, true);
  in.PushKey(engine::Key::W, true);
  engine.Frame(0.02f);
  EXPECT_EQ(engine::Input::GetAxis("Horizontal"), 1.0f);
  EXPECT_EQ(engine::Input::GetAxis("Vertical"), 1.0f);
  // An axis name the input system doesn't know reads as 0 rather than failing.
  EXPECT_EQ(engine::Input::GetAxis("Jump"), 0.0f);
  EXPECT_TRUE(engine::Input::GetKeyDown(engine::Key::Right));
  in.PushKey(engine::Key::Left, true);  // both ways at once cancel out
  engine.Frame(0.02f);
  EXPECT_EQ(engine::Input::GetAxis("Horizontal"), 0.0f);
  // Right is still held here, but GetKeyDown is true just in the frame the press arrived.
  EXPECT_FALSE(engine::Input::GetKeyDown(engine::Key::Right));

  // A press and release between two frames is held for one frame, then released.
  in.PushKey(engine::Key::Space, true);
  // The release arrives before any frame has seen the press, so it is put off by one frame;
  // otherwise a quick key tap would go unnoticed.
  in.PushKey(engine::Key::Space, false);
  engine.Frame(0.02f);
  EXPECT_TRUE(engine::Input::GetKey(engine::Key::Space));
  engine.Frame(0.02f);
  EXPECT_FALSE(engine::Input::GetKey(engine::Key::Space));

  // Focus lost: fingers down are cancelled and keys released.
  in.Push({engine::TouchEventKind::Down, 0, {3, 4}});
  engine.Frame(0.02f);
  // Takes effect with the next frame: the finger is then listed once more as Canceled, so game
  // code can let go of whatever it was holding, and the frame after that has no touch.
  in.CancelAll();
  engine.Frame(0.02f);
  ASSERT_EQ(in.TouchCount(), 1);
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Canceled);
  // A cancelled touch releases the primary pointer just as a lifted one does, and the pointer
  // keeps its last position.
  EXPECT_TRUE(in.GetMouseButtonUp(0));
  EXPECT_EQ(engine::Input::GetAxis("Horizontal"), 0.0f);
  EXPECT_EQ(engine::Input::MousePosition(), engine::Vec3(3, 4, 0));
  engine.Frame(0.02f);
  EXPECT_EQ(engine::Input::TouchCount(), 0);
}

TEST(Input, AxesTakeTheStrongestOfKeysPadsAndSticks) {
  using engine::ControllerState;
  using engine::Key;
  struct Case {
    const char* name;
    std::vector<Key> keys;
    std::vector<ControllerState> pads;
    float horizontal, vertical;
  };
  ControllerState dpadLeftUp;
  dpadLeftUp.dpadLeft = dpadLeftUp.dpadUp = true;
  // Each axis takes the value of greatest size and keeps its sign, separately from the other axis.
  // With sticks at (0.2, 0.9) and (-0.7, -0.1) the result is -0.7 across from the second and 0.9
  // up from the first. Left and Right together give 0, so a stick at 0.5 wins over them.
  const Case cases[] = {
      {"a tiny deflection counts (no dead zone added)", {}, {{{0.01f, -0.02f}}}, 0.01f, -0.02f},
      {"stick beyond the range is clamped", {}, {{{1.5f, -3.0f}}}, 1.0f, -1.0f},
      {"d-pad", {}, {dpadLeftUp}, -1.0f, 1.0f},
      {"key beats a weaker stick", {Key::D}, {{{-0.4f, 0.3f}}}, 1.0f, 0.3f},
      {"stronger of two controllers", {}, {{{0.2f, 0.9f}}, {{-0.7f, -0.1f}}}, -0.7f, 0.9f},
      {"keys that cancel leave the stick", {Key::Left, Key::Right}, {{{0.5f, 0}}}, 0.5f, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Engine engine;
    auto& in = engine.AddSystem(std::make_unique<engine::InputSystem>());
    for (Key k : c.keys) in.PushKey(k, true);
    // The ids start at 7 because a controller's id is a mere label and needn't start at 0.
    for (size_t i = 0; i < c.pads.size(); ++i) in.SetController(static_cast<int>(i) + 7, c.pads[i]);
    EXPECT_EQ(in.GetAxis("Horizontal"), 0.0f);  // nothing until the next frame samples it
    engine.Frame(0.02f);
    EXPECT_FLOAT_EQ(engine::Input::GetAxis("Horizontal"), c.horizontal);
    EXPECT_FLOAT_EQ(engine::Input::GetAxis("Vertical"), c.vertical);
    EXPECT_EQ(engine::Input::GetAxis("Fire"), 0.0f);
  }

  // Unplugging, and focus loss, stop the steering.
  engine::Engine engine;
  auto& in = engine.AddSystem(std::make_unique<engine::InputSystem>());
  in.SetController(1, {{0.6f, 0}});
  in.SetController(2, {{0, 0.8f}});
  engine.Frame(0.02f);
  // Controller 1 gave the horizontal value and controller 2 the vertical one, so removing the
  // first must clear one axis and leave the other at 0.8.
  in.RemoveController(1);
  engine.Frame(0.02f);
  EXPECT_EQ(in.GetAxis("Horizontal"), 0.0f);
  EXPECT_FLOAT_EQ(in.GetAxis("Vertical"), 0.8f);
  // This also forgets the stick positions: with no new state sent, the next frame reads 0.
  in.CancelAll();
  engine.Frame(0.02f);
  EXPECT_EQ(in.GetAxis("Vertical"), 0.0f);
}

// A turn of the wheel counts in the frame it arrives and no longer; turns within a frame add up,
// at the last one's point, from the platform and a script alike.
TEST(Input, WheelTurnsAddUpWithinAFrameAndLastOnlyThatFrame) {
  std::vector<engine::ScriptedEvent> events;
  std::string error;
  ASSERT_TRUE(
      engine::ParseTouchScript("0.1 wheel 50% 10% -2\n0.2 wheel @List 0.5\n0.2 wheel 7 8 1\n", events, error))
      << error;
  engine::Engine engine;
  auto& in = engine.AddSystem(std::make_unique<engine::InputSystem>());
  in.SetScreenSize({1000, 500});
  auto source = std::make_unique<engine::ScriptedTouchSource>(std::move(events));
  // Stands in for the lookup of named objects: it writes the point for the name after the @ and
  // returns whether it knows that name.
  source->ResolveTarget = [](std::string_view name, Vec2& at, std::string&) {
    at = {300, 200};
    return name == "List";
  };
  in.AddSource(std::move(source));
  in.PushWheel({{1, 2}, 1.0f});
  in.PushWheel({{3, 4}, 2.0f});
  // Half a step, to t = 0.05, so this frame holds the two pushed turns (1 + 2 = 3) and nothing of
  // the script yet.
  engine.Frame(0.05f);
  EXPECT_EQ(in.WheelDelta(), 3.0f);
  EXPECT_EQ(in.WheelPosition(), Vec2(3, 4));
  EXPECT_EQ(in.TouchCount(), 0);  // a wheel is no touch
  engine.Frame(0.05f);            // t = 0.1
  EXPECT_EQ(in.WheelDelta(), -2.0f);
  EXPECT_EQ(in.WheelPosition(), Vec2(500, 50));
  EXPECT_EQ(engine::Input::WheelDelta(), -2.0f);
  engine.Frame(0.1f);  // t = 0.2: the named point and a plain one
  // 0.5 at the named point plus 1 at 7,8 gives 1.5, and the position is that of the later turn.
  EXPECT_EQ(in.WheelDelta(), 1.5f);
  EXPECT_EQ(in.WheelPosition(), Vec2(7, 8));
  engine.Frame(0.1f);
  EXPECT_EQ(in.WheelDelta(), 0.0f);
  // An overlay owns the screen: the wheel does not reach what is behind it.
  in.PushWheel({{1, 2}, 1.0f});
  // The overlay comes up after the turn was pushed but before the frame that would deliver it, and
  // the turn is still held back.
  in.SetOverlay(true);
  engine.Frame(0.1f);
  EXPECT_EQ(in.WheelDelta(), 0.0f);
}

// What wakes a screen that rests when left alone: any touch, key, wheel turn or controller move, for
// as long as it lasts, an overlay or not; nothing at all leaves it quiet.
TEST(Input, SawInputWhileAnythingIsUsed) {
  engine::Engine engine;
  auto& in = engine.AddSystem(std::make_unique<engine::InputSystem>());
  using engine::TouchEventKind;
  // One step of a running sequence. `feed` is a plain function pointer, so the lambdas in the
  // table can't capture anything and get the input system as their argument.
  struct Frame {
    const char* name;
    void (*feed)(engine::InputSystem&);
    bool saw;
  };
  // All rows share one engine and build on the rows before, so their order matters: "finger held
  // still" relies on the down above it. A lifted finger or released key still counts in the frame
  // it goes. A stick counts when it changes, not while it rests off centre, so 0.5 held is quiet
  // and the return to 0 is not.
  const Frame frames[] = {
      {"nothing", [](engine::InputSystem&) {}, false},
      {"finger down",
       [](engine::InputSystem& i) {
         i.Push({TouchEventKind::Down, 3, {5, 5}});
       },
       true},
      {"finger held still", [](engine::InputSystem&) {}, true},
      {"finger lifted",
       [](engine::InputSystem& i) {
         i.Push({TouchEventKind::Up, 3, {5, 5}});
       },
       true},
      {"gone", [](engine::InputSystem&) {}, false},
      {"key down", [](engine::InputSystem& i) { i.PushKey(engine::Key::Escape, true); }, true},
      {"key held", [](engine::InputSystem&) {}, true},
      {"key up", [](engine::InputSystem& i) { i.PushKey(engine::Key::Escape, false); }, true},
      {"after the key", [](engine::InputSystem&) {}, false},
      {"wheel",
       [](engine::InputSystem& i) {
         i.PushWheel({{1, 1}, 1.0f});
       },
       true},
      {"stick moved",
       [](engine::InputSystem& i) {
         i.SetController(4, {{0.5f, 0}});
       },
       true},
      {"stick left where it was", [](engine::InputSystem&) {}, false},
      {"stick back", [](engine::InputSystem& i) { i.SetController(4, {}); }, true},
      {"under an overlay",
       [](engine::InputSystem& i) {
         i.SetOverlay(true);
         i.Push({TouchEventKind::Down, 0, {5, 5}});
       },
       true},
      {"cancelled", [](engine::InputSystem& i) { i.CancelAll(); }, true},
      {"quiet again", [](engine::InputSystem&) {}, false},
  };
  for (const Frame& f : frames) {
    SCOPED_TRACE(f.name);
    f.feed(in);
    engine.Frame(0.05f);
    EXPECT_EQ(in.SawInput(), f.saw);
  }
}

TEST(Input, NoSystemMeansNoInput) {
  engine::Engine engine;
  // No input system was added, so the static Input functions have nothing to ask and must answer
  // with defaults.
  engine.Frame(0.02f);
  EXPECT_EQ(engine::Input::TouchCount(), 0);
  EXPECT_FALSE(engine::Input::GetMouseButton(0));
  // An index with no touch behind it gives a default touch, not a read past the end.
  EXPECT_EQ(engine::Input::GetTouch(3).fingerId, 0);
  EXPECT_EQ(engine::Input::WheelDelta(), 0.0f);
}

}  // namespace
