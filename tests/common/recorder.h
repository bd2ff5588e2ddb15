#pragma once
// A component that appends "<name>.<hook>" to a shared log for every hook it receives.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/engine.h"

namespace test {

using Log = std::vector<std::string>;

class Recorder : public engine::Component {
 public:
  Recorder(Log& log, std::string name) : log_(log), name_(std::move(name)) {}
  /// Optional reactions, run after logging the hook.
  std::function<void(Recorder&)> onAwake, onEnable, onStart, onUpdate, onLateUpdate, onDisable, onDestroy;

 protected:
  void Awake() override { Hit("Awake", onAwake); }
  void OnEnable() override { Hit("OnEnable", onEnable); }
  void Start() override { Hit("Start", onStart); }
  void Update() override { Hit("Update", onUpdate); }
  void FixedUpdate() override { Hit("FixedUpdate", nullptr); }
  void LateUpdate() override { Hit("LateUpdate", onLateUpdate); }
  void OnDisable() override { Hit("OnDisable", onDisable); }
  void OnDestroy() override { Hit("OnDestroy", onDestroy); }
  void OnApplicationPause(bool p) override { Hit(p ? "Pause(1)" : "Pause(0)", nullptr); }
  void OnApplicationFocus(bool f) override { Hit(f ? "Focus(1)" : "Focus(0)", nullptr); }
  void OnApplicationQuit() override { Hit("Quit", nullptr); }

 private:
  void Hit(const char* hook, const std::function<void(Recorder&)>& then) {
    log_.push_back(name_ + "." + hook);
    if (then) then(*this);
  }
  Log& log_;
  std::string name_;
};

/// Log entries that start with `prefix` ("A." etc.) or contain `hook`, for focused assertions.
inline Log Only(const Log& log, const std::string& needle) {
  Log out;
  for (auto& e : log)
    if (e.find(needle) != std::string::npos) out.push_back(e);
  return out;
}

}  // namespace test
