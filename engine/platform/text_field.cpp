/*
 * Connects a scene field to the engine's TextEntry, which is looked up on each call and may be
 * absent, so the keyboard methods check for null. Text changes go through Edit() and composition
 * changes through SetComposition(), and both advance the revision that displays compare.
 */
#include "engine/platform/text_field.h"

#include "engine/core/scene.h"
#include "engine/platform/text_entry.h"

namespace engine {

TextEntry* TextField::Service() const { return TextEntry::Find(GetScene().GetEngine()); }

void TextField::SetText(std::string_view text) {
  // Edit() advances the revision once, even for identical text, which also covers the composition
  // reset below.
  Edit().SetText(text);
  composition_.clear();
  compositionCaret_ = 0;
}

void TextField::SetMaxCharacters(std::size_t maxCharacters) { Edit().SetMaxCharacters(maxCharacters); }

bool TextField::TakeKeyboard() {
  if (!IsActiveAndEnabled()) return false;
  TextEntry* entry = Service();
  if (!entry) return false;
  entry->Focus(*this);
  return true;
}

void TextField::ReleaseKeyboard() {
  if (TextEntry* entry = Service()) entry->Release(*this);
}

bool TextField::HasKeyboard() const {
  const TextEntry* entry = Service();
  return entry && entry->Focused() == this;
}

bool TextField::ConsumeSubmit() {
  // Submits are counted, not flagged: two Enters before a call give true twice, then false.
  if (pendingSubmits_ == 0) return false;
  --pendingSubmits_;
  return true;
}

void TextField::OnEnable() {
  if (TakeKeyboardOnEnable) TakeKeyboard();
}

void TextField::OnDisable() {
  ReleaseKeyboard();
  SetComposition({}, 0);  // an unfinished composition belongs to the input session that just ended
}

void TextField::SetComposition(std::string_view text, int caret) {
  // An unchanged composition must not advance the revision, or displays would redraw for nothing.
  if (text == composition_ && caret == compositionCaret_) return;
  composition_.assign(text);
  compositionCaret_ = caret;
  ++revision_;
}

}  // namespace engine
