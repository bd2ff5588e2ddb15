#include "engine/physics/physics_world.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/slot_list.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_space.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/trigger_tracker.h"

namespace engine {

namespace {

using physics::Motion;
using physics::TriggerPhase;
using Tracker = physics::TriggerTracker<Handle<Collider>, Collider*>;

// Taking part: enabled, active, not on its way out.
bool Live(const Collider& c) {
  return c.IsActiveAndEnabled() && !c.IsDestroyed() && !c.GetObject().IsDestroyed();
}
bool Destroying(const Collider& c) { return c.IsDestroyed() || c.GetObject().IsDestroyed(); }
bool ReceiverLive(const Object& o) { return o.ActiveInHierarchy() && !o.IsDestroyed(); }

void Send(Object& o, TriggerPhase phase, Collider& other) {
  if (phase == TriggerPhase::Enter)
    o.SendTriggerEnter(other);
  else if (phase == TriggerPhase::Stay)
    o.SendTriggerStay(other);
  else
    o.SendTriggerExit(other);
}

Vec3 AxisFactor(std::uint8_t c, std::uint8_t x, std::uint8_t y, std::uint8_t z) {
  return {c & x ? 0.0f : 1.0f, c & y ? 0.0f : 1.0f, c & z ? 0.0f : 1.0f};
}

}  // namespace

struct PhysicsWorld::Impl {
  physics::Space space;
  Tracker tracker;
  SlotList<Collider, &Collider::slot_, SlotOrder::Swapped> colliders;  // simulated now
  std::vector<Collider*> owners;                  // every collider with a body in `space` (simulated or not)
  SlotList<Rigidbody, &Rigidbody::slot_> bodies;  // enabled rigid bodies, in the order they were enabled
  bool attachDirty = false;
  std::uint32_t nextBodySerial = 1;

  struct Drive {  // a dynamic body moved by MovePosition this step
    Collider* collider;
    Vec3 moveVelocity;
    Vec3 ownVelocity;
    float friction;
  };
  std::vector<Drive> drives;
  std::vector<Collider*> dynamicMains;
  std::vector<physics::Overlap> overlaps;
  std::vector<Tracker::Touch> touches;
  std::vector<Tracker::Event> events;
  std::vector<Handle<Object>> reenter;  // asked for since the last dispatch
  std::vector<Object*> reentering;      // this dispatch's share of them
  bool stepping = false;
  std::size_t reservedContacts = 0;

