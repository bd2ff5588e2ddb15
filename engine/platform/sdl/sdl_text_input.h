#pragma once
// Text entry on SDL: SDL_StartTextInput / SDL_StopTextInput (the on-screen keyboard on phones),
// SDL_SetTextInputRect, text and composition events, editing keys, SDL_GetClipboardText.
#include <memory>

#include "engine/platform/text_entry.h"

namespace engine {

/// Reads SDL's events through an event watch, so it needs no help from the window's event loop: the
/// watch copies text, composition and editing-key events (from whichever thread SDL raises them on)
/// and Poll hands them over on the main thread. Needs SDL's event system started (the window does it);
/// the keyboard calls do nothing until the video system runs.
std::unique_ptr<TextInputBackend> MakeSdlTextInput();

}  // namespace engine
