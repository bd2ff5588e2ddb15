#pragma once
// Text entry in a page: a hidden <input> over the field takes the focus while text input runs, so a
// phone shows its own keyboard (and IME) and a desktop's typing lands there. Its typed text, IME
// compositions, editing keys and pastes are queued by page listeners and handed over by Poll.
#include <memory>

#include "engine/platform/text_entry.h"

namespace engine {

std::unique_ptr<TextInputBackend> MakeWebTextInput();

}  // namespace engine
