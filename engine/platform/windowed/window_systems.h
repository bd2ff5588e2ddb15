#pragma once
// What a window sets up in the engine it shows, whichever platform backend it is: the default font,
// the render system drawing through GL, input, and audio through OpenAL (or silence without a device).
#include <string>

#include "engine/core/math.h"

namespace engine {

class Engine;
class InputSystem;

/// Adds the systems the engine lacks and gives render and audio their backends; call it with the
/// window's GL context current. False with `error` when the font or the GL backend cannot be had.
bool AttachWindowSystems(Engine& engine, std::string& error);

/// Takes the backends back from render and audio (the GL objects go while the context is current);
/// the systems stay.
void DetachWindowSystems(Engine& engine);

/// The window's drawable is `drawable` pixels at `density` pixels per inch (0 or less: unknown): the
/// render system lays out and draws for it, input reads positions against it. Cheap when nothing
/// changed, so a window may call it every frame.
void ApplyScreen(Engine& engine, Vec2 drawable, float density);

/// Writes the frame just drawn into the window's `drawable` (pixels) as an opaque PNG at `path`.
bool SaveDrawnFrame(Vec2 drawable, const std::string& path, std::string& error);

/// The input system of the engine a window shows, or nullptr (no engine attached, or none in it).
InputSystem* InputOf(Engine* engine);

}  // namespace engine
