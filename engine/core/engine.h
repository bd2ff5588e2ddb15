#pragma once
// The engine instance: the frame loop, the per-frame component lists, routines and scenes.
//
// One Engine::Frame(dt) runs, in this order:
//  1. fixed steps while the accumulator holds >= FixedDeltaTime: FixedUpdate, then each System's
//     FixedStep (physics step, trigger events); each System's BeforeFixedSteps comes before the
//     first of them and AfterFixedSteps after the last (or in place of them when there are none);
//  2. each System's BeginFrame (input sampling);
//  3. Start for components enabled since the last frame (in the order they were enabled; ones enabled
//     during this step start in this step too);
//  4. Update;
//  5. routines and delayed calls whose wake time has come, in the order their waits were issued,
//     then each System's AfterUpdate (animation);
//  6. LateUpdate;
//  7. each System's AfterLateUpdate (visibility events);
//  8. each System's Render, unless headless;
//  9. end-of-frame destruction (repeated while OnDestroy hooks destroy more), then a requested scene
//     load: old scene destroyed, new scene built (Awake/OnEnable in creation order), sceneLoaded
//     listeners; the new scene's Starts run in the next frame.
// Changes during a walk: a component enabled during a walk of steps 1/4/6 joins that list from the next
// walk; one disabled before its turn is skipped; destruction is always deferred to step 9, so nothing
// a walk holds dangles. Activation changes take effect at once (see Object::SetActive).
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/routine_scheduler.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/system.h"

namespace engine {

struct EngineSettings {
  float fixedDeltaTime = 0.02f;
  bool headless = true;
  /// Upper bound on fixed steps per frame, so a long frame cannot spiral.
  int maxFixedStepsPerFrame = 8;
};

class Engine {
 public:
  explicit Engine(EngineSettings settings = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  /// The engine that game code runs in (the most recently created one that still exists).
  static Engine& Current();
  static Engine* CurrentOrNull();

  /// Runs one frame of `deltaTime` seconds (see the order above).
  void Frame(float deltaTime);

  SceneManager& Scenes() { return scenes_; }
  RoutineScheduler& Routines() { return routines_; }
  bool Headless() const { return settings_.headless; }

  /// Adds a module; the engine owns it. Returns it for wiring.
  template <class T>
  T& AddSystem(std::unique_ptr<T> system) {
    T& ref = *system;
    systems_.push_back(std::move(system));
    return ref;
  }
  template <class T>
  T* FindSystem() const {
    for (auto& s : systems_)
      if (auto* t = dynamic_cast<T*>(s.get())) return t;
    return nullptr;
  }

  /// Lifecycle notifications from the platform: delivered at once to every active, enabled component
  /// that overrides the hook, in every loaded scene (persistent scene first), in creation order.
  void NotifyApplicationPause(bool paused);
  void NotifyApplicationFocus(bool focused);
  void NotifyApplicationQuit();

  /// The game asks to end the app (a confirmed quit); the platform's run loop stops after the frame.
  void RequestQuit() { quitRequested_ = true; }
  bool QuitRequested() const { return quitRequested_; }

  /// Performs the end-of-frame destruction and any requested scene load now (for start-up and tests).
  void EndFrameNow();
  /// Room for `count` more components than now in every per-frame list (updates, starts, and
  /// destruction), made now: parts that play adds later (a role's part each swap) join without
  /// allocating.
  void ReserveComponentRoom(std::size_t count);

  // Clock (read through engine::Time).
  float DeltaTime() const { return deltaTime_; }
  float FixedDeltaTime() const { return settings_.fixedDeltaTime; }
  void SetFixedDeltaTime(float seconds) { settings_.fixedDeltaTime = seconds > 0 ? seconds : 0.02f; }
  double TimeSinceStart() const { return time_; }
  long long FrameCount() const { return frameCount_; }
  bool InBuildScope() const { return buildDepth_ > 0; }
  /// Grows each time objects move to another scene (DontDestroyOnLoad): a module that keeps lists
  /// per scene has nothing to move while this reads the same.
  long long SceneMoves() const { return sceneMoves_; }
  /// True from a Destroy call until the end-of-frame pass has destroyed everything asked for: while
  /// false, nothing anywhere IsDestroyed (a module need not ask each of its components).
  bool DestroysPending() const {
    return destroyingPending_ || !destroyObjects_.empty() || !destroyComponents_.empty();
  }

 private:
  friend class Object;
  friend class Component;
  friend class Scene;
  friend class SceneManager;
  friend void Destroy(Object&);
  friend void Destroy(Component&);
  friend void DontDestroyOnLoad(Object&);

  struct List {
    std::vector<Component*> items;
    bool dirty = false;
  };
  // Brings a component's notified state in line with enabled && activeInHierarchy (Awake, OnEnable,
  // OnDisable as needed). Safe to call at any time; does nothing inside an open build scope.
  void Reconcile(Component& c);
  void OnEnabledNotified(Component& c);
  template <int which>
  void Walk();
  void RunStarts();
  void AddToLists(Component& c);
  void DestroyPending();
  void DestroyNow(Object& object);
  void DestroyNow(Component& component);
  void Retire(Component& c);
  void Unhook(Component& c);
  void EndComponents(std::span<Component* const> components);
  void OpenBuildScope() { ++buildDepth_; }
  void CloseBuildScope();
  void NotifyAll(std::uint32_t bit, int kind, bool value);
  /// Index loop: a system may add another from inside its hook (it joins this same stage).
  template <class F>
  void ForEachSystem(F&& f) {
    for (size_t i = 0; i < systems_.size(); ++i) f(*systems_[i]);
  }
  void UnloadScene(Scene& scene);

  EngineSettings settings_;
  Engine* previousCurrent_;
  std::vector<std::unique_ptr<System>> systems_;
  SceneManager scenes_{*this};
  RoutineScheduler routines_;
  std::unique_ptr<Scene> persistent_;
  std::unique_ptr<Scene> active_;
  std::vector<std::unique_ptr<Scene>> loose_;  // scenes made directly (tests, tools)

  List lists_[3];  // Update, FixedUpdate, LateUpdate
  std::vector<Component*> startQueue_;
  std::vector<Component*> pendingBuild_;
  std::vector<Handle<Object>> destroyObjects_;
  std::vector<Handle<Component>> destroyComponents_;
  // Lists of DestroyNow(Object), kept so a destroy allocates nothing; a nested one takes its own.
  std::vector<Object*> subtreeScratch_;
  std::vector<Component*> endingScratch_;
  bool scratchInUse_ = false;
  bool destroyingPending_ = false;  // inside DestroyPending, its batch taken off the lists
  int buildDepth_ = 0;

  float deltaTime_ = 0;
  double time_ = 0;
  double accumulator_ = 0;
  long long frameCount_ = 0;
  bool quitRequested_ = false;
  long long sceneMoves_ = 0;

 public:
  /// A scene outside the scene manager (tests and tools); owned by the engine, ended with it.
  Scene& CreateLooseScene(std::string name);
};

}  // namespace engine
