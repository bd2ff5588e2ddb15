#pragma once
// One slice of a pie-slice ring (a ring of trigger volumes, sibling objects around a character): it
// counts the blocking colliders inside it, chasers and walls, and marks its entry in the ring's
// table engaged while the count is above 0.
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace game {

class AgentRunner;
class PieSlicesTable;

class PieSlices : public engine::Component {
 public:
  engine::Handle<AgentRunner> RunnerScript;  ///< the runner the ring belongs to (wired; not used)
  int ThisSliceIndex = 0;                    ///< position among the sibling objects, taken on the first frame
  /// The ring's shared table (on the slices' parent; on the slice itself when it has no parent).
  /// Made, or found, on the first frame or at the first contact, whichever comes first.
  engine::Handle<PieSlicesTable> PieSlicesStatus;
  int EngagedCounter = 0;  ///< blocking colliders currently inside this slice

 protected:
  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

 private:
  PieSlicesTable& Table();
};

}  // namespace game
