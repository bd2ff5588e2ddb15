// The SDL text-entry backend: SDL's text, composition and key events reach the field with the
// keyboard through the engine frame. Events are pushed into SDL's own queue; no window is needed.
#include "engine/platform/sdl/sdl_text_input.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/platform/text_field.h"

namespace engine {
namespace {

struct SdlEvents {
  SdlEvents() { ok = SDL_InitSubSystem(SDL_INIT_EVENTS) == 0; }
  ~SdlEvents() { SDL_QuitSubSystem(SDL_INIT_EVENTS); }
  bool ok;
};

void PushText(const char* text) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  std::strncpy(e.text.text, text, sizeof(e.text.text) - 1);
  SDL_PushEvent(&e);
}

void PushComposition(const char* text, int start) {
  SDL_Event e{};
  e.type = SDL_TEXTEDITING;
  std::strncpy(e.edit.text, text, sizeof(e.edit.text) - 1);
  e.edit.start = start;
  SDL_PushEvent(&e);
}

void PushKey(SDL_Keycode key, Uint16 mod = KMOD_NONE, Uint32 type = SDL_KEYDOWN) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = key;
  e.key.keysym.mod = mod;
  SDL_PushEvent(&e);
}

class SdlTextInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(sdl_.ok) << SDL_GetError();
    AddTextEntry(engine_, MakeSdlTextInput());
    Object& panel = engine_.CreateLooseScene("Menu").CreateObject("InputPlayerName");
    field_ = &panel.AddComponent<TextField>(16);
    ASSERT_TRUE(field_->TakeKeyboard());
  }
  void TearDown() override { SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT); }

  SdlEvents sdl_;  // outlives the engine, whose backend removes its event watch
  Engine engine_;
  TextField* field_ = nullptr;
};

TEST_F(SdlTextInputTest, TextKeysAndCompositionArriveInOrderAtTheNextFrame) {
  PushText("Ad");
  PushText("x");
  PushKey(SDLK_BACKSPACE);
  PushKey(SDLK_BACKSPACE, KMOD_NONE, SDL_KEYUP);  // releases edit nothing
  PushKey(SDLK_a);                                // a letter key is text's business, not an edit
  PushText("a");
  PushKey(SDLK_LEFT);
  PushComposition("m", 1);
  EXPECT_EQ(field_->Text(), "");
  engine_.Frame(0.02f);
  EXPECT_EQ(field_->Text(), "Ada");
  EXPECT_EQ(field_->Caret(), 2u);
  EXPECT_EQ(field_->Composition(), "m");

  PushKey(SDLK_RETURN);  // belongs to the IME while it composes
  PushText("m");
  PushComposition("", 0);
  PushKey(SDLK_KP_ENTER);
  engine_.Frame(0.02f);
  EXPECT_EQ(field_->Text(), "Adma");
  EXPECT_EQ(field_->Composition(), "");
  EXPECT_TRUE(field_->ConsumeSubmit());
  EXPECT_FALSE(field_->ConsumeSubmit());
}

TEST_F(SdlTextInputTest, EventsAreIgnoredWhenNoFieldHasTheKeyboard) {
  field_->ReleaseKeyboard();
  PushText("lost");
  engine_.Frame(0.02f);
  ASSERT_TRUE(field_->TakeKeyboard());
  engine_.Frame(0.02f);
  EXPECT_EQ(field_->Text(), "");
}

TEST(SdlTextInput, ABackendMadeBeforeSdlStartsListensOnceItRuns) {
  Engine engine;
  AddTextEntry(engine, MakeSdlTextInput());
  TextField& field = engine.CreateLooseScene("Menu").CreateObject("Field").AddComponent<TextField>();
  ASSERT_TRUE(field.TakeKeyboard());
  {
    SdlEvents sdl;
    ASSERT_TRUE(sdl.ok);
    engine.Frame(0.02f);  // the backend notices SDL's events now run
    PushText("late");
    engine.Frame(0.02f);
    EXPECT_EQ(field.Text(), "late");
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }
  engine.Frame(0.02f);  // SDL gone: nothing to poll, nothing breaks
}

// With the video system (a display): text input runs only while a field has the keyboard, and paste
// reads SDL's clipboard.
TEST(SdlTextInput, TextInputRunsWhileAFieldHasTheKeyboardAndPasteReadsTheClipboard) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no display: " << SDL_GetError();
  SDL_Window* window = SDL_CreateWindow("text", 0, 0, 320, 200, SDL_WINDOW_HIDDEN);
  {
    Engine engine;
    AddTextEntry(engine, MakeSdlTextInput());
    TextField& field = engine.CreateLooseScene("Menu").CreateObject("Field").AddComponent<TextField>(8);
    field.Area = {10, 10, 200, 30};
    engine.Frame(0.02f);
    EXPECT_FALSE(SDL_IsTextInputActive());  // desktops start it with the video system; nobody asked
    ASSERT_TRUE(field.TakeKeyboard());
    EXPECT_TRUE(SDL_IsTextInputActive());
    ASSERT_EQ(SDL_SetClipboardText("Ada\tLovelace"), 0) << SDL_GetError();
    PushKey(SDLK_v, KMOD_LCTRL);
    engine.Frame(0.02f);
    EXPECT_EQ(field.Text(), "AdaLovel");
    field.GetObject().SetActive(false);
    EXPECT_FALSE(SDL_IsTextInputActive());
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }
  if (window) SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
}  // namespace engine
