#include "game/app/autoplay_brain.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace game {

namespace {

using engine::Vec3;
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr std::size_t kPathCandidates = 4;  // nearest in a straight line, then compared by walk

float Flat(Vec3 a, Vec3 b) { return glm::length(engine::Vec2{a.x - b.x, a.z - b.z}); }

// The point of `points` nearest to `from` on foot (straight-line ties to the lowest index); none
// when empty or nothing is reachable within `maxWalk`.
template <class Points, class PositionOf, class Keep>
std::optional<Vec3> NearestByWalk(Vec3 from, const Points& points, PositionOf position, Keep keep,
                                  const BotNavigation& nav, float maxWalk = kInf) {
  std::array<std::pair<float, std::size_t>, kPathCandidates> best;
  std::size_t count = 0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (!keep(points[i])) continue;
    const float d = Flat(from, position(points[i]));
    // Insertion into a short sorted list: stable for equal distances.
    std::size_t at = count;
    while (at > 0 && best[at - 1].first > d) --at;
    if (at >= kPathCandidates) continue;
    for (std::size_t k = std::min(count, kPathCandidates - 1); k > at; --k) best[k] = best[k - 1];
    best[at] = {d, i};
    count = std::min(count + 1, kPathCandidates);
  }
  std::optional<Vec3> chosen;
  float chosenWalk = maxWalk;
  for (std::size_t k = 0; k < count; ++k) {
    const Vec3 p = position(points[best[k].second]);
    const float walk = nav.pathLength ? nav.pathLength(from, p) : best[k].first;
    if (walk < chosenWalk) {
      chosenWalk = walk;
      chosen = p;
    }
  }
  return chosen;
}

std::optional<Vec3> Nearest(Vec3 from, const std::vector<Vec3>& points, const BotNavigation& nav,
                            float maxWalk = kInf) {
  return NearestByWalk(
      from, points, [](Vec3 p) { return p; }, [](Vec3) { return true; }, nav, maxWalk);
}

float NearestChaser(const BotView& view, Vec3 at) {
  float d = kInf;
  for (const Vec3& c : view.chasers) d = std::min(d, Flat(c, at));
  return d;
}

}  // namespace

void BotView::Reserve(std::size_t count) {
  for (std::vector<engine::Vec3>* list : {&chasers, &capturedRunners, &flagCollections, &flagSubmissions,
                                          &areas, &boosterGifts, &refresherGifts})
    list->reserve(count);
  freeRunners.reserve(count);
}

void BotView::Clear() {
  chasers.clear();
  freeRunners.clear();
  capturedRunners.clear();
  flagCollections.clear();
  flagSubmissions.clear();
  areas.clear();
  boosterGifts.clear();
  refresherGifts.clear();
}

BotIntent BotBrain::Decide(const BotView& view, const BotNavigation& nav) {
  BotIntent intent = view.chaser ? DecideChaser(view, nav) : DecideRunner(view, nav);
  // A refresher is worth its price only when the legs are gone, or going while it counts: a chaser
  // close behind, or a runner close ahead.
  const bool pressed = view.chaser ? intent.goal && Flat(view.self, *intent.goal) < settings_.chaseBoostRadius
                                   : NearestChaser(view, view.self) < settings_.threatRadius;
  intent.refresher = view.refresherButton && !view.captured &&
                     (view.tired || view.stamina < 0.15f || (pressed && view.stamina < 0.3f));
  return intent;
}

BotIntent BotBrain::DecideChaser(const BotView& view, const BotNavigation& nav) const {
  BotIntent intent;
  // The runners on screen first, as a person would; the pointers show the rest.
  bool anyVisible = false;
  for (const BotView::Runner& r : view.freeRunners) anyVisible = anyVisible || r.visible;
  intent.goal = NearestByWalk(
      view.self, view.freeRunners, [](const BotView::Runner& r) { return r.position; },
      [&](const BotView::Runner& r) { return r.visible || !anyVisible; }, nav);
  if (!intent.goal) intent.goal = Nearest(view.self, view.boosterGifts, nav, settings_.giftRadius);
  // Only on a runner: a gift is no chase.
  intent.boost = view.boostButton && !view.boosted && !view.freeRunners.empty() && intent.goal &&
                 !view.tired && Flat(view.self, *intent.goal) < settings_.chaseBoostRadius;
  return intent;
}

