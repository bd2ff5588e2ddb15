#include "engine/core/engine.h"

#include <algorithm>

#include "engine/core/misuse.h"

namespace engine {

namespace {
thread_local Engine* g_current = nullptr;
constexpr std::uint32_t kListBits[3] = {kHookUpdate, kHookFixedUpdate, kHookLateUpdate};
constexpr double kStepTolerance = 1e-7;  // 0.02 + 0.02 + ... must not lose a fixed step to rounding
}  // namespace

Engine::Engine(EngineSettings settings) : settings_(settings), previousCurrent_(g_current) {
  g_current = this;
  persistent_ = std::make_unique<Scene>(*this, "DontDestroyOnLoad", -1);
}

Engine::~Engine() {
  if (active_) UnloadScene(*active_);
  for (auto& s : loose_) UnloadScene(*s);
  UnloadScene(*persistent_);
  active_.reset();
  loose_.clear();
  persistent_.reset();
  systems_.clear();
  g_current = previousCurrent_;
}

Engine& Engine::Current() {
  TAGFIELD_ASSERT(g_current, "Engine::Current() called while no engine::Engine exists");
  return *g_current;
}
Engine* Engine::CurrentOrNull() { return g_current; }

Scene& Engine::CreateLooseScene(std::string name) {
  loose_.push_back(std::make_unique<Scene>(*this, std::move(name), -1));
  return *loose_.back();
}

// --- component state ----------------------------------------------------------------------------

void Engine::Reconcile(Component& c) {
  if (c.pendingBuild_) return;
  Object& o = *c.object_;
  if (o.dying_) return;
  // Routines end with their object's activation, not with the component's own enabled flag.
  if (!o.activeInHierarchy_ && c.routineCount_ > 0) routines_.StopAll(c);
  if (!c.awoken_ && o.activeInHierarchy_ && !c.destroyRequested_) {
    c.awoken_ = true;
    c.Awake();
  }
  // Awake (or a hook called from it) may have changed the state: read it afresh.
  const bool want = c.enabled_ && o.activeInHierarchy_ && c.awoken_ && !o.dying_;
  if (want == c.enabledNotified_) return;
  c.SetNotified(want);
  if (want) {
    OnEnabledNotified(c);
    c.OnEnable();
  } else {
    c.OnDisable();
  }
}

void Engine::OnEnabledNotified(Component& c) {
  if (c.started_) {
    AddToLists(c);
  } else if (c.startIndex_ < 0) {
    c.startIndex_ = static_cast<int>(startQueue_.size());
    startQueue_.push_back(&c);
  }
}

void Engine::AddToLists(Component& c) {
  for (int w = 0; w < 3; ++w) {
    if (c.listIndex_[w] >= 0 || !(c.hooks_ & kListBits[w])) continue;
    c.listIndex_[w] = static_cast<int>(lists_[w].items.size());
    lists_[w].items.push_back(&c);
  }
}

void Engine::ReserveComponentRoom(std::size_t count) {
  for (List& list : lists_) list.items.reserve(list.items.size() + count);  // never shrinks: only grows
  startQueue_.reserve(startQueue_.size() + count);
  destroyComponents_.reserve(destroyComponents_.size() + count);
}

void Engine::CloseBuildScope() {
  TAGFIELD_ASSERT(buildDepth_ > 0, "a build scope closed that was never opened");
  if (--buildDepth_ > 0) return;
  // Swap out first: an Awake may instantiate more (its own scope adds to a fresh list).
  std::vector<Component*> pending;
  pending.swap(pendingBuild_);
  for (Component* c : pending) c->pendingBuild_ = false;
  for (Component* c : pending) Reconcile(*c);
}

// --- frame ---------------------------------------------------------------------------------------

void Engine::RunStarts() {
  // Index loop: components enabled by a Start join this same step.
  for (size_t i = 0; i < startQueue_.size(); ++i) {
    Component* c = startQueue_[i];
    if (!c) continue;
    c->startIndex_ = -1;
    if (c->started_ || !c->enabledNotified_ || c->destroyRequested_) continue;  // re-queued on enable
    c->started_ = true;
    c->Start();
    if (c->enabledNotified_) AddToLists(*c);
  }
  startQueue_.clear();
}

template <int which>
void Engine::Walk() {
  List& list = lists_[which];
  const std::uint32_t bit = kListBits[which];
  // Only the components in the list when the walk begins; later ones join the next walk. A component
  // that is disabled, or whose base hook cleared its bit, is dropped when the walk next reaches it.
  Component** items = list.items.data();
  const size_t n = list.items.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = items[i];
    if (c && (c->hooks_ & (bit | kLive)) == (bit | kLive)) {
      if constexpr (which == 0)
        c->Update();
      else if constexpr (which == 1)
        c->FixedUpdate();
      else
        c->LateUpdate();
      items = list.items.data();  // a hook may have grown the list
    } else if (c) {
      items[i] = nullptr;
      c->listIndex_[which] = -1;
      list.dirty = true;
    }
  }
  if (!list.dirty) return;
  size_t out = 0;
  for (size_t i = 0; i < list.items.size(); ++i) {
    Component* c = list.items[i];
    if (!c) continue;
    c->listIndex_[which] = static_cast<int>(out);
    list.items[out++] = c;
  }
  list.items.resize(out);
  list.dirty = false;
}