  // A step's lists hold a contact (and a driven body) per simulated collider and more: contacts
  // seen in play stay below that (139 at most among 396 colliders on the busiest level), so once a
  // level is loaded a step allocates nothing, however the contacts come and go.
  void ReserveStepLists() {
    if (colliders.Size() <= reservedContacts) return;
    reservedContacts = std::max<std::size_t>(2 * colliders.Size(), 64);
    tracker.Reserve(reservedContacts);
    space.ReserveOverlaps(reservedContacts, overlaps);
    touches.reserve(reservedContacts);
    events.reserve(2 * reservedContacts);
    reenter.reserve(reservedContacts);
    reentering.reserve(reservedContacts);
    drives.reserve(reservedContacts);
    dynamicMains.reserve(reservedContacts);
  }
};

PhysicsWorld::PhysicsWorld(Scene& scene) : scene_(scene), impl_(std::make_unique<Impl>()) {
  PhysicsSystem& system = PhysicsSystem::Install(scene.GetEngine());
  system.worlds_.push_back(this);
  impl_->space.SetMatrix(system.GetCollisionMatrix());
}

PhysicsWorld::~PhysicsWorld() {
  if (auto* system = scene_.GetEngine().FindSystem<PhysicsSystem>()) std::erase(system->worlds_, this);
  impl_->tracker.Clear();
  // Whatever is still here lives in another scene now (its own scene's objects went first).
  std::vector<Collider*> owners = impl_->owners;
  std::vector<Rigidbody*> bodies = impl_->bodies.Snapshot();
  for (Collider* c : owners) Release(*c);
  for (Rigidbody* rb : bodies) Unregister(*rb);
  for (Rigidbody* rb : bodies)
    if (rb->IsActiveAndEnabled() && &rb->GetScene() != &scene_)
      PhysicsWorld::Of(rb->GetScene()).Register(*rb);
  for (Collider* c : owners)
    if (c->IsActiveAndEnabled() && &c->GetScene() != &scene_) PhysicsWorld::Of(c->GetScene()).Register(*c);
}

// --- membership ---------------------------------------------------------------------------------

void PhysicsWorld::Register(Collider& c) {
  if (c.world_ && c.world_ != this) c.world_->Release(c);  // moved to this scene while disabled
  if (c.slot_ >= 0) return;
  Transform& t = c.GetTransform();
  const Vec3 pos = t.Position(), scale = t.LossyScale();
  const Quat rot = t.Rotation();
  if (!c.body_) {
    physics::BodyDesc desc;
    desc.shape = c.MakeShape(scale);
    desc.pose = c.BodyPose(pos, rot, scale);
    desc.trigger = c.trigger_;
    desc.solidOnly = c.solidOnly_;
    desc.layer = c.GetObject().Layer();
    desc.user = &c;
    c.body_ = impl_->space.Create(desc);
    c.world_ = this;
    impl_->owners.push_back(&c);
  } else {
    impl_->space.SetShape(c.body_, c.MakeShape(scale));
    impl_->space.SetLayer(c.body_, c.GetObject().Layer());
    impl_->space.SetPose(c.body_, c.BodyPose(pos, rot, scale), true);
  }
  c.shapeDirty_ = false;
  c.lastScale_ = scale;
  c.lastPosition_ = pos;
  c.lastRotation_ = rot;
  c.lastLayer_ = c.GetObject().Layer();
  c.lastVersion_ = ~std::uint64_t{0};
  impl_->space.SetInWorld(c.body_, true);
  impl_->colliders.Add(c);
  impl_->ReserveStepLists();
  impl_->attachDirty = true;
}

void PhysicsWorld::Unregister(Collider& c) {
  if (c.slot_ < 0 || c.world_ != this) return;
  impl_->space.SetInWorld(c.body_, false);
  impl_->tracker.Remove(physics::Space::Serial(c.body_));
  impl_->colliders.Remove(c);
  c.main_ = false;  // attached_ stays: the Exit of its contacts still goes to the body's object
  impl_->attachDirty = true;
}

void PhysicsWorld::Release(Collider& c) {
  if (c.world_ != this) return;
  Unregister(c);
  impl_->space.Destroy(c.body_);
  std::erase(impl_->owners, &c);
  c.body_ = nullptr;
  c.world_ = nullptr;
}

void PhysicsWorld::Register(Rigidbody& rb) {
  if (rb.world_ == this) return;
  if (rb.world_) rb.world_->Unregister(rb);
  rb.world_ = this;
  rb.serial_ = impl_->nextBodySerial++;
  impl_->bodies.Add(rb);
  impl_->attachDirty = true;
}

void PhysicsWorld::Unregister(Rigidbody& rb) {
  if (rb.world_ != this) return;
  impl_->bodies.Remove(rb);
  rb.world_ = nullptr;
  rb.main_.Reset();
  impl_->attachDirty = true;
}

void PhysicsWorld::ColliderChanged(Collider& c) {
  if (c.world_ == this && c.body_) {
    impl_->space.SetTrigger(c.body_, c.trigger_);
    impl_->space.SetSolidOnly(c.body_, c.solidOnly_);
  }
}

void PhysicsWorld::RigidbodyChanged(Rigidbody& rb) {
  if (rb.world_ != this || impl_->attachDirty) return;  // the next sync applies everything
  Collider* main = rb.main_.Get();
  if (!main || !main->body_) return;
  auto& space = impl_->space;
  space.SetMotion(main->body_, rb.kinematic_ ? Motion::Kinematic : Motion::Dynamic);
  space.SetMass(main->body_, rb.mass_ > 0 ? rb.mass_ : 1.0f);
  space.SetGravity(main->body_, rb.gravity_);
  const std::uint8_t k = rb.constraints_;
  space.SetFactors(main->body_, AxisFactor(k, kFreezePositionX, kFreezePositionY, kFreezePositionZ),
                   AxisFactor(k, kFreezeRotationX, kFreezeRotationY, kFreezeRotationZ));
}

void PhysicsWorld::MigrateStrays() {
  std::vector<Collider*> colliders;
  for (Collider* c : impl_->colliders)
    if (&c->GetScene() != &scene_) colliders.push_back(c);
  std::vector<Rigidbody*> bodies;
  for (Rigidbody* rb : impl_->bodies)
    if (rb && &rb->GetScene() != &scene_) bodies.push_back(rb);
  for (Rigidbody* rb : bodies) PhysicsWorld::Of(rb->GetScene()).Register(*rb);
  for (Collider* c : colliders) {
    Release(*c);
    PhysicsWorld::Of(c->GetScene()).Register(*c);
  }
}

// --- step ---------------------------------------------------------------------------------------

void PhysicsWorld::Sync(float dt) {
  Impl& m = *impl_;
  m.bodies.Compact();
  if (m.attachDirty) Reattach();
  // Kinematic moves (and moves of bodies without a shape) are placements of the Transform, so that
  // child colliders move with them; the collider pass below turns them into velocities.
  if (dt > 0) PlaceKinematicBodies(dt);
  m.drives.clear();
  m.dynamicMains.clear();
  // Asking every collider whether it or its object is on its way out reads hundreds of objects a
  // step; the engine knows whether anything is.
  const bool destroys = scene_.GetEngine().DestroysPending();
  for (std::size_t i = 0; i < m.colliders.Size();) {
    Collider& c = *m.colliders[i];
    if (destroys && Destroying(c)) {  // gone from the simulation at once, not at the end of the frame
      Unregister(c);                  // swaps the last one into slot i
      continue;
    }
    ++i;
    SyncCollider(c, dt);
  }
}

void PhysicsWorld::Reattach() {
  Impl& m = *impl_;
  m.attachDirty = false;
  // The nearest enabled rigid body of this world on the collider's object or a parent.
  auto bodyOf = [this](Collider& c) -> Rigidbody* {
    for (Transform* t = &c.GetTransform(); t; t = t->Parent())
      for (auto& comp : t->GetObject().Components())
        if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()))
          if (rb->IsActiveAndEnabled() && rb->world_ == this && rb->slot_ >= 0) return rb;
    return nullptr;
  };
  for (Rigidbody* rb : m.bodies) rb->main_.Reset();
  for (Collider* c : m.colliders) c->attached_ = bodyOf(*c);
  for (Rigidbody* rb : m.bodies)
    for (auto& comp : rb->GetObject().Components())
      if (auto* c = dynamic_cast<Collider*>(comp.get()); c && c->slot_ >= 0 && c->world_ == this) {
        rb->main_ = c;
        break;
      }
  for (Collider* c : m.colliders) {
    Rigidbody* rb = c->attached_.Get();
    c->main_ = rb && rb->main_.Get() == c;
    m.space.SetOwner(c->body_, rb ? rb->serial_ : 0);
    m.space.SetMotion(c->body_, !rb                           ? Motion::Static
                                : c->main_ && !rb->kinematic_ ? Motion::Dynamic
                                                              : Motion::Kinematic);
  }
  for (Rigidbody* rb : m.bodies) RigidbodyChanged(*rb);
}

