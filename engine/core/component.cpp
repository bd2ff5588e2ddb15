/*
 * Connects a component to its surroundings: memory comes from the block pool or the heap depending
 * on the build, while enabling and routines are forwarded to the engine reached through the owning
 * object's scene. The component itself keeps only flags and links, so these calls need an owner to
 * be set.
 */
#include "engine/core/component.h"

#include "engine/core/block_pool.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"

namespace engine {

#if defined(__SANITIZE_ADDRESS__)
void* Component::operator new(std::size_t size) { return ::operator new(size); }
void Component::operator delete(void* p, std::size_t) noexcept { ::operator delete(p); }
void Component::ReserveBlocks(std::size_t, std::size_t) {}
#else
void* Component::operator new(std::size_t size) { return block_pool::Allocate(size); }
// The virtual destructor makes this size that of the most derived class, so the block returns to
// the size class it came from.
void Component::operator delete(void* p, std::size_t size) noexcept { block_pool::Free(p, size); }
void Component::ReserveBlocks(std::size_t size, std::size_t count) {
  block_pool::Reserve(size, count);
  Tracked::ReserveBlocks(count);  // each component owns one
}
#endif

Component::~Component() = default;

// object_ is still null during construction, so subclass constructors cannot use this.
Transform& Component::GetTransform() const { return object_->GetTransform(); }
Scene& Component::GetScene() const { return object_->GetScene(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  // Stored before the engine is called, since Reconcile receives only the component and no new
  // value.
  enabled_ = enabled;
  GetScene().GetEngine().Reconcile(*this);
}

RoutineId Component::StartRoutine(Routine routine) {
  // An inactive object cannot run routines; a disabled component on an active object can.
  if (pendingBuild_ || destroyRequested_ || !object_->ActiveInHierarchy() || object_->dying_) return 0;
  return GetScene().GetEngine().Routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineId id) { GetScene().GetEngine().Routines().Stop(id); }

void Component::StopAllRoutines() { GetScene().GetEngine().Routines().StopAll(*this, /*spareKept=*/true); }

void Component::KeepInvoke(RoutineId id, bool kept) {
  // An id of 0 is what StartRoutine returns when it refuses, so the result of Invoke can be passed
  // on unchecked.
  if (id) GetScene().GetEngine().Routines().SetKept(id, kept);
}

bool Component::IsRunning(RoutineId id) const { return GetScene().GetEngine().Routines().IsRunning(id); }

namespace {
// fn is taken by value so that it lives in the coroutine frame across the wait; a reference could
// dangle by then.
Routine InvokeAfter(std::function<void()> fn, float seconds) {
  co_await Wait(seconds);
  fn();
}
}  // namespace

RoutineId Component::Invoke(std::function<void()> fn, float seconds) {
  // If StartRoutine refuses, fn is never called and the id is 0.
  return StartRoutine(InvokeAfter(std::move(fn), seconds));
}

}  // namespace engine
