#pragma once
// A component that logs the trigger events its object receives: "<name>.Enter(<other object>)".
#include <functional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/collider.h"

namespace test {

using EventLog = std::vector<std::string>;

class TriggerProbe : public engine::Component {
 public:
  TriggerProbe(EventLog& log, std::string name) : log_(log), name_(std::move(name)) {}
  /// Optional reactions, run after logging.
  std::function<void(TriggerProbe&, engine::Collider&)> onEnter, onStay, onExit;
  /// Log the other object's tag too ("B.Stay(V:Runner)").
  bool withTag = false;

 protected:
  void OnTriggerEnter(engine::Collider& other) override { Hit("Enter", other, onEnter); }
  void OnTriggerStay(engine::Collider& other) override { Hit("Stay", other, onStay); }
  void OnTriggerExit(engine::Collider& other) override { Hit("Exit", other, onExit); }

 private:
  void Hit(const char* what, engine::Collider& other,
           const std::function<void(TriggerProbe&, engine::Collider&)>& then) {
    std::string who = other.GetObject().Name();
    if (withTag) who += ":" + other.GetObject().Tag();
    log_.push_back(name_ + "." + what + "(" + who + ")");
    if (then) then(*this, other);
  }
  EventLog& log_;
  std::string name_;
};

}  // namespace test