void PhysicsWorld::PlaceKinematicBodies(float dt) {
  for (Rigidbody* rb : impl_->bodies) {
    Collider* main = rb->main_.Get();
    const bool dynamic = main && !rb->kinematic_;
    if (dynamic || (!rb->movePosition_ && !rb->moveRotation_)) {
      if (!main) rb->velocity_ = Vec3(0.0f);
      continue;
    }
    Transform& t = rb->GetTransform();
    const Vec3 from = t.Position();
    t.SetPositionAndRotation(rb->movePosition_.value_or(from), rb->moveRotation_.value_or(t.Rotation()));
    if (!main) rb->velocity_ = (t.Position() - from) / dt;
    rb->movePosition_.reset();
    rb->moveRotation_.reset();
  }
}

void PhysicsWorld::SyncCollider(Collider& c, float dt) {
  Impl& m = *impl_;
  Transform& t = c.GetTransform();
  if (t.WorldVersion() == c.lastVersion_ && !c.shapeDirty_ && !c.main_ &&
      c.GetObject().Layer() == c.lastLayer_)
    return;  // not moved, scaled, reshaped or moved to another layer since the last step
  const Vec3 pos = t.Position(), scale = t.LossyScale();
  const Quat rot = t.Rotation();
  c.lastVersion_ = t.WorldVersion();
  bool moved = pos != c.lastPosition_ || rot != c.lastRotation_;
  if (c.shapeDirty_ || scale != c.lastScale_) {
    m.space.SetShape(c.body_, c.MakeShape(scale));
    c.shapeDirty_ = false;
    c.lastScale_ = scale;
    moved = true;  // the centre offset scales too
  }
  if (c.GetObject().Layer() != c.lastLayer_) {
    c.lastLayer_ = c.GetObject().Layer();
    m.space.SetLayer(c.body_, c.lastLayer_);
  }
  // Most colliders are level geometry that stays put: nothing more to do for them, and neither
  // their body nor their rigid body need be read (each a cache miss, hundreds a step).
  if (!moved && !c.main_) return;
  Rigidbody* rb = c.attached_.Get();
  const Motion motion = m.space.GetMotion(c.body_);
  if (c.main_ && motion == Motion::Dynamic) {
    m.dynamicMains.push_back(&c);
    if (moved) m.space.SetPose(c.body_, c.BodyPose(pos, rot, scale), true);  // placed by game code
    if (dt > 0 && rb && (rb->movePosition_ || rb->moveRotation_)) {
      if (rb->moveRotation_) m.space.SetPose(c.body_, c.BodyPose(pos, *rb->moveRotation_, scale), true);
      if (rb->movePosition_) {
        // A velocity for this one step, so contacts can stop it; friction would shorten the move.
        const Vec3 v = (*rb->movePosition_ - pos) / dt;
        const Vec3 own = m.space.Velocity(c.body_);
        m.drives.push_back({&c, v, own, m.space.Friction(c.body_)});
        m.space.SetVelocity(c.body_, own + v);
        m.space.SetFriction(c.body_, 0);
      }
      rb->movePosition_.reset();
      rb->moveRotation_.reset();
    }
  } else if (moved) {
    const bool jump = glm::length(pos - c.lastPosition_) > teleportDistance_;
    m.space.SetPose(c.body_, c.BodyPose(pos, rot, scale), motion == Motion::Static || jump);
  }
  c.lastPosition_ = pos;
  c.lastRotation_ = rot;
}

