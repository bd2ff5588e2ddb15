/*
 * Builds the state machine as flat lists whose entries refer to each other by index. States and
 * triggers are only ever appended, so an index stays valid once returned; the transition list
 * alone is ordered, with any-state entries first. States must be added before the transitions that
 * use them, while triggers are declared on first use.
 */
#include "engine/anim/animator_controller.h"

#include <algorithm>

namespace engine {

int AnimatorController::AddState(std::string name, std::shared_ptr<const AnimationClip> clip, float speed) {
  // Read before `clip` is moved into the call below; a state without a clip counts as looping.
  const bool loop = clip ? clip->Loop() : true;
  return AddState(std::move(name), std::move(clip), speed, loop);
}

int AnimatorController::AddState(std::string name, std::shared_ptr<const AnimationClip> clip, float speed,
                                 bool loop) {
  AnimatorState s;
  s.fullName = layerName_ + "." + name;
  s.name = std::move(name);
  s.speed = speed;
  s.loop = loop;
  if (clip) s.layoutClip = layout_.AddClip(*clip);
  s.clip = std::move(clip);
  states_.push_back(std::move(s));
  const int index = static_cast<int>(states_.size()) - 1;
  if (defaultState_ < 0) defaultState_ = index;
  return index;
}

void AnimatorController::SetDefaultState(int state) {
  if (state >= 0 && state < static_cast<int>(states_.size())) defaultState_ = state;
}

int AnimatorController::AddTrigger(std::string name) {
  if (const int found = FindTrigger(name); found >= 0) return found;
  triggers_.push_back(std::move(name));
  return static_cast<int>(triggers_.size()) - 1;
}

bool AnimatorController::AddTransition(int from, std::string_view trigger, int to, float duration) {
  const int n = static_cast<int>(states_.size());
  // Checked before AddTrigger, so a refused transition declares no trigger either.
  if (from < kAnyState || from >= n || to < 0 || to >= n) return false;
  AnimatorTransition t;
  t.from = from;
  t.trigger = AddTrigger(std::string(trigger));
  t.to = to;
  // A NaN also ends up as 0, because comparing with it is false.
  t.duration = std::max(0.0f, duration);
  // Any-state transitions are looked at first, so keep them ahead of the per-state ones.
  if (from == kAnyState) {
    // With any-state A and per-state B in the list, adding any-state C gives A, C, B.
    const auto firstOwn = std::find_if(transitions_.begin(), transitions_.end(),
                                       [](const AnimatorTransition& x) { return x.from != kAnyState; });
    transitions_.insert(firstOwn, t);
  } else {
    transitions_.push_back(t);
  }
  return true;
}

bool AnimatorController::AddAnyStateTransition(std::string_view trigger, int to, float duration,
                                               bool canTransitionToSelf) {
  if (!AddTransition(kAnyState, trigger, to, duration)) return false;
  // AddTransition puts a new any-state entry behind the older ones, so the first one met from the
  // back is the one just added.
  const auto last = std::find_if(transitions_.rbegin(), transitions_.rend(),
                                 [](const AnimatorTransition& x) { return x.from == kAnyState; });
  last->canTransitionToSelf = canTransitionToSelf;
  return true;
}

int AnimatorController::FindState(std::string_view name) const {
  // The earliest state wins, even when it matches by short name and a later one by full name.
  for (std::size_t i = 0; i < states_.size(); ++i)
    if (states_[i].fullName == name || states_[i].name == name) return static_cast<int>(i);
  return -1;
}

int AnimatorController::FindTrigger(std::string_view name) const {
  for (std::size_t i = 0; i < triggers_.size(); ++i)
    if (triggers_[i] == name) return static_cast<int>(i);
  return -1;
}

}  // namespace engine
