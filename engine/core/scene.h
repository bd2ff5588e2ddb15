#pragma once
// A scene: the objects it owns, in creation order, and per-scene services (physics world, crowd...).
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/object.h"

namespace engine {

class Engine;

/// Base of a per-scene service created on demand with Scene::Service<T>() and destroyed with the
/// scene, after every object in it (so objects may still reach it in OnDisable/OnDestroy).
class SceneService {
 public:
  virtual ~SceneService() = default;
};

class Scene {
 public:
  Scene(Engine& engine, std::string name, int buildIndex);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& Name() const { return name_; }
  /// Build index, or -1 for the persistent scene and for scenes made outside the scene manager.
  int BuildIndex() const { return buildIndex_; }
  Engine& GetEngine() const { return engine_; }

  /// Creates an active object, as a root or under `parent` (local pose identity).
  Object& CreateObject(std::string name, Object* parent = nullptr);

  /// Runs `build` as one build scope: components added inside it get Awake/OnEnable only when the
  /// outermost scope ends, in the order they were added, so a builder can set fields first. This is
  /// how templates are cloned and how scenes are built. Returns what `build` returns.
  template <class F>
  decltype(auto) Instantiate(F&& build) {
    BuildScope scope(*this);
    return std::forward<F>(build)(*this);
  }

  /// Root objects, in creation order (excluding ones being destroyed).
  std::vector<Object*> RootObjects() const;
  /// Every object, in creation order (including inactive ones).
  const std::vector<std::unique_ptr<Object>>& Objects() const { return objects_; }
  /// First object with this name anywhere in the scene (active or not), or nullptr.
  Object* Find(std::string_view name) const;
  /// First active object with this tag, or nullptr.
  Object* FindWithTag(std::string_view tag) const;

  /// Per-scene service of type T (derived from SceneService), created on first use.
  template <class T>
  T& Service() {
    SceneService*& slot = servicesByType_[std::type_index(typeid(T))];
    if (!slot) {
      services_.push_back(std::make_unique<T>(*this));
      slot = services_.back().get();
    }
    return static_cast<T&>(*slot);
  }
  template <class T>
  T* FindService() const {
    auto it = servicesByType_.find(std::type_index(typeid(T)));
    return it == servicesByType_.end() ? nullptr : static_cast<T*>(it->second);
  }

  /// RAII build scope (see Instantiate).
  class BuildScope {
   public:
    explicit BuildScope(Scene& scene);
    ~BuildScope();
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;

   private:
    Engine& engine_;
  };

 private:
  friend class Engine;
  friend class Object;
  friend class Transform;
  friend void DontDestroyOnLoad(Object&);

  Engine& engine_;
  std::string name_;
  int buildIndex_;
  bool unloading_ = false;  // set while the engine tears the scene down
  std::vector<std::unique_ptr<Object>> objects_;
  std::vector<std::unique_ptr<SceneService>> services_;  // in creation order
  std::unordered_map<std::type_index, SceneService*> servicesByType_;
};

}  // namespace engine
