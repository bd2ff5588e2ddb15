#pragma once
// A slice that marks its own object by tag: "Engd" when a chaser comes in, "Free" when a chaser
// leaves. It does not count, so the first chaser to leave frees it; walls do not matter to it.
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class Object;
}

namespace game {

class PieTrigCollCheck : public engine::Component {
 public:
  static constexpr const char* kEngagedTag = "Engd";
  static constexpr const char* kFreeTag = "Free";

  engine::Handle<engine::Object> ThisObject;  ///< own object, taken on the first frame

 protected:
  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
};

}  // namespace game
