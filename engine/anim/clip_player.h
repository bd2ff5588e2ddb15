#pragma once
// Plays one clip on its object's descendants: play from the start, stop (which rewinds to the first
// frame), hold where it is, whether it plays, and the clip's length. Obstructions and button presses
// use it.
#include <functional>
#include <memory>

#include "engine/anim/animation_clip.h"
#include "engine/anim/animation_system.h"
#include "engine/anim/pose_binding.h"

namespace engine {

/// A clip that loops plays until stopped; a once clip stops by itself on its last frame and holds it.
class ClipPlayer final : public Animated {
 public:
  ClipPlayer() = default;
  explicit ClipPlayer(std::shared_ptr<const AnimationClip> defaultClip) : clip(std::move(defaultClip)) {}

  /// The default clip (shared). Changing it takes effect at the next Play or Stop.
  std::shared_ptr<const AnimationClip> clip;
  /// Playback speed: 1 normal, 0 frozen; NaN counts as 0.
  float speed = 1;
  /// Held (a paused game): time stands still and the pose is not written again, so what shows stays
  /// as it was; released, playing goes on from there. Play and Stop still act at once.
  bool held = false;

  /// Plays the default clip from its start (its first frame shows at once). False without a clip.
  bool Play();
  /// Stops and shows the clip's first frame.
  void Stop();
  bool IsPlaying() const { return playing_; }
  /// The default clip's length in seconds (0 without a clip).
  float Length() const { return clip ? clip->Length() : 0.0f; }
  /// Seconds played since Play (unwrapped).
  double Time() const { return time_; }

  /// Called for each clip event playback passes, after that frame's pose is written.
  std::function<void(const ClipEvent&)> onEvent;

  /// Lays out the default clip's channels and makes room for its binding now, so that a first Play
  /// in the middle of play (a button's press) allocates nothing; binds nothing yet (the rest pose
  /// is read at that Play). Done on every enable; again only after the clip changed.
  void Prepare();

 private:
  void OnEnable() override;
  void Advance(float deltaTime) override;
  void Show(double time);
  void EnsureBound();

  std::shared_ptr<const AnimationClip> bound_;    // the clip the binding was made for
  std::shared_ptr<const AnimationClip> laidOut_;  // the clip the layout was made for
  BindingLayout layout_;
  PoseBinding binding_;
  Pose pose_;
  double time_ = 0;
  bool playing_ = false;
};

}  // namespace engine
