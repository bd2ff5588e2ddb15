#include "engine/core/scene.h"

#include "engine/core/engine.h"

namespace engine {

Scene::Scene(Engine& engine, std::string name, int buildIndex)
    : engine_(engine), name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() {
  // Objects first (their OnDestroy may still use a service), then services in reverse creation order.
  objects_.clear();
  servicesByType_.clear();
  while (!services_.empty()) services_.pop_back();
}

Object& Scene::CreateObject(std::string name, Object* parent) {
  objects_.push_back(std::make_unique<Object>(*this, std::move(name)));
  Object& object = *objects_.back();
  if (parent && &parent->GetScene() == this) {
    object.transform_.parent_ = &parent->transform_;
    parent->transform_.children_.push_back(&object.transform_);
    object.activeInHierarchy_ = parent->activeInHierarchy_;
    object.dying_ = parent->dying_;
  }
  // Made by a teardown hook: it goes with the rest, and none of its components may wake (their
  // routines would outlive them).
  if (unloading_) object.dying_ = true;
  return object;
}

std::vector<Object*> Scene::RootObjects() const {
  std::vector<Object*> roots;
  for (auto& o : objects_)
    if (!o->transform_.parent_ && !o->destroyRequested_) roots.push_back(o.get());
  return roots;
}

Object* Scene::Find(std::string_view name) const {
  for (auto& o : objects_)
    if (o->Name() == name && !o->destroyRequested_) return o.get();
  return nullptr;
}

Object* Scene::FindWithTag(std::string_view tag) const {
  for (auto& o : objects_)
    if (o->CompareTag(tag) && o->ActiveInHierarchy() && !o->destroyRequested_) return o.get();
  return nullptr;
}

Scene::BuildScope::BuildScope(Scene& scene) : engine_(scene.GetEngine()) { engine_.OpenBuildScope(); }
Scene::BuildScope::~BuildScope() { engine_.CloseBuildScope(); }

}  // namespace engine
