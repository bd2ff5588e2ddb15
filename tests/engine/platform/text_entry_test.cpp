// The text-entry service with the headless backend: which field has the keyboard, when the keyboard
// shows, and how typed text, compositions, editing keys and pastes reach the field.
#include "engine/platform/text_entry.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/platform/headless/headless_text_input.h"
#include "engine/platform/text_field.h"

namespace engine {
namespace {

class TextEntryTest : public ::testing::Test {
 protected:
  TextEntryTest() {
    auto backend = MakeHeadlessTextInput();
    input_ = backend.get();
    entry_ = &AddTextEntry(engine_, std::move(backend));
  }

  // A name panel with its field, as a menu would build it.
  TextField& AddField(const char* name, std::size_t max = 16, bool takeOnEnable = true) {
    Object& panel = scene_.CreateObject(name);
    TextField& field = panel.AddComponent<TextField>(max);
    field.TakeKeyboardOnEnable = takeOnEnable;
    field.Area = {100, 200, 300, 40};
    if (takeOnEnable) field.TakeKeyboard();  // it was enabled before the setting was made
    return field;
  }

  Engine engine_;
  Scene& scene_ = engine_.CreateLooseScene("Menu");
  HeadlessTextInput* input_ = nullptr;
  TextEntry* entry_ = nullptr;
};

TEST_F(TextEntryTest, TheKeyboardShowsWhileAFieldHasItAndGoesWithItsPanel) {
  TextField& field = AddField("InputPlayerName");
  EXPECT_TRUE(field.HasKeyboard());
  EXPECT_TRUE(input_->Active());
  EXPECT_FLOAT_EQ(input_->Area().width, 300);

  field.GetObject().SetActive(false);  // the panel closes
  EXPECT_FALSE(field.HasKeyboard());
  EXPECT_FALSE(input_->Active());
  EXPECT_EQ(entry_->Focused(), nullptr);

  field.GetObject().SetActive(true);  // and opens again: the field takes the keyboard itself
  EXPECT_TRUE(field.HasKeyboard());
  EXPECT_TRUE(input_->Active());
  EXPECT_EQ(input_->StartCount(), 2);
}

TEST_F(TextEntryTest, OneFieldAtATimeAndADestroyedFieldLeavesNoKeyboardBehind) {
  TextField& first = AddField("First");
  TextField& second = AddField("Second");
  EXPECT_FALSE(first.HasKeyboard());
  EXPECT_TRUE(second.HasKeyboard());
  EXPECT_EQ(input_->StartCount(), 1);  // moved, not restarted
  entry_->OnText("x");
  EXPECT_EQ(first.Text(), "");
  EXPECT_EQ(second.Text(), "x");

  first.ReleaseKeyboard();  // not its keyboard to give back
  EXPECT_TRUE(input_->Active());

  Destroy(second.GetObject());
  engine_.Frame(0.02f);
  EXPECT_EQ(entry_->Focused(), nullptr);
  EXPECT_FALSE(input_->Active());
  EXPECT_FALSE(entry_->Type("lost"));  // nobody to type into
}

TEST_F(TextEntryTest, AnInactiveFieldCannotTakeTheKeyboard) {
  TextField& field = AddField("Hidden", 16, false);
  field.GetObject().SetActive(false);
  EXPECT_FALSE(field.TakeKeyboard());
  EXPECT_FALSE(input_->Active());
}

TEST_F(TextEntryTest, TypedTextAndEditingKeysReachTheFieldAtTheStartOfTheFrame) {
  TextField& field = AddField("InputPlayerName");
  input_->PushText("Adx");
  input_->PushKey(EditKey::kBackspace);
  input_->PushKey(EditKey::kLeft);
  input_->PushText("m");
  input_->PushKey(EditKey::kEnd);
  input_->PushText("a");
  EXPECT_EQ(field.Text(), "");  // nothing until the frame begins
  const auto before = field.Revision();
  engine_.Frame(0.02f);
  EXPECT_EQ(field.Text(), "Amda");
  EXPECT_NE(field.Revision(), before);
  EXPECT_FALSE(field.ConsumeSubmit());

  input_->PushKey(EditKey::kSubmit);
  engine_.Frame(0.02f);
  EXPECT_TRUE(field.ConsumeSubmit());
  EXPECT_FALSE(field.ConsumeSubmit());  // once per Enter
}

TEST_F(TextEntryTest, CompositionIsShownApartAndOwnsTheEditingKeysUntilCommitted) {
  TextField& field = AddField("InputPlayerName");
  entry_->OnText("Ab");
  entry_->OnComposition("ni", 2);
  EXPECT_EQ(field.Text(), "Ab");
  EXPECT_EQ(field.Composition(), "ni");
  EXPECT_EQ(field.CompositionCaret(), 2);
  entry_->OnEditKey(EditKey::kBackspace);  // the IME edits its own text
  entry_->OnEditKey(EditKey::kSubmit);
  EXPECT_EQ(field.Text(), "Ab");
  EXPECT_FALSE(field.ConsumeSubmit());

  entry_->OnComposition("\xE4\xBD\xA0\xFF", 9);  // bad byte dropped, caret clamped to the text
  EXPECT_EQ(field.Composition(), "\xE4\xBD\xA0");
  EXPECT_EQ(field.CompositionCaret(), 1);
  entry_->OnText("\xE4\xBD\xA0");  // committed
  EXPECT_EQ(field.Text(), "Ab\xE4\xBD\xA0");
  EXPECT_EQ(field.Composition(), "");
  entry_->OnEditKey(EditKey::kBackspace);
  EXPECT_EQ(field.Text(), "Ab");

  entry_->OnComposition("zz", 1);
  field.GetObject().SetActive(false);  // an unfinished composition ends with the input session
  EXPECT_EQ(field.Composition(), "");
}

TEST_F(TextEntryTest, PasteInsertsTheClipboardCleanedAndWithinTheLimit) {
  TextField& field = AddField("InputPlayerName", 5);
  entry_->OnText("ab");
  input_->SetClipboard("cd\nefgh");  // the line break is dropped, not a submit
  entry_->OnEditKey(EditKey::kPaste);
  EXPECT_EQ(field.Text(), "abcde");
  EXPECT_FALSE(field.ConsumeSubmit());
}

TEST_F(TextEntryTest, TypeIsAPlayerTypingIntoTheFieldWithTheKeyboard) {
  struct Case {
    const char* name;
    const char* typed;
    std::string text;
    int submits;
  } cases[] = {
      {"plain", "Ada", "Ada", 0},
      {"line break presses enter", "Ada\n", "Ada", 1},
      {"CRLF is one enter", "Ad\r\na", "Ada", 1},
      {"text after enter still goes in", "A\nd\na", "Ada", 2},
      {"tab dropped", "A\tda", "Ada", 0},
      {"limit", "Lovelace", "Lovel", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TextField& field = AddField(c.name, 5);
    EXPECT_TRUE(entry_->Type(c.typed));
    EXPECT_EQ(field.Text(), c.text);
    int submits = 0;
    while (field.ConsumeSubmit()) ++submits;
    EXPECT_EQ(submits, c.submits);
  }
}

}  // namespace
}  // namespace engine
