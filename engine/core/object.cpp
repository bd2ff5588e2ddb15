#include "engine/core/object.h"

#include <deque>

#include "engine/core/engine.h"
#include "engine/core/scene.h"

namespace engine {

Object::Object(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {}

Object::~Object() = default;

void Object::Attach(std::unique_ptr<Component> component, std::uint32_t inheritedHooks) {
  Component& c = *component;
  c.object_ = this;
  c.hooks_ &= ~inheritedHooks;
  HooksChanged();
  components_.push_back(std::move(component));
  Engine& engine = scene_->GetEngine();
  if (engine.InBuildScope()) {
    c.pendingBuild_ = true;
    engine.pendingBuild_.push_back(&c);
  } else {
    engine.Reconcile(c);
  }
}

void Object::UpdateActiveInHierarchy(std::vector<Component*>& affected) {
  const Transform* parent = transform_.Parent();
  const bool now = activeSelf_ && (!parent || parent->GetObject().activeInHierarchy_);
  if (now == activeInHierarchy_) return;  // children keep their state: nothing changes below
  activeInHierarchy_ = now;
  for (auto& c : components_) affected.push_back(c.get());
  for (Transform* child : transform_.Children()) child->GetObject().UpdateActiveInHierarchy(affected);
}

void Object::SetActive(bool active) {
  if (active) ++showRequests_;
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  OnParentChanged();
}

void Object::OnParentChanged() {
  // Flags of the whole subtree first, then the hooks: a hook sees a consistent hierarchy, and each
  // component is reconciled against the state at the time its turn comes.
  // The lists are kept for reuse, one per nesting depth (a hook may switch objects again); a deque
  // keeps the outer ones in place while a nested call adds one.
  thread_local std::deque<std::vector<Component*>> lists;
  thread_local std::size_t depth = 0;
  // Room for a big subtree's parts from the start: the first switch of one mid-match allocates nothing.
  if (lists.size() <= depth) lists.emplace_back().reserve(256);
  std::vector<Component*>& affected = lists[depth];
  affected.clear();
  ++depth;
  UpdateActiveInHierarchy(affected);
  Engine& engine = scene_->GetEngine();
  for (Component* c : affected) engine.Reconcile(*c);
  --depth;
}

Object* Object::FindChild(std::string_view path) const {
  Transform* t = transform_.Find(path);
  return t ? &t->GetObject() : nullptr;
}

Object* Object::ChildAt(int index) const {
  Transform* t = transform_.Child(index);
  return t ? &t->GetObject() : nullptr;
}

void Object::SendTrigger(std::uint32_t bit, Collider& other) {
  if (!MayHandle(bit)) return;
  // Index loop: a handler may add components (they receive events from the next dispatch on).
  const size_t n = components_.size();
  for (size_t i = 0; i < n && i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (!c->enabledNotified_ || !(c->hooks_ & bit) || c->destroyRequested_) continue;
    if (bit == kHookTriggerEnter)
      c->OnTriggerEnter(other);
    else if (bit == kHookTriggerStay)
      c->OnTriggerStay(other);
    else
      c->OnTriggerExit(other);
  }
}

void Object::SendSimple(std::uint32_t bit) {
  if (!MayHandle(bit)) return;
  const size_t n = components_.size();
  for (size_t i = 0; i < n && i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (!c->enabledNotified_ || !(c->hooks_ & bit) || c->destroyRequested_) continue;
    if (bit == kHookBecameVisible)
      c->OnBecameVisible();
    else
      c->OnBecameInvisible();
  }
}

void Object::MarkDestroyRequested() {
  destroyRequested_ = true;
  for (Transform* child : transform_.Children()) child->GetObject().MarkDestroyRequested();
}

void Destroy(Object& object) {
  if (object.destroyRequested_) return;
  object.MarkDestroyRequested();
  object.scene_->GetEngine().destroyObjects_.push_back(Handle<Object>(object));
}

void Destroy(Component& component) {
  if (component.destroyRequested_) return;
  component.destroyRequested_ = true;
  component.object_->HooksChanged();
  component.GetScene().GetEngine().destroyComponents_.push_back(Handle<Component>(component));
}

}  // namespace engine