void Engine::Frame(float deltaTime) {
  if (deltaTime < 0) deltaTime = 0;
  ++frameCount_;
  time_ += deltaTime;
  routines_.SetClock(time_, frameCount_);

  // 1. fixed steps
  accumulator_ += deltaTime;
  int steps = 0;
  if (accumulator_ + kStepTolerance >= settings_.fixedDeltaTime)
    ForEachSystem([](System& s) { s.BeforeFixedSteps(); });
  while (accumulator_ + kStepTolerance >= settings_.fixedDeltaTime) {
    if (steps == settings_.maxFixedStepsPerFrame) {
      accumulator_ = 0;  // too far behind: drop the rest rather than spiral
      break;
    }
    deltaTime_ = settings_.fixedDeltaTime;
    Walk<1>();
    ForEachSystem([&](System& s) { s.FixedStep(settings_.fixedDeltaTime); });
    accumulator_ -= settings_.fixedDeltaTime;
    ++steps;
  }
  deltaTime_ = deltaTime;
  const float fraction = static_cast<float>(std::clamp(accumulator_ / settings_.fixedDeltaTime, 0.0, 1.0));
  ForEachSystem([&](System& s) { s.AfterFixedSteps(fraction); });

  ForEachSystem([&](System& s) { s.BeginFrame(deltaTime); });             // 2. input
  RunStarts();                                                            // 3.
  Walk<0>();                                                              // 4. Update
  routines_.WakeDue(time_, frameCount_);                                  // 5.
  ForEachSystem([&](System& s) { s.AfterUpdate(deltaTime); });            // 5b. animation
  Walk<2>();                                                              // 6. LateUpdate
  ForEachSystem([](System& s) { s.AfterLateUpdate(); });                  // 7. visibility
  if (!settings_.headless) ForEachSystem([](System& s) { s.Render(); });  // 8.
  EndFrameNow();                                                          // 9.
}

void Engine::EndFrameNow() {
  DestroyPending();
  if (scenes_.LoadPending()) scenes_.ApplyPendingLoad();
}

// --- destruction ---------------------------------------------------------------------------------

void Engine::Retire(Component& c) {
  // Called with the owner dying or the component being removed: final hooks, then unhook from lists.
  if (c.enabledNotified_) {
    c.SetNotified(false);
    routines_.StopAll(c);
    c.OnDisable();
  }
}

void Engine::DestroyPending() {
  const bool outer = !destroyingPending_;
  destroyingPending_ = true;
  while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
    std::vector<Handle<Component>> components;
    components.swap(destroyComponents_);
    for (auto& h : components)
      if (Component* c = h.Get()) DestroyNow(*c);
    std::vector<Handle<Object>> objects;
    objects.swap(destroyObjects_);
    for (auto& h : objects)
      if (Object* o = h.Get()) DestroyNow(*o);  // null if a parent earlier in the batch took it
    // The storage goes back to the queues when no hook queued more, so the next destroy of the
    // match pushes into room already there.
    components.clear();
    if (destroyComponents_.empty()) destroyComponents_.swap(components);
    objects.clear();
    if (destroyObjects_.empty()) destroyObjects_.swap(objects);
  }
  if (outer) destroyingPending_ = false;
}

namespace {
void CollectSubtree(Object& o, std::vector<Object*>& out) {
  out.push_back(&o);
  for (Transform* child : o.GetTransform().Children()) CollectSubtree(child->GetObject(), out);
}
}  // namespace

