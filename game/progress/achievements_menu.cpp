/*
 * Fills the panel from the player record each time it is enabled, then scrolls its list by touch
 * or wheel and closes itself. Update gives a drag to the finger that pressed last; its release
 * starts MovePosition if the list rests outside its ends. That spring-back is a routine which any
 * new press stops, while the close is a separate timed call that presses leave alone. The two
 * therefore keep separate ids, spring_ and closeCall_.
 */
#include "game/progress/achievements_menu.h"

#include <algorithm>
#include <cstddef>

#include "engine/anim/clip_player.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/input/input_system.h"
#include "engine/input/touch_buttons.h"
#include "engine/physics/collider.h"
#include "engine/render/text_mesh.h"
#include "game/base/layers_and_sizes.h"
#include "game/progress/achievement_tiers.h"
#include "game/progress/menu_press.h"
#include "game/progress/save_load_data.h"

namespace game {

namespace {
// Marks 0..tier of one row; a tier past the row's end shows the whole row.
void ShowRow(engine::Object* block, int row, int tier) {
  engine::Object* r = block ? block->ChildAt(row) : nullptr;
  if (!r || tier < 0) return;
  // A row with 3 children and tier 7 gives last 2; an empty row gives -1, and the loop does not
  // run.
  const int last = std::min(tier, r->GetTransform().ChildCount() - 1);
  for (int t = 0; t <= last; ++t)
    if (engine::Object* cell = r->ChildAt(t))
      if (engine::Object* mark = cell->ChildAt(0)) mark->SetActive(true);
}

// A record with too few entries reads as -1, which ShowRow takes as nothing earned and the
// progress line as heading for the first step.
int StatusAt(const std::vector<int>& status, int k) {
  return static_cast<std::size_t>(k) < status.size() ? status[static_cast<std::size_t>(k)] : -1;
}
}  // namespace

void AchievementsMenu::Awake() {
  TotalAchievementTypes = static_cast<int>(AchievementTypesNames.size());
  SaveLoadDataScript = SaveLoadData::SaveLoadDataScript;
}

void AchievementsMenu::OnEnable() {
  // A close still pending from an earlier opening must not shut this one.
  if (closeCall_) CancelInvoke(closeCall_);
  closeCall_ = 0;
  FingerID = -1;
  ShowAchievements();
}

void AchievementsMenu::ShowAchievements() {
  // Awake may have found no data store yet, so an empty reference is taken again on each showing.
  if (!SaveLoadDataScript) SaveLoadDataScript = SaveLoadData::SaveLoadDataScript;
  const SaveLoadData* data = SaveLoadDataScript.Get();
  if (!data) return;
  const PlayerDetails& record = data->DataToFromDisk;
  // Bounded by both the kinds and the scene's blocks, so a shorter block list is never read past
  // its end.
  const int kinds = std::min(TotalAchievementTypes, static_cast<int>(AchievementTypes.size()));
  for (int k = 0; k < kinds; ++k) {
    engine::Object* block = AchievementTypes[static_cast<std::size_t>(k)].Get();
    ShowRow(block, 0, StatusAt(record.LevelAchStatus, k));
    ShowRow(block, 1, StatusAt(record.GameAchStatus, k));
    if (static_cast<std::size_t>(k) < ProgressTexts.size())
      if (engine::TextMesh* line = ProgressTexts[static_cast<std::size_t>(k)].Get()) {
        const int count = static_cast<std::size_t>(k) < record.AchievementsCount.size()
                              ? record.AchievementsCount[static_cast<std::size_t>(k)]
                              : 0;
        line->SetText(LifetimeProgressLine(k, count, StatusAt(record.GameAchStatus, k)));
      }
  }
}

void AchievementsMenu::CloseThismenu() {
  closeCall_ = 0;
  GetObject().SetActive(false);
}

float AchievementsMenu::ListEnd() const {
  // With the default ends 0 and 28.6, a growth of 3 ends the list at 25.6, and a growth of 40 ends
  // it at 0.
  return std::max(SliderMin, SliderMax - (ListGrowth ? ListGrowth() : 0.0f));
}

void AchievementsMenu::Update() {
  const engine::InputSystem* input = engine::InputSystem::Find(GetScene().GetEngine());
  engine::Object* slider = MenuSlider.Get();
  if (!input) return;
  const float dt = engine::Time::DeltaTime();
  for (int i = 0; i < input->TouchCount(); ++i) {
    if (!IsActiveAndEnabled()) return;
    const engine::Touch touch = input->GetTouch(i);
    if (engine::Collider* hit = Picker.Pick(touch.position, kButtonRayLength)) {
      if (touch.phase == engine::TouchPhase::Began) {
        StopAllRoutines();  // the spring-back; the scheduled close is kept
        FingerID = touch.fingerId;
        if (hit == CloseButt.Get()) {
          // The closing finger owns no drag, so moving or lifting it leaves the list where it is.
          FingerID = -1;
          PlayPress(ButtonSound, CloseButtAnim);
          const engine::ClipPlayer* anim = CloseButtAnim.Get();
          const float length = anim ? anim->Length() : 0.0f;
          // Repeated presses during the clip do not schedule a second close or put off the first.
          if (!closeCall_ || !IsRunning(closeCall_)) {
            closeCall_ = Invoke([this] { CloseThismenu(); }, length);
            // Without this, the StopAllRoutines of the next press would drop the close and leave
            // the panel open.
            KeepInvoke(closeCall_);
          }
        }
      } else if (touch.phase == engine::TouchPhase::Moved && touch.fingerId == FingerID && slider) {
        DragList(*slider, touch.deltaPosition.y, dt);
      }
    }
    const bool released =
        touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Canceled;
    // Tested outside the pick, so a finger lifted away from any collider still sends an overshot
    // list back.
    if (released && touch.fingerId == FingerID && slider)
      if (const auto rest = ListSpringTarget(*slider, SliderMin, ListEnd()))
        spring_ = StartRoutine(MovePosition(*rest));
  }
  // The wheel puts the content within the ends itself: a spring-back still running would fight it.
  if (slider && IsActiveAndEnabled() && WheelList(*input, Picker, *slider, SliderMin, ListEnd()) && spring_)
    StopRoutine(spring_);
  if (slider) ShowScrollHint(ScrollHint.Get(), *slider, SliderMin, ListEnd());
}

engine::Routine AchievementsMenu::MovePosition(float TargetYPos) {
  // The slider is looked up again after every frame's wait, so the routine ends if the object has
  // gone meanwhile.
  while (engine::Object* slider = MenuSlider.Get()) {
    engine::Transform& t = slider->GetTransform();
    engine::Vec3 p = t.LocalPosition();
    // The end test is exact equality, so the step has to land on the target itself and not just
    // come near it.
    if (p.y == TargetYPos) co_return;
    p.y = ListSpringStep(p.y, TargetYPos, engine::Time::DeltaTime());
    t.SetLocalPosition(p);
    co_await engine::NextFrame();
  }
}

}  // namespace game
