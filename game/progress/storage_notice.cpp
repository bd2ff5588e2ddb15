#include "game/progress/storage_notice.h"

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/input/input_system.h"
#include "engine/platform/persistence.h"
#include "engine/render/text_mesh.h"

namespace game {

void StorageNotice::Update() {
  engine::Engine& engine = GetScene().GetEngine();
  engine::Object* view = View.Get();
  if (!view) return;
  if (shownFor_ >= 0) {
    shownFor_ += engine::Time::DeltaTime();
    if (shownFor_ < ShowSeconds) return;
    shownFor_ = -1;
    view->SetActive(false);
  }
  engine::Persistence* services = engine::Persistence::Find(engine);
  if (!services || !services->Report().HasNotice()) return;
  // Not under a full-screen advert: it would go by unseen. It waits for the advert to end.
  if (const engine::InputSystem* input = engine::InputSystem::Find(engine); input && input->OverlayOn())
    return;
  if (engine::TextMesh* words = Words.Get()) words->SetText(services->Report().TakeNotice());
  view->SetActive(true);  // laid out for its words as it shows
  shownFor_ = 0;
}

}  // namespace game