void PhysicsWorld::Step(float dt) {
  Impl& m = *impl_;
  // A handler that steps the world again would pull the event records from under this dispatch.
  if (!(dt > 0) || m.stepping) return;
  m.stepping = true;
  Sync(dt);
  m.space.Step(dt);
  FinishDrives();
  WriteBackDynamicBodies();
  DeliverTriggerEvents();
  m.stepping = false;
}

void PhysicsWorld::FinishDrives() {
  Impl& m = *impl_;
  for (const Impl::Drive& d : m.drives) {
    // Keep the body's own motion (falls, shoves), not the step's drive; a blocked drive must not
    // turn into a rebound.
    const Vec3 after = m.space.Velocity(d.collider->body_);
    Vec3 v = after - d.moveVelocity;
    // What the contacts took off the step's velocity, across the vertical (the vertical share is the
    // ground holding the body up, and stays). A wall met at an angle takes only the drive's part
    // into it, along its normal: without taking that share off too, it would be left over (and pile
    // up step after step) as a slide off the wall at up to the drive's speed once the drive stops.
    Vec3 taken = after - (d.ownVelocity + d.moveVelocity);
    taken.y = 0;
    if (const float amount = glm::length(taken); amount > 1e-6f) {
      const Vec3 normal = taken / amount;
      const float ownShare = std::clamp(-glm::dot(d.ownVelocity, normal), 0.0f, amount);
      const float driveShare = std::min(amount - ownShare, std::max(0.0f, -glm::dot(d.moveVelocity, normal)));
      v -= driveShare * normal;
    }
    const float len = glm::length(d.moveVelocity);
    if (len > 0) {
      const Vec3 dir = d.moveVelocity / len;
      const float floor = std::min(0.0f, glm::dot(d.ownVelocity, dir));
      const float along = glm::dot(v, dir);
      if (along < floor) v += (floor - along) * dir;
    }
    m.space.SetVelocity(d.collider->body_, v);
    m.space.SetFriction(d.collider->body_, d.friction);
  }
}

