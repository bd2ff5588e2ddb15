/*
 * Connects an engine to the window that shows it. Attaching finds or adds the render, input and
 * audio systems and plugs in the backends; detaching unplugs them again. In between, ApplyScreen
 * passes on the drawable's size and SaveDrawnFrame reads the pixels back through GL. Systems that
 * already exist are reused, so attaching after a detach adds no duplicates.
 */
#include "engine/platform/windowed/window_systems.h"

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/al/al_backend.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/input/input_system.h"
#include "engine/render/font.h"
#include "engine/render/gl/gl_backend.h"
#include "engine/render/image_write.h"
#include "engine/render/render_system.h"

namespace engine {

bool AttachWindowSystems(Engine& engine, std::string& error) {
  std::string fontError;
  // Checked before anything is added, so a missing font leaves the engine's systems as they were.
  if (!Font::Default(&fontError)) {
    error = fontError;
    return false;
  }
  RenderSystem* render = RenderSystem::Find(engine);
  if (!render) render = &engine.AddSystem(std::make_unique<RenderSystem>());
  auto backend = gl::CreateBackend(error);
  // A failure here leaves the render system in the engine without a new backend; a later attempt
  // finds and reuses it.
  if (!backend) return false;
  render->SetBackend(std::move(backend));
  if (!InputSystem::Find(engine)) engine.AddSystem(std::make_unique<InputSystem>());
  AudioSystem* audio = AudioSystem::Find(engine);
  if (!audio) audio = &engine.AddSystem(std::make_unique<AudioSystem>());
  // Audio has no failure path here: its result is not tested and cannot make attaching fail.
  audio->SetBackend(CreateBestAudioBackend());
  return true;
}

void DetachWindowSystems(Engine& engine) {
  if (RenderSystem* r = RenderSystem::Find(engine)) r->SetBackend(nullptr);
  if (AudioSystem* a = AudioSystem::Find(engine)) a->SetBackend(nullptr);
}

void ApplyScreen(Engine& engine, Vec2 drawable, float density) {
  if (RenderSystem* r = RenderSystem::Find(engine)) {
    r->SetScreenSize(static_cast<int>(drawable.x), static_cast<int>(drawable.y));
    r->SetScreenDensity(density);
  }
  if (InputSystem* in = InputSystem::Find(engine)) in->SetScreenSize(drawable);
}

bool SaveDrawnFrame(Vec2 drawable, const std::string& path, std::string& error) {
  const int w = static_cast<int>(drawable.x), h = static_cast<int>(drawable.y);
  std::vector<std::uint8_t> rgba;
  if (!gl::ReadPixels(w, h, rgba)) {
    error = "cannot read the frame back from GL";
    return false;
  }
  // Pixels are four bytes each with alpha last, so the alphas sit at indices 3, 7, 11 and so on.
  for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;  // the screen is opaque whatever alpha says
  return WritePng(path, w, h, rgba, true, error);
}

InputSystem* InputOf(Engine* engine) { return engine ? InputSystem::Find(*engine) : nullptr; }

}  // namespace engine
