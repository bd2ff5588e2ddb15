#include "engine/nav/nav_world.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/nav/crowd.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_system.h"

namespace engine {

namespace {

// Turns `current` towards `target` by at most `maxDegrees`.
Quat RotateTowards(Quat current, Quat target, float maxDegrees) {
  const float cosHalf = std::min(1.0f, std::abs(glm::dot(current, target)));
  const float angle = glm::degrees(2.0f * std::acos(cosHalf));
  if (angle <= maxDegrees || angle < 1e-4f) return target;
  return glm::normalize(glm::slerp(current, target, maxDegrees / angle));
}

// The stretch of a path walked without avoidance or separation: the crowd's neighbour range (12
// radii), beyond which nobody at the destination pushes the agent away.
float FinalApproach(float radius) { return 12.0f * radius; }

}  // namespace

NavWorld::NavWorld(Scene& scene) : scene_(scene) {
  NavSystem::Install(scene.GetEngine()).worlds_.push_back(this);
}

NavWorld::~NavWorld() {
  if (auto* system = scene_.GetEngine().FindSystem<NavSystem>()) std::erase(system->worlds_, this);
  // Only agents that moved to another scene can still be here (this scene's objects went first).
  std::vector<NavAgent*> agents = agents_.Snapshot();
  for (NavAgent* a : agents) Leave(*a);
  for (NavAgent* a : agents)
    if (a->IsActiveAndEnabled()) NavWorld::Of(a->GetScene()).Join(*a);
}

void NavWorld::SetNavMesh(std::shared_ptr<const NavMesh> mesh) {
  crowd_.reset();
  mesh_ = std::move(mesh);
  for (NavAgent* a : agents_) {
    a->slot_ = -1;
    a->requestedPoly_ = 0;  // a polygon of the old mesh
  }
  if (!mesh_) return;
  crowd_ = std::make_unique<nav::Crowd>(mesh_, capacity_, maxAgentRadius_);
  for (NavAgent* a : agents_) Add(*a);
}

void NavWorld::Join(NavAgent& a) {
  if (a.world_ == this) return;
  if (a.world_) a.world_->Leave(a);
  a.world_ = this;
  a.hasDestination_ = a.requestPending_ = a.braking_ = false;
  agents_.Add(a);
  if (crowd_) Add(a);
}

void NavWorld::Leave(NavAgent& a) {
  if (a.world_ != this) return;
  if (crowd_ && a.slot_ >= 0) crowd_->Remove(a.slot_);
  a.slot_ = -1;
  a.world_ = nullptr;
  a.hasDestination_ = a.requestPending_ = a.braking_ = false;
  agents_.Remove(a);
  agents_.Compact();  // no walk is under way: the list never holds a hole
}

void NavWorld::Add(NavAgent& a) {
  if (crowd_->Count() == crowd_->Capacity()) Grow();
  nav::AgentParams p;
  p.radius = std::min(a.radius_, maxAgentRadius_);
  p.height = a.height_;
  p.maxSpeed = 0;  // the first Update hands over the real parameters
  p.acceleration = a.acceleration_;
  p.avoidance = a.avoidance_;
  a.applied_.reset();
  Transform& t = a.GetTransform();
  a.slot_ = crowd_->Add(t.Position() - Vec3(0, a.baseOffset_, 0), p, snap_);
  if (a.slot_ < 0) return;
  // Standing on the mesh from the start, as the agent will be from now on.
  if (crowd_->OnMesh(a.slot_)) t.SetPosition(crowd_->Position(a.slot_) + Vec3(0, a.baseOffset_, 0));
  a.lastWritten_ = t.Position() - Vec3(0, a.baseOffset_, 0);
  if (a.hasDestination_) {
    a.requested_ = a.destination_;
    a.requestedPoly_ = 0;
    a.requestPending_ = true;
  }
}

void NavWorld::Grow() {
  // DetourCrowd has a fixed size: make a bigger one and put everyone back where they stand.
  capacity_ *= 2;
  crowd_ = std::make_unique<nav::Crowd>(mesh_, capacity_, maxAgentRadius_);
  for (NavAgent* a : agents_)
    if (a->slot_ >= 0) {
      a->slot_ = -1;
      Add(*a);
    }
}

void NavWorld::MigrateStrays() {
  std::vector<NavAgent*> strays;
  for (NavAgent* a : agents_)
    if (&a->GetScene() != &scene_) strays.push_back(a);
  for (NavAgent* a : strays) NavWorld::Of(a->GetScene()).Join(*a);
}

void NavWorld::Update(float dt) {
  if (!crowd_) return;
  nav::Crowd& crowd = *crowd_;
  // Before the crowd moves: outside moves, destinations, parameters.
  for (NavAgent* a : agents_) {
    if (a->slot_ < 0) {
      Add(*a);
      if (a->slot_ < 0) continue;
    }
    TakeOutsideMove(*a, crowd);
    HandOverRequest(*a, crowd);
    HandOverParams(*a, crowd);
  }
  crowd.Update(dt);
  // After: the objects follow their agents.
  for (NavAgent* a : agents_)
    if (a->slot_ >= 0 && crowd.OnMesh(a->slot_)) FollowAgent(*a, crowd, dt);
}

void NavWorld::TakeOutsideMove(NavAgent& a, nav::Crowd& crowd) {
  const Vec3 at = a.GetTransform().Position() - Vec3(0, a.baseOffset_, 0);
  if (at == a.lastWritten_) return;
  // Pushed or placed by something else: follow it (along the mesh for short moves).
  const int slot = a.slot_;
  if (!crowd.OnMesh(slot) || glm::length(at - crowd.Position(slot)) > warpDistance_) {
    crowd.Place(slot, at, snap_);
    if (a.hasDestination_ && !a.requestPending_) {
      a.requested_ = a.destination_;
      a.requestedPoly_ = 0;
      a.requestPending_ = true;
    }
  } else {
    crowd.Nudge(slot, at);
  }
  a.lastWritten_ = at;
}

void NavWorld::HandOverRequest(NavAgent& a, nav::Crowd& crowd) {
  if (!a.requestPending_) return;
  a.requestPending_ = false;
  a.braking_ = false;
  // Found on this very mesh with this snap distance by SetDestination: the crowd's own look-up
  // would find the same polygon and point.
  const bool found = a.requestedPoly_ && a.requestedSnap_ == snap_;
  Vec3 snapped;
  if (found ? crowd.SetTargetOnPoly(a.slot_, a.requestedPoly_, a.destination_)
            : crowd.SetTarget(a.slot_, a.requested_, snap_, &snapped)) {
    if (!found) a.destination_ = snapped;
  } else {
    a.hasDestination_ = false;
  }
}

void NavWorld::HandOverParams(NavAgent& a, nav::Crowd& crowd) {
  nav::AgentParams p;
  p.radius = std::min(a.radius_, maxAgentRadius_);
  p.height = a.height_;
  p.maxSpeed = a.stopped_ || a.braking_ ? 0.0f : a.speed_;
  p.acceleration = a.acceleration_;
  p.avoidance = a.avoidance_;
  // Avoidance and separation only while walking somewhere. An agent that stands (no destination,
  // or a top speed of 0) has no velocity to steer: sampling escape velocities for it is most of a
  // crowd update before a match starts. The final approach goes straight in, up to whoever stands
  // at the destination: separation pushes harder than a slow walker moves (2 units a second at
  // arm's length), and avoidance steers round the very agent that is the goal. Collisions still
  // keep bodies from overlapping.
  p.avoid = a.hasDestination_ && p.maxSpeed > 0 && crowd.NearEndDistance(a.slot_) > FinalApproach(a.radius_);
  if (a.applied_ == p) return;
  crowd.SetParams(a.slot_, p);
  a.applied_ = p;
}

void NavWorld::FollowAgent(NavAgent& a, nav::Crowd& crowd, float dt) {
  const int slot = a.slot_;
  Transform& t = a.GetTransform();
  const Vec3 up(0, a.baseOffset_, 0);
  const Vec3 p = crowd.Position(slot);
  if (p != a.lastWritten_) {
    t.SetPosition(p + up);
    a.lastWritten_ = t.Position() - up;  // as read back, so the next frame sees no outside move
  }
  const Vec3 v = crowd.Velocity(slot);
  const Vec3 flat(v.x, 0, v.z);
  if (a.updateRotation_ && glm::dot(flat, flat) > 1e-4f)
    t.SetRotation(RotateTowards(t.Rotation(), LookRotation(flat), a.angularSpeed_ * dt));
  if (a.hasDestination_ && a.stoppingDistance_ > 0) {
    // Brake early enough to come to rest at the stopping distance, not past it.
    const float speed2 = glm::dot(v, v);
    const float brake = a.acceleration_ > 0 ? speed2 / (2 * a.acceleration_) : 0.0f;
    a.braking_ = crowd.Target(slot) == nav::TargetState::Valid &&
                 crowd.NearEndDistance(slot) <= a.stoppingDistance_ + brake;
  }
}

}  // namespace engine