void PhysicsWorld::WriteBackDynamicBodies() {
  Impl& m = *impl_;
  for (Collider* c : m.dynamicMains) {
    const physics::Pose p = m.space.GetPose(c->body_);
    Transform& t = c->GetTransform();
    Rigidbody* rb = c->attached_.Get();
    if (rb && !rb->interpolate_) rb = nullptr;
    // A body placed by game code since the last step starts afresh: no interpolation across a jump.
    const bool continues = rb && rb->poseValid_ && rb->Untouched();
    t.SetPositionAndRotation(p.position - p.rotation * (c->center_ * c->lastScale_), p.rotation);
    c->lastPosition_ = t.Position();
    c->lastRotation_ = t.Rotation();
    if (rb) {
      rb->prevPosition_ = continues ? rb->stepPosition_ : c->lastPosition_;
      rb->prevRotation_ = continues ? rb->stepRotation_ : c->lastRotation_;
      rb->stepPosition_ = rb->expectedPosition_ = c->lastPosition_;
      rb->stepRotation_ = rb->expectedRotation_ = c->lastRotation_;
      rb->poseValid_ = true;
      rb->showing_ = false;
    }
  }
}

void PhysicsWorld::DeliverTriggerEvents() {
  Impl& m = *impl_;
  // Trigger events, after the step: handlers may change anything (see Collider for the rules).
  m.space.CollectOverlaps(m.overlaps);
  m.touches.clear();
  for (const physics::Overlap& o : m.overlaps)
    m.touches.push_back(
        {o.serialA, o.serialB, static_cast<Collider*>(o.userA), static_cast<Collider*>(o.userB)});
  m.tracker.Update(m.touches, m.events);
  TakeReenterRequests();
  const std::size_t n = m.events.size();
  for (std::size_t i = 0; i < n; ++i) {
    const Tracker::Event ev = m.events[i];
    Tracker::Pair& p = m.tracker.Get(ev.pair);  // records are stable until the next Update
    Collider* a = p.a.Get();
    Collider* b = p.b.Get();
    if (!a || !b) continue;
    if (ev.phase == TriggerPhase::Exit) {
      if (Destroying(*a) || Destroying(*b)) continue;
    } else if (!Live(*a) || !Live(*b)) {
      continue;
    }
    auto deliver = [&](Collider& self, Collider& other, bool& told) {
      if (ev.phase != TriggerPhase::Enter && !told) return;
      Object& o = self.GetObject();
      Rigidbody* rb = self.AttachedRigidbody();
      Object* rbObject = rb && &rb->GetObject() != &o ? &rb->GetObject() : nullptr;
      // Marked before the call: a handler that switches this side off still owes it the Exit.
      if (ev.phase == TriggerPhase::Enter && (ReceiverLive(o) || (rbObject && ReceiverLive(*rbObject))))
        told = true;
      if (ReceiverLive(o)) SendOrReenter(o, ev.phase, other);
      if (rbObject && ReceiverLive(*rbObject)) SendOrReenter(*rbObject, ev.phase, other);
    };
    deliver(*a, *b, p.toldA);
    deliver(*b, *a, p.toldB);
  }
}

void PhysicsWorld::ReenterContacts(Object& receiver) {
  for (const Handle<Object>& h : impl_->reenter)
    if (h.Get() == &receiver) return;
  impl_->reenter.emplace_back(receiver);
}

void PhysicsWorld::TakeReenterRequests() {
  Impl& m = *impl_;
  m.reentering.clear();
  for (const Handle<Object>& h : m.reenter)
    if (Object* o = h.Get()) m.reentering.push_back(o);
  m.reenter.clear();
}

