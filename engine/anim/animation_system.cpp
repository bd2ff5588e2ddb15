#include "engine/anim/animation_system.h"

#include "engine/core/engine.h"
#include "engine/core/scene.h"

namespace engine {

void Animated::OnEnable() { AnimationSystem::Install(GetScene().GetEngine()).Add(*this); }

void Animated::OnDisable() {
  if (system_) system_->Remove(*this);
}

ClipSampleCache* Animated::SharedSamples() const {
  return system_ && system_->inPass_ ? &system_->samples_ : nullptr;
}

AnimationSystem& AnimationSystem::Install(Engine& engine) {
  if (auto* s = engine.FindSystem<AnimationSystem>()) return *s;
  return engine.AddSystem(std::make_unique<AnimationSystem>());
}

void AnimationSystem::Add(Animated& a) {
  if (a.system_ == this) return;
  a.system_ = this;
  a.slot_ = static_cast<int>(items_.size());
  items_.push_back(&a);
  ++live_;
}

void AnimationSystem::Remove(Animated& a) {
  if (a.system_ != this) return;
  items_[static_cast<std::size_t>(a.slot_)] = nullptr;  // compacted after the pass (or at once, below)
  a.system_ = nullptr;
  a.slot_ = -1;
  --live_;
  dirty_ = true;
}

void AnimationSystem::AfterUpdate(float deltaTime) {
  // Only the components present when the pass begins; an event handler may enable or disable others
  // (a removed one reads as null, an added one waits for the next frame).
  const std::size_t n = items_.size();
  inPass_ = true;
  for (std::size_t i = 0; i < n; ++i)
    if (Animated* a = items_[i]) a->Advance(deltaTime);
  inPass_ = false;
  samples_.Release();
  if (!dirty_) return;
  std::size_t out = 0;
  for (Animated* a : items_) {
    if (!a) continue;
    a->slot_ = static_cast<int>(out);
    items_[out++] = a;
  }
  items_.resize(out);
  dirty_ = false;
}

}  // namespace engine
