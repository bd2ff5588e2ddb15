#pragma once
// The achievements panel: for each of the five kinds, the tiers earned within one match and over all
// matches, as marks on a drag-scrolled list. Its close runs after the close button's press clip and
// is not cancelled by later touches.
#include <array>
#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "game/progress/levels_menu_scroll.h"

namespace engine {
class AudioSource;
class Camera;
class ClipPlayer;
class Collider;
class TextMesh;
}  // namespace engine

namespace game {

class SaveLoadData;

class AchievementsMenu : public engine::Component {
 public:
  engine::Handle<SaveLoadData> SaveLoadDataScript;  ///< the data store's one-instance reference, when created
  engine::Handle<engine::Camera> ControlsCam;       ///< scene
  engine::Handle<engine::AudioSource> ButtonSound;  ///< scene
  /// One block per kind: child 0 the single-match row, child 1 the all-matches row; each row's
  /// children are its tiers, tier 0 first; a tier's child 0 is its earned mark.
  std::vector<engine::Handle<engine::Object>> AchievementTypes;
  /// Per kind, the line under its blocks with the lifetime progress ("12 / 25 runners caught").
  std::vector<engine::Handle<engine::TextMesh>> ProgressTexts;
  /// Says where the list goes on ("more below"), hidden when it all fits (scene).
  engine::Handle<engine::TextMesh> ScrollHint;
  static constexpr std::array<const char*, 5> AchievementTypesNames = {
      "TimeSurvived", "RunnersCaught", "RunnersRescued", "AreasSecured", "FlagsSecured"};
  int TotalAchievementTypes = 0;  ///< when created
  engine::Handle<engine::Collider> CloseButt;
  engine::Handle<engine::ClipPlayer> CloseButtAnim;
  engine::Handle<engine::Object> MenuSlider;  ///< the scrolled content; only its local y changes
  int FingerID = -1;                          ///< finger that owns the drag; -1 none
  float SliderMin = 0.0f, SliderMax = 28.6f;
  /// Scene: how much taller than designed the list's window is laid out (units); the list's end comes
  /// that much sooner. Unset: none.
  std::function<float()> ListGrowth;
  /// SliderMax less the window's growth, never before SliderMin.
  float ListEnd() const;
  /// Presses go through the list's window camera for the list (scene).
  ListPicker Picker;

  /// Switches on the earned marks from the record's statuses (out-of-range tiers are clamped) and
  /// writes each kind's lifetime progress.
  void ShowAchievements();
  /// Deactivates the panel; run after the close clip's length.
  void CloseThismenu();
  /// The pending scheduled close, 0 when none (for tests).
  engine::RoutineId PendingClose() const { return closeCall_; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  engine::Routine MovePosition(float TargetYPos);
  engine::RoutineId spring_ = 0;  // the running spring-back, if any
  engine::RoutineId closeCall_ = 0;
};

}  // namespace game