void Engine::Unhook(Component& c) {
  routines_.StopAll(c);  // OnDisable/OnDestroy cannot start routines, but a running one may remain
  for (int w = 0; w < 3; ++w) {
    if (c.listIndex_[w] >= 0) {
      lists_[w].items[static_cast<size_t>(c.listIndex_[w])] = nullptr;
      lists_[w].dirty = true;
    }
  }
  // By its slot: a scene's thousands of new components wait here, and ending each by a search
  // made unloading before the first frame quadratic.
  if (c.startIndex_ >= 0) {
    startQueue_[static_cast<size_t>(c.startIndex_)] = nullptr;
    c.startIndex_ = -1;
  }
}

void Engine::EndComponents(std::span<Component* const> components) {
  // OnDisable for all, then OnDestroy for all: a hook may still reach its dying neighbours.
  for (Component* c : components) Retire(*c);
  for (Component* c : components)
    if (c->awoken_) c->OnDestroy();
  for (Component* c : components) Unhook(*c);
}

void Engine::DestroyNow(Component& c) {
  Component* const one[] = {&c};
  EndComponents(one);
  Object& object = *c.object_;
  auto& owned = object.components_;
  auto it = std::find_if(owned.begin(), owned.end(), [&](auto& p) { return p.get() == &c; });
  if (it != owned.end()) owned.erase(it);  // deletes it: its handles read null from here on
  object.HooksChanged();
}

void Engine::DestroyNow(Object& root) {
  std::vector<Object*> ownSubtree;
  std::vector<Component*> ownComponents;
  const bool reuse = !scratchInUse_;
  std::vector<Object*>& subtree = reuse ? subtreeScratch_ : ownSubtree;
  std::vector<Component*>& components = reuse ? endingScratch_ : ownComponents;
  scratchInUse_ = true;
  subtree.clear();
  components.clear();
  CollectSubtree(root, subtree);
  for (Object* o : subtree) {
    o->dying_ = true;
    for (auto& c : o->components_) components.push_back(c.get());
  }
  EndComponents(components);
  if (reuse) scratchInUse_ = false;
  root.transform_.DetachFromParent();
  Scene& scene = root.GetScene();
  std::erase_if(scene.objects_, [](const std::unique_ptr<Object>& o) { return o->dying_; });
}

void Engine::UnloadScene(Scene& scene) {
  scene.unloading_ = true;
  std::vector<Component*> components;
  for (auto& o : scene.objects_) {
    o->dying_ = true;
    for (auto& c : o->components_) components.push_back(c.get());
  }
  EndComponents(components);
  std::erase_if(pendingBuild_, [&](Component* c) { return &c->GetScene() == &scene; });
  scene.objects_.clear();
}

// --- persistence across loads --------------------------------------------------------------------

void DontDestroyOnLoad(Object& object) {
  Object& root = object.GetTransform().Root().GetObject();
  Engine& engine = root.GetScene().GetEngine();
  Scene& from = root.GetScene();
  Scene& to = *engine.persistent_;
  if (&from == &to) return;
  ++engine.sceneMoves_;
  std::vector<Object*> subtree;
  CollectSubtree(root, subtree);
  for (Object* o : subtree) {
    auto it = std::find_if(from.objects_.begin(), from.objects_.end(), [&](auto& p) { return p.get() == o; });
    if (it == from.objects_.end()) continue;
    to.objects_.push_back(std::move(*it));
    from.objects_.erase(it);
    o->scene_ = &to;
  }
}

// --- lifecycle notifications ---------------------------------------------------------------------

void Engine::NotifyAll(std::uint32_t bit, int kind, bool value) {
  std::vector<Component*> targets;
  auto collect = [&](Scene* s) {
    if (!s) return;
    for (auto& o : s->objects_)
      for (auto& c : o->components_)
        if (c->hooks_ & bit) targets.push_back(c.get());
  };
  collect(persistent_.get());
  collect(active_.get());
  for (auto& s : loose_) collect(s.get());
  for (Component* c : targets) {  // nothing is freed before the end of the frame
    if (!c->enabledNotified_ || !(c->hooks_ & bit)) continue;
    if (kind == 0)
      c->OnApplicationPause(value);
    else if (kind == 1)
      c->OnApplicationFocus(value);
    else
      c->OnApplicationQuit();
  }
}

void Engine::NotifyApplicationPause(bool paused) { NotifyAll(kHookApplicationPause, 0, paused); }
void Engine::NotifyApplicationFocus(bool focused) { NotifyAll(kHookApplicationFocus, 1, focused); }
void Engine::NotifyApplicationQuit() { NotifyAll(kHookApplicationQuit, 2, false); }

}  // namespace engine
