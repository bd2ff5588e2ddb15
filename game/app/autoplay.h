#pragma once
// The autoplay bot: plays the player as a person would, through synthesised touches only. It taps
// the panels' buttons (the control choice, the start panel's play button), steers with a finger on
// the steering pad, and taps the boost, refresher and release buttons. What it decides is
// BotBrain's; it reads the field and the navigation mesh to choose, never to act.
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/input/input_system.h"
#include "game/app/autoplay_brain.h"
#include "game/app/autoplay_skill.h"

namespace engine {
class Camera;
class Collider;
class Engine;
class NavMesh;
class Object;
class Scene;
}  // namespace engine

namespace game {

class AutoplayBot : public engine::TouchSource {
 public:
  /// `seed` seeds the skill's own chance (none for the expert).
  explicit AutoplayBot(engine::Engine& engine, BotSkill skill = BotSkill::kExpert, std::uint64_t seed = 0);
  void Poll(double now, engine::Vec2 screen, std::vector<engine::TouchEvent>& touches,
            std::vector<std::pair<engine::Key, bool>>& keys,
            std::vector<engine::WheelEvent>& wheels) override;

  /// After a match, press on through the buttons: the results board's next level after a win, the
  /// defeat menu's replay after a loss (a campaign). Off: the bot leaves the end panels alone.
  void PlayOnAfterMatch(bool on) { playOn_ = on; }

  /// Seconds between two decisions (touches still flow every frame).
  static constexpr double kDecisionInterval = 0.1;

 private:
  bool TapMainMenu(const engine::Scene& scene, std::vector<engine::TouchEvent>& touches);
  bool TapNamedButton(const engine::Scene& scene, std::vector<engine::TouchEvent>& touches);
  bool TapButtonNamed(const engine::Scene& scene, std::string_view name,
                      std::vector<engine::TouchEvent>& touches);
  bool TapCollider(const engine::Camera& cam, const engine::Collider* collider,
                   std::vector<engine::TouchEvent>& touches);
  void ReadView(const engine::Scene& scene);
  void RefreshTagged(const engine::Scene& scene);
  bool OnScreenOrMiniMap(engine::Vec3 p) const;
  void Steer(std::optional<engine::Vec3> goal, engine::Vec2 screen, double now,
             std::vector<engine::TouchEvent>& touches);
  void Lift(std::vector<engine::TouchEvent>& touches);
  std::optional<engine::Vec2> PadPoint(engine::Vec2 screen) const;

  engine::Engine& engine_;
  BotSkillModel skill_;
  BotBrain brain_;
  BotView view_;
  BotNavigation nav_;
  const engine::NavMesh* mesh_ = nullptr;  // the current scene's, for this poll
  std::vector<engine::Vec3> path_;         // the steering's path, kept for its storage

  struct Tagged {
    engine::Handle<engine::Object> object;
    std::vector<engine::Vec3> BotView::*points;  // the view's list it goes to; null for a runner
  };
  std::vector<Tagged> tagged_;
  const engine::Scene* taggedScene_ = nullptr;
  std::uint64_t taggedChanges_ = 0;
  double nextDecision_ = 0;
  BotIntent intent_;

  // The steering finger: where it touched down and where it is now, and the heading last sent.
  int steerFinger_ = -1;
  int nextFinger_ = 1;
  engine::Vec2 anchor_{0.0f}, finger_{0.0f};
  engine::Vec3 sentHeading_{0.0f};
  int liftNext_ = -1;  // a finger handed over last frame, lifted this one
  // The button finger: down one frame, up the next.
  bool buttonDown_ = false;
  engine::Vec2 buttonAt_{0.0f};
  double nextTap_ = 0;
  bool playOn_ = false;
};

}  // namespace game
