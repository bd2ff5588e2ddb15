#pragma once
// What a window sets up in the engine it shows, whichever platform backend it is: the default font,
// the render system drawing through GL, input, and audio through OpenAL (or silence without a device).
#include <string>

namespace engine {

class Engine;

/// Adds the systems the engine lacks and gives render and audio their backends; call it with the
/// window's GL context current. False with `error` when the font or the GL backend cannot be had.
bool AttachWindowSystems(Engine& engine, std::string& error);

/// Takes the backends back from render and audio (the GL objects go while the context is current);
/// the systems stay.
void DetachWindowSystems(Engine& engine);

}  // namespace engine