void PhysicsWorld::SendOrReenter(Object& receiver, physics::TriggerPhase phase, Collider& other) {
  const bool reenters =
      phase == TriggerPhase::Stay && !impl_->reentering.empty() &&
      std::find(impl_->reentering.begin(), impl_->reentering.end(), &receiver) != impl_->reentering.end();
  if (!reenters) {
    Send(receiver, phase, other);
    return;
  }
  Send(receiver, TriggerPhase::Exit, other);
  // The exit's handler may have switched the receiver off: it is then told nothing more.
  if (ReceiverLive(receiver)) Send(receiver, TriggerPhase::Enter, other);
}

// --- queries ------------------------------------------------------------------------------------

std::optional<RaycastHit> PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                                std::uint32_t layerMask, bool hitTriggers) {
  PhysicsSystem::Install(scene_.GetEngine()).MigrateAll();
  return RaycastHere(origin, direction, maxDistance, layerMask, hitTriggers);
}

std::optional<RaycastHit> PhysicsWorld::RaycastHere(Vec3 origin, Vec3 direction, float maxDistance,
                                                    std::uint32_t layerMask, bool hitTriggers) {
  Sync(0);
  auto hit = impl_->space.Raycast(origin, direction, maxDistance, layerMask, hitTriggers);
  if (!hit) return std::nullopt;
  return RaycastHit{static_cast<Collider*>(hit->user), hit->point, hit->normal, hit->distance};
}

void PhysicsWorld::SetCollisionMatrix(const CollisionMatrix& matrix) { impl_->space.SetMatrix(matrix); }
const CollisionMatrix& PhysicsWorld::GetCollisionMatrix() const { return impl_->space.Matrix(); }

void PhysicsWorld::SetGravity(Vec3 gravity) {
  gravity_ = gravity;
  impl_->space.SetWorldGravity(gravity);
}

physics::Space& PhysicsWorld::GetSpace() { return impl_->space; }

void PhysicsWorld::RestoreInterpolated() {
  for (Rigidbody* rb : impl_->bodies) {
    if (!rb || !rb->interpolate_ || !rb->showing_) continue;
    rb->showing_ = false;
    if (rb->Untouched()) {
      // Back at the simulated pose, so the step and its hooks see the body where it really is.
      rb->GetTransform().SetPositionAndRotation(rb->stepPosition_, rb->stepRotation_);
      rb->expectedPosition_ = rb->stepPosition_;
      rb->expectedRotation_ = rb->stepRotation_;
    } else {
      rb->poseValid_ = false;  // placed by game code: that is where it is now
    }
  }
}

void PhysicsWorld::ShowInterpolated(float stepFraction) {
  for (Rigidbody* rb : impl_->bodies) {
    if (!rb || !rb->interpolate_ || !rb->poseValid_) continue;
    if (!rb->Untouched()) {  // placed by game code since: it shows where it was put
      rb->poseValid_ = rb->showing_ = false;
      continue;
    }
    // A body that stood still over the step shows exactly where it stands: mixing a pose with itself
    // rounds differently at each fraction, and that last-bit wobble would redraw a still screen.
    const Vec3 p = rb->prevPosition_ == rb->stepPosition_
                       ? rb->stepPosition_
                       : glm::mix(rb->prevPosition_, rb->stepPosition_, stepFraction);
    const Quat q = rb->prevRotation_ == rb->stepRotation_
                       ? rb->stepRotation_
                       : glm::slerp(rb->prevRotation_, rb->stepRotation_, stepFraction);
    Transform& t = rb->GetTransform();
    t.SetPositionAndRotation(p, q);
    rb->expectedPosition_ = t.Position();
    rb->expectedRotation_ = t.Rotation();
    rb->showing_ = true;
  }
}

int PhysicsWorld::ColliderCount() const { return static_cast<int>(impl_->colliders.Size()); }
int PhysicsWorld::ContactCount() const { return static_cast<int>(impl_->tracker.ActiveCount()); }

}  // namespace engine
