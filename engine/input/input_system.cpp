/*
 * Turns raw events into one consistent input state per frame. The feeding calls only fill queues;
 * BeginFrame joins events held over from the last frame with the queued ones and those polled from
 * sources, applies them in order and holds back what must wait for the next frame. Readers then
 * see that state unchanged until the next BeginFrame, or neutral values while an overlay is on.
 * The static facade looks up the current engine's system on each call and answers with empty
 * values when there is none.
 */
#include "engine/input/input_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/time.h"

namespace engine {

// A frame's events and fingers fit in this much from the start (fingers have small ids, at most 64
// down at once): a first touch, a second finger or a busy frame then allocates nothing.
constexpr std::size_t kFrameEvents = 64;

InputSystem::InputSystem() {
  // BeginFrame swaps buffers between these lists, so each one needs the room, not just those that
  // are pushed to.
  for (std::vector<TouchEvent>* list : {&queued_, &deferred_, &scratch_}) list->reserve(kFrameEvents);
  for (auto* list : {&queuedKeys_, &deferredKeys_, &keyScratch_}) list->reserve(kFrameEvents);
  for (std::vector<WheelEvent>* list : {&queuedWheels_, &wheelScratch_}) list->reserve(kFrameEvents);
  touches_.reserve(kFrameEvents);
  blocked_.reserve(kFrameEvents);
}

InputSystem* InputSystem::Find() {
  Engine* e = Engine::CurrentOrNull();
  return e ? e->FindSystem<InputSystem>() : nullptr;
}
InputSystem* InputSystem::Find(Engine& engine) { return engine.FindSystem<InputSystem>(); }

// The pointer is good only until touches_ is next added to or erased from.
const Touch* InputSystem::Find(int fingerId) const {
  for (const Touch& t : touches_)
    if (t.fingerId == fingerId) return &t;
  return nullptr;
}
Touch* InputSystem::Find(int fingerId) {
  for (Touch& t : touches_)
    if (t.fingerId == fingerId) return &t;
  return nullptr;
}

// Only the pending copy changes here; GetAxis sees the new state after the next BeginFrame.
void InputSystem::SetController(int device, const ControllerState& state) {
  for (auto& [id, s] : pendingControllers_)
    if (id == device) {
      s = state;
      return;
    }
  pendingControllers_.emplace_back(device, state);
}

void InputSystem::RemoveController(int device) {
  std::erase_if(pendingControllers_, [&](const auto& c) { return c.first == device; });
}

void InputSystem::CancelAll() {
  // Fingers that are down, or will be once queued downs are applied.
  std::vector<int> down;
  for (const Touch& t : touches_)
    if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) down.push_back(t.fingerId);
  // Replays the waiting events in the order BeginFrame will apply them, deferred before queued, to
  // learn which fingers end up down. A queued down and up of finger 3 cancel out, so it gets no
  // Cancel.
  for (const auto* list : {&deferred_, &queued_})
    for (const TouchEvent& e : *list) {
      if (e.kind == TouchEventKind::Down) {
        if (std::find(down.begin(), down.end(), e.fingerId) == down.end()) down.push_back(e.fingerId);
      } else if (e.kind == TouchEventKind::Up || e.kind == TouchEventKind::Cancel) {
        std::erase(down, e.fingerId);
      }
    }
  // Placed behind the queued events, so a waiting down is applied before its Cancel. The empty
  // position does no harm, as BeginFrame ignores the position of a Cancel.
  for (int id : down) queued_.push_back({TouchEventKind::Cancel, id, {}});
  for (size_t k = 0; k < static_cast<size_t>(Key::Count); ++k)
    if (held_[k]) queuedKeys_.emplace_back(static_cast<Key>(k), false);
  // Centred, not erased: the device stays listed until RemoveController.
  for (auto& c : pendingControllers_) c.second = ControllerState{};
}

