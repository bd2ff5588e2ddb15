#pragma once
// The input module's engine system: gathers raw touch and key events between frames and turns them
// into each frame's touches (phases, deltas), keys, the primary pointer and the two axes.
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/system.h"
#include "engine/input/touch.h"

namespace engine {

class Engine;

/// A source of timed touch events polled once a frame (the touch script; tests).
class TouchSource {
 public:
  virtual ~TouchSource() = default;
  /// Appends every event due at game time `now` (seconds since start) not handed out before.
  /// `screen` is the screen size in pixels (for positions given as fractions).
  virtual void Poll(double now, Vec2 screen, std::vector<TouchEvent>& touches,
                    std::vector<std::pair<Key, bool>>& keys, std::vector<WheelEvent>& wheels) = 0;
};

/// Add one to the engine (windowed and headless), first among the systems so BeginFrame samples input
/// before anything reads it. Frame rules:
///  - a finger's Began frame shows the down position; whatever else that finger did in the same
///    frame (moves, lifting) is seen from the next frame on, so a quick tap still gives a first-frame
///    press and then an Ended frame;
///  - after Ended/Canceled a touch is gone the next frame; a new down of the same id then begins anew;
///  - touches are listed in the order they began.
class InputSystem : public System {
 public:
  InputSystem();
  /// The system of the current engine, or nullptr.
  static InputSystem* Find();
  static InputSystem* Find(Engine& engine);

  // Feeding (platform layer, tests). Events take effect at the next BeginFrame.
  void Push(const TouchEvent& event) { queued_.push_back(event); }
  void PushKey(Key key, bool down) { queuedKeys_.emplace_back(key, down); }
  /// The wheel turned with the pointer at `event.position`; the frame sums every turn it gathers.
  void PushWheel(const WheelEvent& event) { queuedWheels_.push_back(event); }
  /// The current state of controller `device` (any id the platform gives it); replaces the last one.
  void SetController(int device, const ControllerState& state);
  /// The controller was unplugged: it no longer counts.
  void RemoveController(int device);
  /// Cancels every touch that is down (focus lost, app to background), releases every key and
  /// centres every controller (a stick held while the app loses focus must not keep steering).
  void CancelAll();
  void AddSource(std::unique_ptr<TouchSource> source) { sources_.push_back(std::move(source)); }
  void SetScreenSize(Vec2 pixels) { screen_ = pixels; }
  Vec2 ScreenSize() const { return screen_; }

  void BeginFrame(float deltaTime) override;

  /// A full-screen overlay (an advert) owns the screen while this is on: every reading below reports
  /// no touches, no keys, centred axes and no pointer button, so nothing behind the overlay acts; the
  /// overlay reads OverlayTouches. Touches go on being tracked, so they resume where they are.
  void SetOverlay(bool on) { overlay_ = on; }
  bool OverlayOn() const { return overlay_; }
  /// This frame's touches whether or not an overlay is on (for the overlay itself).
  std::span<const Touch> OverlayTouches() const { return touches_; }

  // Reading (the engine::Input facade forwards here).
  std::span<const Touch> Touches() const { return overlay_ ? std::span<const Touch>{} : touches_; }
  int TouchCount() const { return static_cast<int>(Touches().size()); }
  /// Touch `index` of this frame (0 ≤ index < TouchCount()).
  const Touch& GetTouch(int index) const { return Touches()[static_cast<size_t>(index)]; }
  bool GetKey(Key key) const { return !overlay_ && held_[Index(key)]; }
  bool GetKeyDown(Key key) const { return !overlay_ && down_[Index(key)]; }
  bool GetKeyUp(Key key) const { return !overlay_ && up_[Index(key)]; }
  /// "Horizontal" or "Vertical", −1..1; other names 0. Of the keys (right/D − left/A, up/W −
  /// down/S), each controller's d-pad and each controller's left stick, the strongest counts.
  float GetAxis(std::string_view name) const;
  /// The primary pointer is finger 0 (the mouse's left button on a desktop, the first finger on a
  /// phone). Buttons other than 0 are never down.
  bool GetMouseButton(int button) const;
  bool GetMouseButtonDown(int button) const;
  bool GetMouseButtonUp(int button) const;
  /// Last known position of finger 0, pixels.
  Vec2 MousePosition() const { return pointer_; }
  /// Wheel notches turned this frame, summed; positive turned away from the user (towards the top of
  /// a list). 0 while an overlay is on.
  float WheelDelta() const { return overlay_ ? 0.0f : wheel_.steps; }
  /// Where the pointer was at this frame's last wheel turn, pixels; only meaningful when WheelDelta()
  /// is not 0 (the pointer need not be down, so it may differ from MousePosition).
  Vec2 WheelPosition() const { return wheel_.position; }
  /// Someone used the device this frame: a touch is down or ended, a key is held or changed, the wheel
  /// turned or a controller moved. Overlays do not hide it (a screen that rests when left alone wakes
  /// for any of it).
  bool SawInput() const { return sawInput_; }

 private:
  static size_t Index(Key k) { return static_cast<size_t>(k); }
  const Touch* Find(int fingerId) const;
  Touch* Find(int fingerId);
  void ApplyKeys();  // this frame's key changes (a stage of BeginFrame)

  Vec2 screen_{1280, 720};
  std::vector<TouchEvent> queued_, deferred_, scratch_;
  std::vector<std::pair<Key, bool>> queuedKeys_, deferredKeys_, keyScratch_;
  std::vector<WheelEvent> queuedWheels_, wheelScratch_;
  WheelEvent wheel_;  // this frame's sum, at the last turn's point
  std::vector<std::unique_ptr<TouchSource>> sources_;
  std::vector<Touch> touches_;
  std::vector<int> blocked_;  // fingers whose further events this frame wait for the next
  // Controllers as pushed, and as this frame reads them (copied at BeginFrame like the keys).
  std::vector<std::pair<int, ControllerState>> pendingControllers_, controllers_;
  bool held_[static_cast<size_t>(Key::Count)] = {};
  bool down_[static_cast<size_t>(Key::Count)] = {};
  bool up_[static_cast<size_t>(Key::Count)] = {};
  Vec2 pointer_{0.0f};
  bool overlay_ = false;
  bool sawInput_ = false;
};

/// Static access for game code: reads the current engine's InputSystem (no touches and no keys when
/// there is none).
struct Input {
  static int TouchCount();
  static Touch GetTouch(int index);
  static std::span<const Touch> Touches();
  static bool GetKey(Key key);
  static bool GetKeyDown(Key key);
  static float GetAxis(std::string_view name);
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  /// Pointer position in pixels; z is 0.
  static Vec3 MousePosition();
  /// This frame's wheel notches and the pointer at the last one (InputSystem::WheelDelta).
  static float WheelDelta();
  static Vec2 WheelPosition();
};

}  // namespace engine
