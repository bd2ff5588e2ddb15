/*
 * Routes platform text input to the one field that holds the keyboard. Each BeginFrame polls the
 * backend, which calls back into OnText, OnComposition and OnEditKey; Type feeds scripted text
 * through the same handlers. The focused field is a handle that turns null when the field is
 * destroyed, while started_ records whether the backend is running, so the two can disagree until
 * the next BeginFrame.
 */
#include "engine/platform/text_entry.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/platform/text_field.h"
#include "engine/platform/utf8_text.h"

namespace engine {

TextEntry::TextEntry(std::unique_ptr<TextInputBackend> backend) : backend_(std::move(backend)) {}

TextEntry::~TextEntry() {
  if (started_) backend_->Stop();
}

TextEntry* TextEntry::Find(const Engine& engine) { return engine.FindSystem<TextEntry>(); }

TextEntry* TextEntry::Current() {
  Engine* engine = Engine::CurrentOrNull();
  return engine ? Find(*engine) : nullptr;
}

void TextEntry::Focus(TextField& field) {
  TextField* previous = focused_.Get();
  if (previous == &field) return;
  // The old field would otherwise keep showing a composition that no later event reaches.
  if (previous) previous->SetComposition({}, 0);
  focused_ = &field;
  // Input already running is moved, not restarted, so Stop is not called between two fields.
  if (started_) {
    backend_->SetArea(field.Area);
  } else {
    backend_->Start(field.Area);
    started_ = true;
  }
}

void TextEntry::Release(TextField& field) {
  // A field that has already lost the keyboard must not stop input for its successor.
  if (focused_.Get() != &field) return;
  focused_.Reset();
  if (started_) {
    backend_->Stop();
    started_ = false;
  }
}

bool TextEntry::Type(std::string_view text) {
  if (!Focused()) return false;
  for (;;) {
    const std::size_t eol = text.find_first_of("\r\n");
    // Runs even for an empty piece, because it ends any composition, which would make OnEditKey
    // ignore the submit. "ab\r\ncd" inserts "ab", submits, then inserts "cd".
    OnText(text.substr(0, eol));
    if (eol == std::string_view::npos) break;
    // "\r\n" is one Enter, as a pasted line ending would be.
    const std::size_t next =
        (text[eol] == '\r' && eol + 1 < text.size() && text[eol + 1] == '\n') ? eol + 2 : eol + 1;
    OnEditKey(EditKey::kSubmit);
    text.remove_prefix(next);
  }
  return true;
}

void TextEntry::OnText(std::string_view text) {
  TextField* field = Focused();
  if (!field) return;
  field->SetComposition({}, 0);
  if (!text.empty()) field->Edit().Insert(text);
}

void TextEntry::OnComposition(std::string_view text, int caret) {
  TextField* field = Focused();
  if (!field) return;
  const std::string clean = utf8::Clean(text);
  int codePoints = 0;
  // Counts every byte except UTF-8 continuation bytes (10xxxxxx): "é" is C3 A9 and counts once.
  // Cleaning may shorten the text, so the caret is clamped to this count.
  for (char ch : clean) codePoints += (static_cast<unsigned char>(ch) & 0xC0) != 0x80;
  field->SetComposition(clean, std::clamp(caret, 0, codePoints));
}

void TextEntry::OnEditKey(EditKey key) {
  TextField* field = Focused();
  if (!field || !field->Composition().empty()) return;
  switch (key) {
    case EditKey::kBackspace:
      field->Edit().Backspace();
      break;
    case EditKey::kDelete:
      field->Edit().Delete();
      break;
    case EditKey::kLeft:
      field->Edit().MoveLeft();
      break;
    case EditKey::kRight:
      field->Edit().MoveRight();
      break;
    case EditKey::kHome:
      field->Edit().MoveHome();
      break;
    case EditKey::kEnd:
      field->Edit().MoveEnd();
      break;
    case EditKey::kSubmit:
      field->Submit();
      break;
    case EditKey::kPaste:
      // Pasted line breaks and tabs are control characters: dropped, so a pasted line cannot submit.
      field->Edit().Insert(backend_->ClipboardText());
      break;
  }
}

void TextEntry::BeginFrame(float) {
  // A field destroyed without being disabled first (its scene unloaded) leaves a null handle behind.
  if (started_ && !focused_) {
    backend_->Stop();
    started_ = false;
  }
  backend_->Poll(*this);
}

TextEntry& AddTextEntry(Engine& engine, std::unique_ptr<TextInputBackend> backend) {
  return engine.AddSystem(std::make_unique<TextEntry>(std::move(backend)));
}

}  // namespace engine
