#pragma once
// A scene object: name, tag, layer, activation, a Transform and its components.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/transform.h"

namespace engine {

class Scene;
class Engine;

/// Created by Scene::CreateObject; owned by its Scene. Destroyed with Destroy() (end of frame) or with
/// its scene. Children are destroyed with their parent.
class Object : public Tracked {
 public:
  Object(Scene& scene, std::string name);
  ~Object() override;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& Tag() const { return tag_; }
  /// A new tag moves TagChangesCount; setting the tag an object already has does not.
  void SetTag(std::string tag) {
    if (tag == tag_) return;
    tag_ = std::move(tag);
    tagChanges_.fetch_add(1, std::memory_order_relaxed);
  }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  /// Layer index 0..31 (physics and camera culling masks test `1 << layer`).
  int Layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }

  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  /// Activation takes effect at once, including OnEnable/OnDisable of every affected component in this
  /// object and its descendants (parents first, components in the order they were added). A hook may
  /// change activation again; each component's final state is reconciled, never notified twice.
  void SetActive(bool active);
  /// How many times SetActive(true) was asked of this object, of one already active too: a look can
  /// tell a repeated show (a second event while an effect is still shown) from a lasting one.
  std::uint32_t ShowRequests() const { return showRequests_; }

  Transform& GetTransform() { return transform_; }
  const Transform& GetTransform() const { return transform_; }
  Scene& GetScene() const { return *scene_; }
  /// True once Destroy was asked for (the object still exists until the end of the frame).
  bool IsDestroyed() const { return destroyRequested_; }
  /// True while this object's components are being ended (its destruction or its scene's unload):
  /// OnDisable and OnDestroy can tell teardown from a plain deactivation by it.
  bool IsDying() const { return dying_; }

  /// Adds a component. Outside a build scope, Awake and OnEnable run at once (if the object is active).
  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__,
                  "the block pool gives the default alignment");
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    Attach(std::move(owned), Component::InheritedHooks<T>());
    return ref;
  }
  /// First component of type T (or derived) that is not being destroyed, or nullptr.
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (!c->destroyRequested_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  void GetComponents(std::vector<T*>& out) const {
    for (auto& c : components_)
      if (!c->destroyRequested_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  }
  /// Depth-first search of this object then its descendants (active ones only unless includeInactive).
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : transform_.Children())
      if (T* t = child->GetObject().template GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return;
    GetComponents(out);
    for (Transform* child : transform_.Children())
      child->GetObject().template GetComponentsInChildren<T>(out, includeInactive);
  }
  /// First component of type T in this object or its parents.
  template <class T>
  T* GetComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->Parent())
      if (T* c = t->GetObject().template GetComponent<T>()) return c;
    return nullptr;
  }
  /// Child object by name (direct children; '/' descends), or by index.
  Object* FindChild(std::string_view path) const;
  Object* ChildAt(int index) const;

  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
  /// Room for `count` components without growing: a part swapped for another in play (added before
  /// the old one goes) then allocates nothing.
  void ReserveComponents(std::size_t count) { components_.reserve(count); }

  /// Delivers a hook to every enabled component of this object that overrides it (used by the
  /// physics and render modules). Safe if a handler changes components or activation.
  void SendTriggerEnter(Collider& other) { SendTrigger(kHookTriggerEnter, other); }
  void SendTriggerStay(Collider& other) { SendTrigger(kHookTriggerStay, other); }
  void SendTriggerExit(Collider& other) { SendTrigger(kHookTriggerExit, other); }
  void SendBecameVisible() { SendSimple(kHookBecameVisible); }
  void SendBecameInvisible() { SendSimple(kHookBecameInvisible); }
  /// Some component of this object (not being destroyed, enabled or not) may override one of these
  /// hooks (HookBit values): false means a Send of them would reach nobody.
  bool MayHandle(std::uint32_t hooks) const {
    if (!hookUnionValid_) {
      hookUnion_ = 0;
      for (auto& c : components_)
        if (!c->destroyRequested_) hookUnion_ |= c->hooks_;
      hookUnionValid_ = true;
    }
    return hookUnion_ & hooks;
  }
  /// Grows each time the hooks of any object may have changed (a component added, asked to go or
  /// removed): an answer of MayHandle stays right while this reads the same.
  static std::uint64_t HooksChangedCount() { return hooksChanged_.load(std::memory_order_relaxed); }
  /// Grows each time any object's tag changes: a list of the objects with some tags, made by one
  /// walk of a scene, stays whole while this reads the same (destroyed ones still drop out).
  static std::uint64_t TagChangesCount() { return tagChanges_.load(std::memory_order_relaxed); }

 private:
  friend class Scene;
  friend class Engine;
  friend class Component;
  friend class Transform;
  friend void Destroy(Object&);
  friend void Destroy(Component&);
  friend void DontDestroyOnLoad(Object&);

  void Attach(std::unique_ptr<Component> component, std::uint32_t inheritedHooks);
  void UpdateActiveInHierarchy(std::vector<Component*>& affected);
  void SendTrigger(std::uint32_t bit, Collider& other);
  void SendSimple(std::uint32_t bit);
  /// Recomputes activeInHierarchy below this object and reconciles the components whose state moved.
  void OnParentChanged();
  void MarkDestroyRequested();
  void HooksChanged() {
    hookUnionValid_ = false;
    hooksChanged_.fetch_add(1, std::memory_order_relaxed);
  }

  Scene* scene_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  std::uint32_t showRequests_ = 0;
  bool destroyRequested_ = false;
  bool dying_ = false;  // end-of-frame destruction under way: no component may wake or enable
  Transform transform_{*this};
  std::vector<std::unique_ptr<Component>> components_;
  // Hooks of the components, as of their last change (a base hook clearing its bit later leaves
  // a stale "may", never a wrong "no").
  mutable std::uint32_t hookUnion_ = 0;
  mutable bool hookUnionValid_ = false;
  inline static std::atomic<std::uint64_t> hooksChanged_{0};
  inline static std::atomic<std::uint64_t> tagChanges_{0};
};

/// Asks for the object (and its children) to be destroyed at the end of the frame.
void Destroy(Object& object);
/// Asks for one component to be removed at the end of the frame.
void Destroy(Component& component);
/// Moves a root object (with its children) to the persistent scene, which survives scene loads.
void DontDestroyOnLoad(Object& object);
/// Switches the object on or off when the handle still points at one; a gone or unset handle is
/// left alone (a part a template does not build, or one destroyed with its scene).
inline void SetActiveIfLive(const Handle<Object>& object, bool active) {
  if (Object* o = object.Get()) o->SetActive(active);
}

}  // namespace engine
