#pragma once
// The engine module that advances every enabled Animator and ClipPlayer once a frame, after Update
// and the routines that woke, before LateUpdate, by the frame's game time: the same headless and in
// a window (clips move trigger volumes, so a headless run must evaluate them too).
#include <vector>

#include "engine/anim/clip_sample_cache.h"
#include "engine/core/component.h"
#include "engine/core/system.h"

namespace engine {

class AnimationSystem;

/// Base of the animation components: registered with the system while enabled.
class Animated : public Component {
 protected:
  void OnEnable() override;
  void OnDisable() override;
  /// One frame: `deltaTime` seconds of game time.
  virtual void Advance(float deltaTime) = 0;
  /// Samples shared with the other components of this pass (null outside the system's pass).
  ClipSampleCache* SharedSamples() const;

 private:
  friend class AnimationSystem;
  AnimationSystem* system_ = nullptr;
  int slot_ = -1;
};

class AnimationSystem : public System {
 public:
  /// The engine's animation module, added on first call (the components install it when enabled;
  /// a program may install it at start-up to fix its place among the modules).
  static AnimationSystem& Install(Engine& engine);

  void AfterUpdate(float deltaTime) override;
  /// Components evaluated each frame.
  int Count() const { return live_; }

 private:
  friend class Animated;
  void Add(Animated& a);
  void Remove(Animated& a);
  std::vector<Animated*> items_;
  ClipSampleCache samples_;
  bool inPass_ = false;
  int live_ = 0;
  bool dirty_ = false;
};

}  // namespace engine
