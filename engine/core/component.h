#pragma once
// Behaviour attached to a scene object. Subclasses override only the hooks they need.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <type_traits>

#include "engine/core/handle.h"
#include "engine/core/routine.h"

namespace engine {

class Object;
class Transform;
class Scene;
class Collider;
class Engine;

/// Hook bits: which hooks a component (still) may override. A base hook that gets called clears its bit,
/// so a hook that is not overridden is called at most once and then never dispatched again.
enum HookBit : std::uint32_t {
  kHookUpdate = 1u << 0,
  kHookFixedUpdate = 1u << 1,
  kHookLateUpdate = 1u << 2,
  kHookTriggerEnter = 1u << 3,
  kHookTriggerStay = 1u << 4,
  kHookTriggerExit = 1u << 5,
  kHookBecameVisible = 1u << 6,
  kHookBecameInvisible = 1u << 7,
  kHookApplicationPause = 1u << 8,
  kHookApplicationFocus = 1u << 9,
  kHookApplicationQuit = 1u << 10,
  kHookAll = (1u << 11) - 1,
  kLive = 1u << 31,  // mirrors enabledNotified_, so a walk tests one word per component
};

/// A component belongs to exactly one Object, which owns it. Create with Object::AddComponent<T>().
///
/// Lifecycle (see Engine for when each step runs):
///  - Awake: once, when the component first finds its object active in the hierarchy (at once from
///    AddComponent, or when the object or a build scope that created it is activated / completed).
///  - OnEnable / OnDisable: each time `enabled && activeInHierarchy` turns true / false.
///  - Start: once, before the component's first Update, in the frame after it was first enabled.
///  - Update / FixedUpdate / LateUpdate: every frame / fixed step while enabled and started.
///  - OnDestroy: at the end of the frame in which it (or its object) was destroyed, if it had awoken.
/// Never call a base-class hook from an override: the base hooks are markers for "not overridden".
class Component : public Tracked {
 public:
  Component() = default;
  ~Component() override;
  // Components come and go in play (a role swap adds one and destroys another): their memory comes
  // from the block pool. Sanitizer builds take it from the heap, so a use after destruction is caught.
  static void* operator new(std::size_t size);
  static void operator delete(void* p, std::size_t size) noexcept;
  /// Makes the memory ready now for `count` components of type T that play adds later (a role's
  /// part), so adding them then takes nothing from the heap. Nothing in sanitizer builds.
  template <class T>
  static void ReserveBlocks(std::size_t count) {
    ReserveBlocks(sizeof(T), count);
  }
  static void ReserveBlocks(std::size_t size, std::size_t count);

  Object& GetObject() const { return *object_; }
  Transform& GetTransform() const;
  Scene& GetScene() const;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  /// enabled, object active in the hierarchy, awoken and not being destroyed.
  bool IsActiveAndEnabled() const { return enabledNotified_; }
  bool IsDestroyed() const { return destroyRequested_; }

  // Routines: owned by this component, ended when its object is deactivated (itself or a parent), when
  // it is destroyed, or by StopAllRoutines. Disabling the component alone does not end them.
  /// Starts a routine created by calling a coroutine function; it runs synchronously up to its first
  /// wait. Allowed from Awake on. Starting on a component whose object is inactive, or that is being
  /// destroyed, does nothing (returns an empty id).
  RoutineId StartRoutine(Routine routine);
  /// Stops one routine of this component (no effect if it already ended).
  void StopRoutine(RoutineId id);
  /// Stops every routine and delayed call of this component (and only of this one), except the
  /// delayed calls kept with KeepInvoke.
  void StopAllRoutines();
  /// Calls `fn` after `seconds` of game time, unless cancelled, or the object deactivated or this
  /// component destroyed first.
  RoutineId Invoke(std::function<void()> fn, float seconds);
  void CancelInvoke(RoutineId id) { StopRoutine(id); }
  /// Keeps one pending delayed call (or routine) of this component out of StopAllRoutines: it then
  /// ends only by running, CancelInvoke, deactivation or destruction. `kept = false` undoes that.
  void KeepInvoke(RoutineId id, bool kept = true);
  /// True while the routine or delayed call is still pending.
  bool IsRunning(RoutineId id) const;

 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() { hooks_ &= ~kHookUpdate; }
  virtual void FixedUpdate() { hooks_ &= ~kHookFixedUpdate; }
  virtual void LateUpdate() { hooks_ &= ~kHookLateUpdate; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider&) { hooks_ &= ~kHookTriggerEnter; }
  virtual void OnTriggerStay(Collider&) { hooks_ &= ~kHookTriggerStay; }
  virtual void OnTriggerExit(Collider&) { hooks_ &= ~kHookTriggerExit; }
  virtual void OnBecameVisible() { hooks_ &= ~kHookBecameVisible; }
  virtual void OnBecameInvisible() { hooks_ &= ~kHookBecameInvisible; }
  virtual void OnApplicationPause(bool /*paused*/) { hooks_ &= ~kHookApplicationPause; }
  virtual void OnApplicationFocus(bool /*focused*/) { hooks_ &= ~kHookApplicationFocus; }
  virtual void OnApplicationQuit() { hooks_ &= ~kHookApplicationQuit; }