void InputSystem::BeginFrame(float /*deltaTime*/) {
  // Last frame's ended touches are gone; the rest start this frame as stationary.
  std::erase_if(touches_, [](const Touch& t) {
    return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
  });
  for (Touch& t : touches_) {
    // Stationary is the phase a move may turn into Moved, and the delta must restart at zero
    // because moves add to it.
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = Vec2(0.0f);
  }

  // Deferred events first, then what the platform pushed, then the scripted sources.
  scratch_.clear();
  // The swap leaves deferred_ empty but with room, ready to take the events this frame holds back.
  scratch_.swap(deferred_);
  scratch_.insert(scratch_.end(), queued_.begin(), queued_.end());
  queued_.clear();
  keyScratch_.clear();
  keyScratch_.swap(deferredKeys_);
  keyScratch_.insert(keyScratch_.end(), queuedKeys_.begin(), queuedKeys_.end());
  queuedKeys_.clear();
  wheelScratch_.clear();
  wheelScratch_.swap(queuedWheels_);
  if (!sources_.empty()) {
    const double now = Engine::CurrentOrNull() ? Time::TimeSinceStartPrecise() : 0.0;
    // Sources append to the same lists, so their events are applied after the held-over and pushed
    // ones.
    for (auto& s : sources_) s->Poll(now, screen_, scratch_, keyScratch_, wheelScratch_);
  }
  // A wheel turn has no phases: every turn gathered counts in this frame, none is held over.
  wheel_.steps = 0.0f;
  for (const WheelEvent& w : wheelScratch_) {
    // A single NaN or infinity would spoil the whole frame's sum, so such a turn is dropped along
    // with its position.
    if (!std::isfinite(w.steps)) continue;
    wheel_.steps += w.steps;
    wheel_.position = w.position;
  }

  blocked_.clear();
  for (const TouchEvent& e : scratch_) {
    // Once a finger is blocked, all its later events wait too, which keeps their order. Down,
    // Move, Up in one batch gives Began now; next frame the Move and the Up are both applied and
    // the touch reads Ended.
    if (std::find(blocked_.begin(), blocked_.end(), e.fingerId) != blocked_.end()) {
      deferred_.push_back(e);
      continue;
    }
    Touch* t = Find(e.fingerId);
    switch (e.kind) {
      case TouchEventKind::Down:
        if (!t) {
          touches_.push_back({e.fingerId, e.position, Vec2(0.0f), TouchPhase::Began});
          blocked_.push_back(e.fingerId);
          break;
        }
        [[fallthrough]];  // a second down of a finger that is down: a move
      case TouchEventKind::Move:
        if (!t) break;  // no such finger down: nothing to move
        if (e.position != t->position) {
          // Several moves in a frame add up: x going from 10 to 14 to 11 leaves a delta of 1.
          t->deltaPosition += e.position - t->position;
          t->position = e.position;
          if (t->phase == TouchPhase::Stationary) t->phase = TouchPhase::Moved;
        }
        break;
      case TouchEventKind::Up:
      case TouchEventKind::Cancel:
        if (!t) break;
        // A Cancel keeps the last known position and delta; only an Up brings a position of its
        // own.
        if (e.kind == TouchEventKind::Up) {
          t->deltaPosition += e.position - t->position;
          t->position = e.position;
        }
        t->phase = e.kind == TouchEventKind::Up ? TouchPhase::Ended : TouchPhase::Canceled;
        // A new down of this id must wait until the next frame has erased the ended touch, or it
        // would be taken for a move.
        blocked_.push_back(e.fingerId);
        break;
    }
  }
  // Without finger 0 the pointer keeps its last place, so it can still be read after a release.
  if (const Touch* p = Find(0)) pointer_ = p->position;
  // Compared before the copy, since afterwards the two lists are equal.
  const bool controllersMoved = controllers_ != pendingControllers_;
  controllers_ = pendingControllers_;  // same capacity once warmed up: no allocation per frame

  ApplyKeys();
  // The up_ check is needed because a key released this frame no longer shows in held_.
  sawInput_ = !touches_.empty() || wheel_.steps != 0.0f || controllersMoved ||
              std::find(std::begin(held_), std::end(held_), true) != std::end(held_) ||
              std::find(std::begin(up_), std::end(up_), true) != std::end(up_);
}

void InputSystem::ApplyKeys() {
  std::fill(std::begin(down_), std::end(down_), false);
  std::fill(std::begin(up_), std::end(up_), false);
  bool changed[static_cast<size_t>(Key::Count)] = {};
  for (auto [key, isDown] : keyScratch_) {
    const size_t k = Index(key);
    // Keeps unknown key values from indexing past the arrays.
    if (k >= static_cast<size_t>(Key::Count)) continue;
    if (changed[k]) {  // one change per key and frame, so a quick press is held for a frame
      deferredKeys_.emplace_back(key, isDown);
      continue;
    }
    // A repeated press of a held key is no change and does not use up the key's one change. Press,
    // release, press in one batch is spread over three frames.
    if (held_[k] == isDown) continue;
    held_[k] = isDown;
    (isDown ? down_ : up_)[k] = true;
    changed[k] = true;
  }
}

