#pragma once
// Scenes registered as builder functions by build index and name; loads happen at the end of a frame.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Scene;
class Engine;

using SceneBuilder = std::function<void(Scene&)>;

class SceneManager {
 public:
  explicit SceneManager(Engine& engine) : engine_(engine) {}

  /// Registers a scene; a later registration with the same index or name replaces it.
  void Register(int buildIndex, std::string name, SceneBuilder builder);
  int SceneCount() const { return static_cast<int>(entries_.size()); }
  bool HasScene(std::string_view name) const;
  bool HasScene(int buildIndex) const;
  /// Build index of a registered name, or -1.
  int BuildIndexOf(std::string_view name) const;

  /// Asks for a scene load at the end of the current frame (the last request of a frame wins).
  /// Returns false (and asks nothing) for an unknown scene.
  bool LoadScene(std::string_view name);
  bool LoadScene(int buildIndex);
  bool LoadPending() const { return pending_.has_value(); }

  /// The active (most recently loaded) scene; nullptr before the first load.
  Scene* ActiveScene() const;
  /// The scene of DontDestroyOnLoad objects (always exists).
  Scene& PersistentScene() const;

  using ListenerId = int;
  /// Called after each load, once the new scene's Awake/OnEnable have run: (scene).
  ListenerId AddSceneLoadedListener(std::function<void(Scene&)> listener);
  void RemoveSceneLoadedListener(ListenerId id);

 private:
  friend class Engine;
  struct Entry {
    int buildIndex;
    std::string name;
    SceneBuilder builder;
  };
  struct Listener {
    ListenerId id;
    std::function<void(Scene&)> fn;
  };
  const Entry* FindEntry(int buildIndex) const;
  const Entry* FindEntry(std::string_view name) const;
  /// Performs the pending load (called by the engine at the end of a frame).
  void ApplyPendingLoad();

  Engine& engine_;
  std::vector<Entry> entries_;
  std::optional<int> pending_;
  std::vector<Listener> listeners_;
  ListenerId nextListener_ = 1;
};

}  // namespace engine