 private:
  friend class Object;
  friend class Engine;
  friend class RoutineScheduler;
  friend void Destroy(Component&);

  /// Hook bits of the hooks that `T` certainly does not override, known before any is called (so
  /// nobody waits for a hook that can never come). `&T::Hook` names the base's own hook, and is
  /// accessible here, only when no class between overrides it; a non-public override is not
  /// accessible and so counts as an override.
  template <class T>
  static constexpr std::uint32_t InheritedHooks() {
    std::uint32_t bits = 0;
    if constexpr (requires { &T::Update; })
      if constexpr (std::is_same_v<decltype(&T::Update), void (Component::*)()>) bits |= kHookUpdate;
    if constexpr (requires { &T::FixedUpdate; })
      if constexpr (std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>)
        bits |= kHookFixedUpdate;
    if constexpr (requires { &T::LateUpdate; })
      if constexpr (std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) bits |= kHookLateUpdate;
    if constexpr (requires { &T::OnTriggerEnter; })
      if constexpr (std::is_same_v<decltype(&T::OnTriggerEnter), void (Component::*)(Collider&)>)
        bits |= kHookTriggerEnter;
    if constexpr (requires { &T::OnTriggerStay; })
      if constexpr (std::is_same_v<decltype(&T::OnTriggerStay), void (Component::*)(Collider&)>)
        bits |= kHookTriggerStay;
    if constexpr (requires { &T::OnTriggerExit; })
      if constexpr (std::is_same_v<decltype(&T::OnTriggerExit), void (Component::*)(Collider&)>)
        bits |= kHookTriggerExit;
    if constexpr (requires { &T::OnBecameVisible; })
      if constexpr (std::is_same_v<decltype(&T::OnBecameVisible), void (Component::*)()>)
        bits |= kHookBecameVisible;
    if constexpr (requires { &T::OnBecameInvisible; })
      if constexpr (std::is_same_v<decltype(&T::OnBecameInvisible), void (Component::*)()>)
        bits |= kHookBecameInvisible;
    if constexpr (requires { &T::OnApplicationPause; })
      if constexpr (std::is_same_v<decltype(&T::OnApplicationPause), void (Component::*)(bool)>)
        bits |= kHookApplicationPause;
    if constexpr (requires { &T::OnApplicationFocus; })
      if constexpr (std::is_same_v<decltype(&T::OnApplicationFocus), void (Component::*)(bool)>)
        bits |= kHookApplicationFocus;
    if constexpr (requires { &T::OnApplicationQuit; })
      if constexpr (std::is_same_v<decltype(&T::OnApplicationQuit), void (Component::*)()>)
        bits |= kHookApplicationQuit;
    return bits;
  }

  Object* object_ = nullptr;
  std::uint32_t hooks_ = kHookAll;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledNotified_ = false;  // OnEnable delivered and OnDisable not yet (see SetNotified)
  void SetNotified(bool on) {
    enabledNotified_ = on;
    hooks_ = on ? (hooks_ | kLive) : (hooks_ & ~kLive);
  }
  bool pendingBuild_ = false;  // created inside a build scope that has not completed
  bool destroyRequested_ = false;
  int listIndex_[3] = {-1, -1, -1};  // slot in the engine's Update / FixedUpdate / LateUpdate lists
  int startIndex_ = -1;              // slot in the engine's start queue, -1 when not queued
  std::uint32_t routineCount_ = 0;   // live routines owned (for a fast StopAllRoutines)
  int routineHead_ = -1;             // scheduler slot of the first of them
};

}  // namespace engine
