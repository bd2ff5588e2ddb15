#pragma once
// Frames drawn as a live window draws them: only those that show something new, through a backend
// that draws nothing itself. For tests of screens that should cost nothing while nothing moves.
#include <functional>
#include <memory>

#include "engine/render/render_backend.h"
#include "engine/render/render_system.h"

namespace tagfield_test {

class LiveDrawing {
 public:
  explicit LiveDrawing(engine::RenderSystem& render) : render_(render) {
    render_.SetBackend(std::make_unique<NoDrawing>());
    render_.SetSkipUnchangedFrames(true);
  }
  /// Runs `frames` frames (`step` runs one) and draws each; returns how many were drawn.
  int Drawn(int frames, const std::function<void()>& step) {
    int drawn = 0;
    for (int i = 0; i < frames; ++i) {
      step();
      render_.Render();
      drawn += render_.DrewLastFrame();
    }
    return drawn;
  }

 private:
  struct NoDrawing : engine::RenderBackend {
    int Draw(const engine::FrameDraw&) override { return 1; }
  };
  engine::RenderSystem& render_;
};

}  // namespace tagfield_test
