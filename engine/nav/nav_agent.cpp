/*
 * Translates calls on an agent component into requests for its NavWorld and that world's crowd.
 * SetDestination only validates the target and records it with requestPending_ set, whereas
 * ResetPath and Warp act on the crowd at once. An agent may have a world but no crowd or slot yet,
 * so methods check these before reading crowd state.
 */
#include "engine/nav/nav_agent.h"

#include <cmath>

#include "engine/core/object.h"
#include "engine/nav/crowd.h"
#include "engine/nav/nav_mesh_internal.h"
#include "engine/nav/nav_world.h"

namespace engine {

namespace {
bool Finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
}  // namespace

NavAgent::~NavAgent() {
  if (world_) world_->Leave(*this);
}

void NavAgent::OnEnable() { NavWorld::Of(GetScene()).Join(*this); }

void NavAgent::OnDisable() {
  if (world_) world_->Leave(*this);
}

bool NavAgent::SetDestination(Vec3 target) {
  if (!world_ || !Finite(target)) return false;
  // Without a mesh the raw target is accepted with polygon 0, meaning that no polygon is known and
  // the look-up is still to be done.
  nav::MeshPoint snapped{target, 0};
  if (const auto& mesh = world_->GetNavMesh()) {
    const auto s = nav::Sample(*mesh, target, world_->SnapDistance());
    if (!s) return false;
    snapped = *s;
  }
  requested_ = target;
  requestedPoly_ = snapped.poly;
  requestedSnap_ = world_->SnapDistance();
  destination_ = snapped.position;
  hasDestination_ = true;
  requestPending_ = true;
  braking_ = false;
  return true;
}

void NavAgent::ResetPath() {
  hasDestination_ = requestPending_ = braking_ = false;
  if (world_ && world_->GetCrowd() && slot_ >= 0) world_->GetCrowd()->ResetTarget(slot_);
}

bool NavAgent::Warp(Vec3 position) {
  if (!world_ || !world_->GetCrowd() || slot_ < 0 || !Finite(position)) return false;
  nav::Crowd& crowd = *world_->GetCrowd();
  if (!crowd.Place(slot_, position, world_->SnapDistance())) return false;
  hasDestination_ = requestPending_ = braking_ = false;
  const Vec3 p = crowd.Position(slot_);
  GetTransform().SetPosition(p + Vec3(0, baseOffset_, 0));
  // Read back rather than set to p, so that lastWritten_ holds what the Transform really reports,
  // including rounding in its conversions.
  lastWritten_ = GetTransform().Position() - Vec3(0, baseOffset_, 0);
  return true;
}

bool NavAgent::PathPending() const {
  if (requestPending_) return true;
  if (!hasDestination_ || !world_ || !world_->GetCrowd() || slot_ < 0) return false;
  const auto s = world_->GetCrowd()->Target(slot_);
  return s == nav::TargetState::Requesting || s == nav::TargetState::WaitingForQueue ||
         s == nav::TargetState::WaitingForPath;
}

bool NavAgent::HasPath() const {
  if (!hasDestination_ || !world_ || !world_->GetCrowd() || slot_ < 0) return false;
  const auto s = world_->GetCrowd()->Target(slot_);
  // The waiting states count because the crowd already gives the agent a short provisional path
  // while the full search is queued. HasPath and PathPending can therefore both be true.
  return s == nav::TargetState::Valid || s == nav::TargetState::WaitingForQueue ||
         s == nav::TargetState::WaitingForPath;
}

bool NavAgent::PathPartial() const {
  // HasPath comes first because it also checks world_, the crowd and the slot used afterwards.
  return HasPath() && !PathPending() && world_->GetCrowd()->Partial(slot_);
}

float NavAgent::RemainingDistance() const {
  if (!hasDestination_) return 0;
  // A pending path has no length yet. Subtracting the base offset compares mesh heights with mesh
  // heights.
  if (PathPending() || !world_->GetCrowd() || slot_ < 0)
    return glm::length(destination_ - (GetTransform().Position() - Vec3(0, baseOffset_, 0)));
  return world_->GetCrowd()->RemainingDistance(slot_);
}

Vec3 NavAgent::Velocity() const {
  if (!world_ || !world_->GetCrowd() || slot_ < 0) return Vec3(0.0f);
  return world_->GetCrowd()->Velocity(slot_);
}

bool NavAgent::IsOnNavMesh() const {
  return world_ && world_->GetCrowd() && slot_ >= 0 && world_->GetCrowd()->OnMesh(slot_);
}

}  // namespace engine
