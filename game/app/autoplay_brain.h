#pragma once
// What the autoplay bot wants to do, decided from what a player could know: the positions on the
// field (on screen or on the mini-map's pointers), its own state and the buttons it is shown. The
// bot's hands (autoplay.h) turn the intent into touches.
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/math.h"
#include "game/base/game_mode.h"

namespace game {

struct BotView {
  struct Runner {
    engine::Vec3 position;
    bool visible = true;  ///< on the main camera's screen
  };
  GameModeId mode = GameModeId::NormalChaser;
  bool chaser = true;  ///< the player's role
  engine::Vec3 self{0.0f};
  bool captured = false, carryingFlag = false, tired = false, boosted = false;
  float stamina = 1.0f;                                                      ///< current over full, 0..1
  bool boostButton = false, refresherButton = false, releaseButton = false;  ///< shown and pressable
  std::vector<engine::Vec3> chasers;                                         ///< every chaser but the player
  std::vector<Runner> freeRunners;  ///< every free runner but the player
  std::vector<engine::Vec3> capturedRunners;
  std::vector<engine::Vec3> flagCollections, flagSubmissions, areas;  ///< those that still count
  std::vector<engine::Vec3> boosterGifts, refresherGifts;

  void Clear();                     ///< empties the lists, keeping their storage
  void Reserve(std::size_t count);  ///< room for `count` in every list
};

struct BotIntent {
  std::optional<engine::Vec3> goal;  ///< where to go; none: stand still
  bool boost = false, refresher = false, release = false;
};

/// Walking distance on the field (infinity when unreachable), and the nearest walkable point.
struct BotNavigation {
  std::function<float(engine::Vec3 from, engine::Vec3 to)> pathLength;
  std::function<std::optional<engine::Vec3>(engine::Vec3 point)> snap;
};

/// Tuning, units and seconds.
struct BotSettings {
  float threatRadius = 7.0f;       ///< a chaser nearer than this is fled from
  float fleeStep = 6.0f;           ///< how far ahead flight points are sampled
  int fleeDirections = 16;         ///< flight points on a ring around the player
  float boostRadius = 6.0f;        ///< boost when a chaser this near is fled from (runner)
  float chaseBoostRadius = 10.0f;  ///< boost when the runner chased is this near (chaser): 10 s at 4
                                   ///< closes about 8 units on a runner fleeing at 3.2
  float giftRadius = 10.0f;        ///< a booster or refresher this near is worth a detour
  float rescueRadius = 45.0f;      ///< beside an objective, captured runners within this walk are freed
  float objectiveDaring = 3.0f;    ///< an objective this near is taken even with a chaser close
};

/// The decision, the same for the same view: no randomness, ties to the lowest index.
class BotBrain {
 public:
  explicit BotBrain(BotSettings settings = {}) : settings_(settings) {}
  BotIntent Decide(const BotView& view, const BotNavigation& nav);

 private:
  BotIntent DecideChaser(const BotView& view, const BotNavigation& nav) const;
  BotIntent DecideRunner(const BotView& view, const BotNavigation& nav);
  std::optional<engine::Vec3> FleeGoal(const BotView& view, const BotNavigation& nav,
                                       std::optional<engine::Vec3> objective);

  BotSettings settings_;
  std::optional<engine::Vec3> lastFlee_;  // kept while still good, so flight does not dither
};

}  // namespace game
