/*
 * Loads run in two steps. LoadScene checks the request against the registered entries and records
 * only a build index; ApplyPendingLoad later tears down the active scene, builds the new one and
 * tells the listeners. The scenes themselves belong to the engine, so the active one is read from
 * there.
 */
#include "engine/core/scene_manager.h"

#include <algorithm>

#include "engine/core/engine.h"

namespace engine {

void SceneManager::Register(int buildIndex, std::string name, SceneBuilder builder) {
  // Can drop two entries at once: with (1, "a") and (2, "b") registered, adding (1, "b") removes
  // both. The name is compared here, before the next statement moves it away.
  std::erase_if(entries_, [&](const Entry& e) { return e.buildIndex == buildIndex || e.name == name; });
  entries_.push_back({buildIndex, std::move(name), std::move(builder)});
}

const SceneManager::Entry* SceneManager::FindEntry(int buildIndex) const {
  for (auto& e : entries_)
    if (e.buildIndex == buildIndex) return &e;
  return nullptr;
}

const SceneManager::Entry* SceneManager::FindEntry(std::string_view name) const {
  for (auto& e : entries_)
    if (e.name == name) return &e;
  return nullptr;
}

bool SceneManager::HasScene(std::string_view name) const { return FindEntry(name) != nullptr; }
bool SceneManager::HasScene(int buildIndex) const { return FindEntry(buildIndex) != nullptr; }

int SceneManager::BuildIndexOf(std::string_view name) const {
  const Entry* e = FindEntry(name);
  return e ? e->buildIndex : -1;
}

bool SceneManager::LoadScene(std::string_view name) {
  const Entry* e = FindEntry(name);
  if (!e) return false;
  // An index stays meaningful if Register reshuffles the entries before the load, where a pointer
  // could dangle.
  pending_ = e->buildIndex;
  return true;
}

bool SceneManager::LoadScene(int buildIndex) {
  if (!FindEntry(buildIndex)) return false;
  pending_ = buildIndex;
  return true;
}

Scene* SceneManager::ActiveScene() const { return engine_.active_.get(); }
Scene& SceneManager::PersistentScene() const { return *engine_.persistent_; }

SceneManager::ListenerId SceneManager::AddSceneLoadedListener(std::function<void(Scene&)> listener) {
  listeners_.push_back({nextListener_, std::move(listener)});
  return nextListener_++;
}

void SceneManager::RemoveSceneLoadedListener(ListenerId id) {
  std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
}

void SceneManager::ApplyPendingLoad() {
  if (!pending_) return;
  const Entry* entry = FindEntry(*pending_);
  // Cleared before any callback runs, so a LoadScene made by the builder or a listener stays
  // pending for the next call.
  pending_.reset();
  if (!entry) return;
  const SceneBuilder builder = entry->builder;  // copy: a builder may re-register scenes
  if (engine_.active_) {
    engine_.UnloadScene(*engine_.active_);
    engine_.active_.reset();
  }
  // Set before building, so ActiveScene() already gives the new scene inside the builder.
  engine_.active_ = std::make_unique<Scene>(engine_, entry->name, entry->buildIndex);
  Scene& scene = *engine_.active_;
  scene.Instantiate([&](Scene& s) { builder(s); });
  // Copy: listeners may add or remove listeners while being called; removed ones are not called.
  const std::vector<Listener> snapshot = listeners_;
  for (const Listener& l : snapshot) {
    const bool stillThere =
        std::any_of(listeners_.begin(), listeners_.end(), [&](const Listener& x) { return x.id == l.id; });
    if (stillThere) l.fn(scene);
  }
}

}  // namespace engine
