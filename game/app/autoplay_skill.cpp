#include "game/app/autoplay_skill.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace game {

namespace {

using engine::Vec3;

constexpr double kDecisionStep = 0.1;    // the bot decides this often (AutoplayBot)
constexpr double kReactionRedraw = 1.0;  // a person's reaction time wanders from second to second
constexpr float kDegrees = 0.017453292f;
constexpr std::uint64_t kStreamSalt = 0x5ca1ab1e0ddba11ULL;  // the bot's stream is not the game's

// Chance that something happening at `rate` a second happens within one decision step.
bool Happens(engine::RandomStream& random, double rate) {
  return rate > 0 && random.Value() < static_cast<float>(1.0 - std::exp(-rate * kDecisionStep));
}

// Roughly normal with spread 1: the sum of three uniform draws, centred.
float Spread1(engine::RandomStream& random) {
  return (random.Value() + random.Value() + random.Value() - 1.5f) * 2.0f;
}

template <class T>
void DropPick(std::vector<T>& items, float pick) {
  if (items.empty()) return;
  const auto at =
      std::min(items.size() - 1, static_cast<std::size_t>(pick * static_cast<float>(items.size())));
  items.erase(items.begin() + static_cast<std::ptrdiff_t>(at));
}

template <class T, class Seen>
void KeepSeen(std::vector<T>& items, Seen seen) {
  std::erase_if(items, [&](const T& p) { return !seen(p); });
}

}  // namespace

std::optional<BotSkill> ParseBotSkill(std::string_view name) {
  if (name == "novice") return BotSkill::kNovice;
  if (name == "average") return BotSkill::kAverage;
  if (name == "expert") return BotSkill::kExpert;
  return std::nullopt;
}

const char* BotSkillName(BotSkill skill) {
  switch (skill) {
    case BotSkill::kNovice:
      return "novice";
    case BotSkill::kAverage:
      return "average";
    case BotSkill::kExpert:
      break;
  }
  return "expert";
}

SkillProfile ProfileFor(BotSkill skill) {
  SkillProfile p;
  if (skill == BotSkill::kExpert) return p;
  p.perfect = false;
  p.refresherOnlyWhenTired = true;
  if (skill == BotSkill::kAverage) {
    p.reaction = 0.3;
    p.reactionSpread = 0.1;
    p.aimErrorDegrees = 8.0f;
    p.aimHold = 0.5;
    p.aimTurnDegrees = 6.0f;
    p.pressesPerSecond = 0.8;
    p.lapsesPerSecond = 0.15;
    p.lapseLength = 1.5;
    p.brain.objectiveDaring = 5.0f;  // goes for the flag or the area with a chaser a little too close
    p.brain.threatRadius = 6.0f;     // a chaser is taken for a threat a little late
    p.brain.boostRadius = 4.5f;
    p.brain.chaseBoostRadius = 7.0f;
    p.brain.fleeDirections = 8;  // a thumb knows eight ways, not sixteen
  } else {
    p.reaction = 0.6;
    p.reactionSpread = 0.2;
    p.aimErrorDegrees = 16.0f;
    p.aimHold = 0.4;
    p.aimTurnDegrees = 12.0f;
    p.pressesPerSecond = 0.3;
    p.lapsesPerSecond = 0.12;
    p.lapseLength = 2.0;
    p.brain.threatRadius = 5.0f;
    p.brain.boostRadius = 3.0f;
    p.brain.chaseBoostRadius = 5.0f;
    p.brain.fleeDirections = 8;
    p.brain.giftRadius = 6.0f;
    p.brain.objectiveDaring = 6.0f;
    p.brain.rescueRadius = 25.0f;
  }
  return p;
}

BotSkillModel::BotSkillModel(BotSkill skill, std::uint64_t seed)
    : profile_(ProfileFor(skill)), random_(seed ^ kStreamSalt) {
  pending_.reserve(64);  // a reaction's worth of decisions, and room to spare before a compaction
}

void BotSkillModel::Perceive(BotView& view, const std::function<bool(Vec3)>& seen, double now) {
  if (Perfect()) return;
  KeepSeen(view.chasers, seen);
  KeepSeen(view.boosterGifts, seen);
  KeepSeen(view.refresherGifts, seen);
  if (now >= nextLapseCheck_) {
    nextLapseCheck_ = now + kDecisionStep;
    if (now >= lapseUntil_ && Happens(random_, profile_.lapsesPerSecond)) {
      lapseUntil_ = now + profile_.lapseLength;
      lapsePick_ = random_.Value();
    }
  }
  if (now >= lapseUntil_) return;
  DropPick(view.chasers, lapsePick_);
  if (view.freeRunners.size() > 1) DropPick(view.freeRunners, lapsePick_);
  if (view.flagCollections.size() > 1) DropPick(view.flagCollections, lapsePick_);
  if (view.areas.size() > 1) DropPick(view.areas, lapsePick_);
}

BotIntent BotSkillModel::Act(const BotIntent& decided, double now, const BotView& view) {
  if (Perfect()) return decided;
  if (now >= nextReactionDraw_) {
    reaction_ = profile_.reaction + profile_.reactionSpread * (2.0 * random_.Value() - 1.0);
    nextReactionDraw_ = now + kReactionRedraw;
  }
  // The taken ones go from the front once they are half the list: moved, not reallocated.
  if (pendingHead_ > 0 && 2 * pendingHead_ >= pending_.size()) {
    pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(pendingHead_));
    pendingHead_ = 0;
  }
  pending_.push_back({now + reaction_, decided});
  // The newest decision whose time has come; a shorter reaction may overtake a longer one.
  std::optional<BotIntent> ready;
  while (pendingHead_ < pending_.size() && pending_[pendingHead_].ready <= now) {
    ready = pending_[pendingHead_].intent;
    ++pendingHead_;
  }
  if (ready) acting_ = *ready;
  BotIntent act = acting_;
  // Presses: a person remembers the button only now and then, and a refresher when the legs go.
  if (act.refresher && profile_.refresherOnlyWhenTired && !view.tired) act.refresher = false;
  if ((act.boost || act.refresher) && !Happens(random_, profile_.pressesPerSecond)) {
    act.boost = false;
    act.refresher = false;
  }
  return act;
}

Vec3 BotSkillModel::Aim(Vec3 wanted, double now) {
  if (Perfect()) return wanted;
  if (now >= nextAimDraw_) {
    aimError_ = Spread1(random_) * profile_.aimErrorDegrees * kDegrees;
    nextAimDraw_ = now + profile_.aimHold * (0.5 + random_.Value());
  }
  const float c = std::cos(aimError_), s = std::sin(aimError_);
  return {wanted.x * c + wanted.z * s, wanted.y, -wanted.x * s + wanted.z * c};
}

float BotSkillModel::TurnCosine(float expertCosine) const {
  return Perfect() ? expertCosine : std::cos(profile_.aimTurnDegrees * kDegrees);
}

}  // namespace game