BotIntent BotBrain::DecideRunner(const BotView& view, const BotNavigation& nav) {
  BotIntent intent;
  if (view.captured) {
    intent.release = view.releaseButton;
    lastFlee_.reset();
    return intent;
  }
  // What this mode asks of a free runner, then the team, then a gift on the way.
  std::optional<Vec3> objective;
  if (view.mode == GameModeId::FlagCapture)
    objective = Nearest(view.self, view.carryingFlag ? view.flagSubmissions : view.flagCollections, nav);
  else if (view.mode == GameModeId::AreaSecure)
    objective = Nearest(view.self, view.areas, nav);
  // A captured runner nearer than the objective is freed on the way: one more runner on the field.
  if (!IsNormalMode(view.mode)) {
    const float objectiveWalk =
        objective ? (nav.pathLength ? nav.pathLength(view.self, *objective) : Flat(view.self, *objective))
                  : kInf;
    // With nothing else to do (a survival match) any captured runner is worth the walk; the pointers
    // show where they stand.
    float reach = kInf;
    if (objective) reach = std::min(settings_.rescueRadius, objectiveWalk);
    const std::optional<Vec3> rescue = Nearest(view.self, view.capturedRunners, nav, reach);
    if (rescue) objective = rescue;
  }
  if (!objective) {
    const auto& gifts = view.stamina < 0.5f ? view.refresherGifts : view.boosterGifts;
    objective = Nearest(view.self, gifts, nav, settings_.giftRadius);
  }

  const float threat = NearestChaser(view, view.self);
  const bool objectiveSafe = objective && Flat(view.self, *objective) < settings_.objectiveDaring &&
                             NearestChaser(view, *objective) > Flat(view.self, *objective);
  if (threat < settings_.threatRadius && !objectiveSafe) {
    intent.goal = FleeGoal(view, nav, objective);
    // A flag carried home is worth a boost a little earlier.
    const float boostAt = settings_.boostRadius + (view.carryingFlag ? 1.0f : 0.0f);
    intent.boost = view.boostButton && !view.boosted && threat < boostAt;
    return intent;
  }
  lastFlee_.reset();
  // Nothing to do and nobody near: stand and get the stamina back.
  intent.goal = objective;
  return intent;
}

std::optional<Vec3> BotBrain::FleeGoal(const BotView& view, const BotNavigation& nav,
                                       std::optional<Vec3> objective) {
  auto score = [&](Vec3 c) {
    const float walk = nav.pathLength ? nav.pathLength(view.self, c) : Flat(view.self, c);
    // A point behind a wall is a long walk for a short hop: the chaser gets there first.
    if (!std::isfinite(walk) || walk > settings_.fleeStep * 1.8f) return -kInf;
    float s = 0;
    for (const Vec3& chaser : view.chasers) {
      const float d = Flat(chaser, c);
      if (d < settings_.threatRadius * 2.0f) s -= 10.0f / std::max(d, 0.5f);
    }
    // Running towards a chaser to get past it is worse than the score says.
    const Vec3 step = c - view.self;
    for (const Vec3& chaser : view.chasers) {
      const Vec3 to = chaser - view.self;
      const float d = Flat(chaser, view.self);
      if (d < settings_.threatRadius && glm::dot(engine::Vec2{step.x, step.z}, engine::Vec2{to.x, to.z}) > 0)
        s -= 2.0f;
    }
    if (objective) s -= 0.05f * Flat(c, *objective);
    return s;
  };
  std::optional<Vec3> best;
  float bestScore = -kInf;
  for (int i = 0; i < settings_.fleeDirections; ++i) {
    const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(settings_.fleeDirections);
    const Vec3 raw = view.self + Vec3{std::sin(a), 0.0f, std::cos(a)} * settings_.fleeStep;
    const std::optional<Vec3> c = nav.snap ? nav.snap(raw) : std::optional<Vec3>(raw);
    if (!c || Flat(*c, view.self) < settings_.fleeStep * 0.4f) continue;  // a wall right there
    const float s = score(*c);
    if (s > bestScore) {
      bestScore = s;
      best = c;
    }
  }
  // Keep running the way chosen while it is nearly as good: turning every tick loses ground.
  if (lastFlee_ && Flat(*lastFlee_, view.self) > 1.5f) {
    const float keep = score(*lastFlee_);
    if (keep > bestScore - 0.5f) return lastFlee_;
  }
  lastFlee_ = best;
  return best;
}

}  // namespace game
