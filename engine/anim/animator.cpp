/*
 * Drives one object's pose from a shared state machine, one step per animation pass. Setting a
 * trigger only records it; the next Advance moves time, lets at most one transition consume a
 * trigger, rebuilds the pose from rest, blends it with the pose the fade began from, writes it and
 * then reports events. Entering a state zeroes its time and marks it fresh, which holds it on its
 * first frame for that pass. Binding waits for Advance, so children may still be added after a
 * controller is set.
 */
#include "engine/anim/animator.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace engine {

namespace {
const std::string kNoName;
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  binding_.Unbind();  // the old controller's channels back to rest before the new one looks at them
  controller_ = std::move(controller);
  triggers_.assign(controller_ ? controller_->Triggers().size() : 0, 0);
  fadeDuration_ = fadeElapsed_ = 0;
  state_ = -1;
  if (controller_) Enter(controller_->DefaultState());
}

// The state, its time and a running fade carry on, but the fade now comes from the rest pose,
// since EnsureBound overwrites fadeFrom_.
void Animator::Rebind() {
  binding_.Unbind();
  EnsureBound();
}

void Animator::EnsureBound() {
  if (!controller_ || binding_.IsBound()) return;
  binding_.Bind(GetObject(), controller_->Layout());
  binding_.Reset(pose_);
  fadeFrom_ = pose_;  // sized now, so a cross-fade copies without allocating
}

bool Animator::SetTrigger(std::string_view name) {
  const int t = controller_ ? controller_->FindTrigger(name) : -1;
  if (t < 0) return false;
  triggers_[static_cast<std::size_t>(t)] = 1;
  return true;
}

void Animator::ResetTrigger(std::string_view name) {
  if (const int t = controller_ ? controller_->FindTrigger(name) : -1; t >= 0)
    triggers_[static_cast<std::size_t>(t)] = 0;
}

void Animator::ResetAllTriggers() {
  for (char& t : triggers_) t = 0;
}

bool Animator::HasTrigger(std::string_view name) const {
  return controller_ && controller_->FindTrigger(name) >= 0;
}

bool Animator::IsTriggerSet(std::string_view name) const {
  const int t = controller_ ? controller_->FindTrigger(name) : -1;
  return t >= 0 && triggers_[static_cast<std::size_t>(t)];
}

int Animator::PendingTriggerCount() const {
  int n = 0;
  for (char t : triggers_) n += t ? 1 : 0;
  return n;
}

bool Animator::Play(std::string_view stateName) {
  const int s = controller_ ? controller_->FindState(stateName) : -1;
  if (s < 0) return false;
  // Pending triggers stay set, so one of them may still leave the new state at the next pass.
  fadeDuration_ = fadeElapsed_ = 0;
  Enter(s);
  return true;
}

bool Animator::HasState(std::string_view stateName) const {
  return controller_ && controller_->FindState(stateName) >= 0;
}

const std::string& Animator::CurrentStateName() const {
  return state_ >= 0 ? controller_->States()[static_cast<std::size_t>(state_)].name : kNoName;
}

const std::string& Animator::CurrentStateFullName() const {
  return state_ >= 0 ? controller_->States()[static_cast<std::size_t>(state_)].fullName : kNoName;
}

void Animator::Enter(int state) {
  state_ = state;
  stateTime_ = 0;
  fresh_ = true;
}

void Animator::Advance(float deltaTime) {
  if (held) return;
  EnsureBound();
  if (state_ < 0) return;
  const AnimatorController& c = *controller_;
  const float rate = std::isfinite(speed) ? speed : 0.0f;
  const float step = deltaTime * rate;

  double from = stateTime_;
  // With deltaTime 0.02, speed 2 and a state speed of 0.5, step is 0.04: the state moves 0.02 s
  // and the fade 0.04 s. The fade takes the absolute value, so it also finishes when playing
  // backwards.
  if (!fresh_) stateTime_ += static_cast<double>(step) * c.States()[static_cast<std::size_t>(state_)].speed;
  if (fadeDuration_ > 0) fadeElapsed_ += std::abs(step);

  // Most frames no trigger is set: a glance at the few triggers spares the walk over every transition.
  const bool anySet = std::find(triggers_.begin(), triggers_.end(), 1) != triggers_.end();
  for (const AnimatorTransition& t :
       anySet ? std::span(c.Transitions()) : std::span<const AnimatorTransition>()) {
    if (!triggers_[static_cast<std::size_t>(t.trigger)]) continue;
    const bool applies = t.from == AnimatorController::kAnyState ? (t.to != state_ || t.canTransitionToSelf)
                                                                 : t.from == state_;
    if (!applies) continue;
    triggers_[static_cast<std::size_t>(t.trigger)] = 0;
    fadeFrom_ = pose_;  // fade from what shows now, even in the middle of another fade
    fadeDuration_ = t.duration;
    fadeElapsed_ = 0;
    Enter(t.to);
    from = 0;
    break;
  }
  // Cleared before the event handlers run, so a state that a handler enters with Play still shows
  // its first frame at the next pass.
  fresh_ = false;

  const AnimatorState& s = c.States()[static_cast<std::size_t>(state_)];
  // Starting from rest brings back the channels this state's clip has no track for; otherwise the
  // previous state's values would linger in them.
  binding_.Reset(pose_);
  if (s.clip) {
    const float local = s.clip->LocalTime(stateTime_, s.loop);
    ClipSampleCache* shared = SharedSamples();
    if (const std::vector<TrackValue>* values = shared ? shared->Values(controller_, state_, local) : nullptr)
      binding_.Combine(pose_, *s.clip, c.Layout().TrackTargets(s.layoutClip), *values);
    else
      binding_.Sample(pose_, *s.clip, c.Layout(), s.layoutClip, local);
  }
  if (IsInTransition()) PoseBinding::Blend(pose_, fadeFrom_, fadeElapsed_ / fadeDuration_);
  binding_.Apply(pose_);

  // A fresh state has not moved yet, so its event at time 0 fires on the first forward step, whose
  // range starts at 0.
  if (onEvent && s.clip && stateTime_ > from) {
    // Held here: a handler may swap the controller, which could free the clip under the loop.
    const std::shared_ptr<const AnimationClip> clip = s.clip;
    const double to = stateTime_;
    clip->ForEachEventBetween(from, to, s.loop, [this](const ClipEvent& e) {
      if (onEvent) onEvent(e);
    });
  }
}

}  // namespace engine