float InputSystem::GetAxis(std::string_view name) const {
  const bool horizontal = name == "Horizontal";
  if (overlay_ || (!horizontal && name != "Vertical")) return 0.0f;
  // Opposite keys held together cancel to 0.
  auto v = [&](Key a, Key b) { return (GetKey(a) || GetKey(b)) ? 1.0f : 0.0f; };
  // Strictly greater, so on a tie the earlier value stays: keys, then d-pad, then stick. Left key
  // (-1) against a stick at 0.4 gives -1.
  auto strongest = [](float a, float b) { return std::abs(b) > std::abs(a) ? b : a; };
  float value =
      horizontal ? v(Key::Right, Key::D) - v(Key::Left, Key::A) : v(Key::Up, Key::W) - v(Key::Down, Key::S);
  for (const auto& [id, c] : controllers_) {
    const float pad = horizontal ? static_cast<float>(c.dpadRight) - static_cast<float>(c.dpadLeft)
                                 : static_cast<float>(c.dpadUp) - static_cast<float>(c.dpadDown);
    value = strongest(value, pad);
    value = strongest(value, horizontal ? c.leftStick.x : c.leftStick.y);
  }
  // Keys and d-pad are within range already; this bounds a stick that reports more than 1.
  return std::clamp(value, -1.0f, 1.0f);
}

bool InputSystem::GetMouseButton(int button) const {
  if (button != 0 || overlay_) return false;
  const Touch* t = Find(0);
  // A touch stays listed for the frame in which it ends, so its phase must be checked as well as
  // its presence.
  return t && t->phase != TouchPhase::Ended && t->phase != TouchPhase::Canceled;
}
bool InputSystem::GetMouseButtonDown(int button) const {
  const Touch* t = button == 0 && !overlay_ ? Find(0) : nullptr;
  return t && t->phase == TouchPhase::Began;
}
bool InputSystem::GetMouseButtonUp(int button) const {
  const Touch* t = button == 0 && !overlay_ ? Find(0) : nullptr;
  // A cancelled touch counts as a release, so code waiting for the button to come up is not left
  // hanging.
  return t && (t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled);
}

// --- facade --------------------------------------------------------------------------------------

int Input::TouchCount() {
  const InputSystem* s = InputSystem::Find();
  return s ? s->TouchCount() : 0;
}
Touch Input::GetTouch(int index) {
  const InputSystem* s = InputSystem::Find();
  // TouchCount is 0 under an overlay, so every index is then refused and a default Touch comes
  // back.
  return s && index >= 0 && index < s->TouchCount() ? s->GetTouch(index) : Touch{};
}
std::span<const Touch> Input::Touches() {
  const InputSystem* s = InputSystem::Find();
  // The span looks into the system's own list; read it within the frame, as BeginFrame changes
  // that list.
  return s ? s->Touches() : std::span<const Touch>{};
}
bool Input::GetKey(Key key) {
  const InputSystem* s = InputSystem::Find();
  return s && s->GetKey(key);
}
bool Input::GetKeyDown(Key key) {
  const InputSystem* s = InputSystem::Find();
  return s && s->GetKeyDown(key);
}
float Input::GetAxis(std::string_view name) {
  const InputSystem* s = InputSystem::Find();
  return s ? s->GetAxis(name) : 0.0f;
}
bool Input::GetMouseButton(int button) {
  const InputSystem* s = InputSystem::Find();
  return s && s->GetMouseButton(button);
}
bool Input::GetMouseButtonDown(int button) {
  const InputSystem* s = InputSystem::Find();
  return s && s->GetMouseButtonDown(button);
}
bool Input::GetMouseButtonUp(int button) {
  const InputSystem* s = InputSystem::Find();
  return s && s->GetMouseButtonUp(button);
}
Vec3 Input::MousePosition() {
  const InputSystem* s = InputSystem::Find();
  // Without a system this gives the origin, which cannot be told from a pointer really at (0, 0).
  return s ? Vec3(s->MousePosition(), 0.0f) : Vec3(0.0f);
}
float Input::WheelDelta() {
  const InputSystem* s = InputSystem::Find();
  return s ? s->WheelDelta() : 0.0f;
}
Vec2 Input::WheelPosition() {
  const InputSystem* s = InputSystem::Find();
  // The zero returned without a system means nothing by itself; check WheelDelta first.
  return s ? s->WheelPosition() : Vec2(0.0f);
}

}  // namespace engine
