#pragma once
// The countdown display shown when the play button starts the match: 3, 2, 1 over the start
// delay, then "GO!" for a second as play starts, after which it hides itself.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"

namespace engine {
class TextMesh;
}

namespace game {

class CountdownDisplay : public engine::Component {
 public:
  engine::Handle<engine::TextMesh> Text;  ///< scene
  float StartDelay = 4.0f;                ///< seconds from the press to the start of play
  float GoSeconds = 1.0f;                 ///< how long "GO!" stays

 protected:
  void OnEnable() override;

 private:
  engine::Routine Count();
};

}  // namespace game
