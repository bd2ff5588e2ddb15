#include "engine/platform/headless/headless_text_input.h"

namespace engine {

void HeadlessTextInput::Start(const ScreenRect& area) {
  active_ = true;
  area_ = area;
  ++starts_;
}

void HeadlessTextInput::Poll(TextEntry& entry) {
  // Swapped out first: a handler may queue more, which then waits for the next frame.
  auto events = std::move(queued_);
  queued_.clear();
  for (auto& e : events) {
    if (auto* t = std::get_if<Text>(&e))
      entry.OnText(t->text);
    else if (auto* c = std::get_if<Composition>(&e))
      entry.OnComposition(c->text, c->caret);
    else
      entry.OnEditKey(std::get<EditKey>(e));
  }
}

}  // namespace engine
