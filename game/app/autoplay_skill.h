#pragma once
// How well the autoplay bot plays. The expert is the bot as it first was: it sees the whole field,
// acts on the frame it decides in and steers exactly. The novice and the average player are people:
// they know only what the screen and the mini-map show, act a reaction time after they see, aim
// with a thumb, press boosts and refreshers late or not at all, and now and then overlook
// something. Their chance comes from a stream of its own, seeded from the run's seed, so the
// game's shared random sequence is the same whoever plays.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/random.h"
#include "game/app/autoplay_brain.h"
#include "game/app/bot_skill.h"

namespace game {

/// What sets one skill apart, seconds and degrees.
struct SkillProfile {
  bool perfect = true;          ///< the expert: every step below is skipped
  double reaction = 0;          ///< from seeing to acting
  double reactionSpread = 0;    ///< the reaction time varies by up to this either way
  float aimErrorDegrees = 0;    ///< the thumb's heading error (spread of a fresh error)
  double aimHold = 0;           ///< how long one thumb error holds before the next
  float aimTurnDegrees = 0;     ///< a smaller change of heading is not worth moving the thumb
  double pressesPerSecond = 0;  ///< a wanted boost or refresher press is made at this rate
  bool refresherOnlyWhenTired = false;
  double lapsesPerSecond = 0;  ///< moments of overlooking one thing on the field
  double lapseLength = 0;
  BotSettings brain;  ///< the decisions' own tuning
};

SkillProfile ProfileFor(BotSkill skill);

class BotSkillModel {
 public:
  BotSkillModel(BotSkill skill, std::uint64_t seed);

  /// The expert: the bot as it first was, nothing here changes what it does.
  bool Perfect() const { return profile_.perfect; }
  const SkillProfile& Profile() const { return profile_; }

  /// Drops what a person could not know from `view`: chasers and gifts neither on screen nor on the
  /// mini-map (`seen`), and during a lapse one thing of each kind.
  void Perceive(BotView& view, const std::function<bool(engine::Vec3)>& seen, double now);

  /// The intent acted on at `now`: the newest decision a reaction time old, its presses made late
  /// or not at all. Until the first decision is that old: stand.
  BotIntent Act(const BotIntent& decided, double now, const BotView& view);

  /// The heading the thumb gives for the heading wanted (unit vectors on the ground).
  engine::Vec3 Aim(engine::Vec3 wanted, double now);

  /// The cosine under which a change of heading is sent.
  float TurnCosine(float expertCosine) const;

 private:
  struct Decision {
    double ready;
    BotIntent intent;
  };

  SkillProfile profile_;
  engine::RandomStream random_;
  // Decisions waiting out the reaction, oldest first from pendingHead_: a list kept for its storage
  // (a deque takes a new block every few dozen decisions).
  std::vector<Decision> pending_;
  std::size_t pendingHead_ = 0;
  BotIntent acting_;
  double reaction_ = 0, nextReactionDraw_ = 0;
  double lapseUntil_ = -1, nextLapseCheck_ = 0;
  float lapsePick_ = 0;  // which one is overlooked, as a fraction of each list
  float aimError_ = 0;   // radians
  double nextAimDraw_ = 0;
};

}  // namespace game
