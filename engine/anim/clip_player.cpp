#include "engine/anim/clip_player.h"

#include <algorithm>
#include <cmath>

namespace engine {

void ClipPlayer::OnEnable() {
  Animated::OnEnable();
  Prepare();
}

void ClipPlayer::Prepare() {
  if (!clip || laidOut_ == clip) return;
  laidOut_ = clip;
  layout_ = BindingLayout{};
  layout_.AddClip(*clip);
  binding_.Reserve(layout_.Targets().size());
  pose_.reserve(layout_.Targets().size());
}

void ClipPlayer::EnsureBound() {
  if (bound_ == clip && binding_.IsBound()) return;
  binding_.Unbind();  // the previous clip's channels back to rest
  bound_ = clip;
  if (!clip) return;
  Prepare();
  binding_.Bind(GetObject(), layout_);
  binding_.Reset(pose_);
}

void ClipPlayer::Show(double time) {
  if (!bound_) return;
  binding_.Reset(pose_);
  binding_.Sample(pose_, *bound_, layout_, 0, bound_->LocalTime(time));
  binding_.Apply(pose_);
}

bool ClipPlayer::Play() {
  EnsureBound();
  if (!clip) {
    playing_ = false;
    return false;
  }
  time_ = 0;
  playing_ = true;
  Show(0);
  return true;
}

void ClipPlayer::Stop() {
  EnsureBound();
  playing_ = false;
  time_ = 0;
  Show(0);
}

void ClipPlayer::Advance(float deltaTime) {
  if (!playing_ || held) return;
  if (bound_ != clip) {  // swapped while playing: go on with the new one from its start
    Play();
    return;
  }
  const float rate = std::isfinite(speed) ? speed : 0.0f;
  const double from = time_;
  time_ += static_cast<double>(deltaTime) * rate;
  const double length = bound_->Length();
  if (!bound_->Loop() && ((rate > 0 && time_ >= length) || (rate < 0 && time_ <= 0))) {
    time_ = std::clamp(time_, 0.0, length);
    playing_ = false;  // a once clip ends on its last frame (or its first, played backwards)
  }
  Show(time_);
  if (onEvent && time_ > from) {
    const std::shared_ptr<const AnimationClip> held = bound_;  // a handler may change `clip`
    held->ForEachEventBetween(from, time_, held->Loop(), [this](const ClipEvent& e) {
      if (onEvent) onEvent(e);
    });
  }
}

}  // namespace engine
