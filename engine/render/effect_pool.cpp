/*
 * Keeps short-lived particles and labels and ages them until they expire. Emit and EmitLabel add
 * entries at age 0, or overwrite the one furthest through its life once the list is full. Update
 * passes the frame's time to Advance, which moves particles, ages labels and drops the expired.
 * The static helpers work out size, opacity and label height from age over life when asked, so
 * those are not stored.
 */
#include "engine/render/effect_pool.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace engine {

namespace {
// Index of the oldest (by share of its life spent) entry: the one that gives way when full.
template <typename T>
size_t Oldest(const std::vector<T>& items) {
  // Needs a non-empty list. Age 0.3 of life 0.4 (0.75) gives way before age 1 of life 2 (0.5).
  size_t oldest = 0;
  for (size_t i = 1; i < items.size(); ++i)
    if (items[i].age / items[i].life > items[oldest].age / items[oldest].life) oldest = i;
  return oldest;
}
}  // namespace

// At least one slot each, so a full list has an entry for Oldest to pick.
EffectPool::EffectPool(int particles, int labels)
    : Renderer(Kind::Effects), capacity_(std::max(1, particles)), labelCapacity_(std::max(1, labels)) {
  particles_.reserve(static_cast<size_t>(capacity_));
  labels_.reserve(static_cast<size_t>(labelCapacity_));
}

void EffectPool::Emit(const EffectBurst& b) {
  // Written as a negation so NaN is refused too; life is a divisor later.
  if (!(b.life > 0)) return;
  for (int i = 0; i < b.count; ++i) {
    // A direction on the sphere (or the horizontal circle), evenly spread.
    const float angle = random_.Range(0.0f, 6.2831853f);
    // A uniform height with a uniform angle covers a sphere evenly, without bunching at the poles.
    const float y = b.flat ? 0.0f : random_.Range(-1.0f, 1.0f);
    const float across = std::sqrt(std::max(0.0f, 1.0f - y * y));
    const Vec3 dir(std::cos(angle) * across, y, std::sin(angle) * across);
    const float speed = b.speed * (1.0f + random_.Range(-b.jitter, b.jitter));
    const Vec3 offset = dir * (b.radius * random_.Value());
    // Life varies by a fifth either way: 0.7 gives 0.56 to 0.84, so a burst does not vanish in one
    // frame.
    Particle p{b.origin + offset,
               dir * speed + Vec3(0, b.rise, 0),
               b.color,
               0.0f,
               b.life * (1.0f + random_.Range(-0.2f, 0.2f)),
               b.size,
               b.endSize,
               b.gravity,
               b.drag,
               random_.Range(-6.0f, 6.0f),
               b.shape,
               b.fade};
    if (particles_.size() < static_cast<size_t>(capacity_))
      particles_.push_back(p);
    else
      particles_[Oldest(particles_)] = p;
  }
  BoundsChanged();
}

void EffectPool::EmitLabel(std::string_view text, Vec3 position, Vec4 color, float height, float life,
                           float rise) {
  if (!(life > 0)) return;
  Label l{{}, position, color, 0.0f, life, height, rise};
  size_t n = 0;
  for (char c : text) {
    // Stops at 15 characters, leaving the last slot for the NUL.
    if (n + 1 == l.text.size()) break;
    l.text[n++] = (c >= ' ' && c <= '~') ? c : '?';
  }
  l.text[n] = '\0';
  if (labels_.size() < static_cast<size_t>(labelCapacity_))
    labels_.push_back(l);
  else
    labels_[Oldest(labels_)] = l;
  BoundsChanged();
}

void EffectPool::Advance(float seconds) {
  if (!(seconds > 0) || (particles_.empty() && labels_.empty())) return;
  for (size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.age += seconds;
    if (p.age >= p.life) {
      // The index stays put, because the entry moved in has not been aged yet.
      p = particles_.back();  // order does not matter: swap the last one in
      particles_.pop_back();
      continue;
    }
    p.velocity.y += p.gravity * seconds;
    // The floor at 0 lets a long step stop a particle but not reverse it: drag 1.5 over 1 s gives
    // 0, not -0.5.
    p.velocity *= std::max(0.0f, 1.0f - p.drag * seconds);
    p.position += p.velocity * seconds;
    ++i;
  }
  for (size_t i = 0; i < labels_.size();) {
    labels_[i].age += seconds;
    if (labels_[i].age >= labels_[i].life) {
      labels_[i] = labels_.back();
      labels_.pop_back();
      continue;
    }
    ++i;
  }
  BoundsChanged();
}

void EffectPool::Update() { Advance(Time::DeltaTime()); }

float EffectPool::SizeOf(const Particle& p) {
  const float t = std::clamp(p.age / p.life, 0.0f, 1.0f);
  return p.size + (p.endSize - p.size) * t;
}

float EffectPool::AlphaOf(const Particle& p) {
  if (!p.fade) return p.color.a;
  const float t = std::clamp(p.age / p.life, 0.0f, 1.0f);
  // Halfway through life 0.75 of the alpha is left.
  return p.color.a * (1.0f - t * t);  // holds, then goes quickly
}

Vec3 EffectPool::LabelPosition(const Label& l) {
  const float t = std::clamp(l.age / l.life, 0.0f, 1.0f);
  // Quick at first, easing to a stop.
  return l.position + Vec3(0, l.rise * (1.0f - (1.0f - t) * (1.0f - t)), 0);
}

float EffectPool::LabelAlpha(const Label& l) {
  const float t = std::clamp(l.age / l.life, 0.0f, 1.0f);
  // Full until t = 0.5, then linear: t = 0.75 gives half.
  return l.color.a * std::min(1.0f, 2.0f - 2.0f * t);
}

Bounds EffectPool::ComputeBounds() const {
  if (particles_.empty() && labels_.empty()) return {GetTransform().Position(), Vec3(0.0f)};
  Vec3 lo(1e30f), hi(-1e30f);
  for (const Particle& p : particles_) {
    // The larger end size covers the particle at any age.
    const float r = std::max(p.size, p.endSize);
    lo = glm::min(lo, p.position - Vec3(r));
    hi = glm::max(hi, p.position + Vec3(r));
  }
  for (const Label& l : labels_) {
    // Wide enough for the longest label whichever way it turns.
    const float r = l.height * 8.0f;
    lo = glm::min(lo, l.position - Vec3(r));
    // The full rise is included because the stored position stays at the start; LabelPosition adds
    // the climb.
    hi = glm::max(hi, l.position + Vec3(r, r + l.rise, r));
  }
  return Bounds::FromMinMax(lo, hi);
}

}  // namespace engine
