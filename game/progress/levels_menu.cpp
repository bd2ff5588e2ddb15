/*
 * Runs the map list: it scrolls by touch or wheel, sells locked maps for coins and starts unlocked
 * ones. Update hands each new press to OnPress, which starts a routine that plays the press clip,
 * waits ButtonPressDelay and then acts. A purchase takes two presses: GotEnoughCash remembers the
 * map in SelectedLevel and opens the dialog, then BuySelectedLevel takes the coins. One map index
 * serves the button lists, the names and the record's LevelsStatus, so all of them must keep the
 * same order.
 */
#include "game/progress/levels_menu.h"

#include <algorithm>
#include <cstddef>

#include "engine/anim/clip_player.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/show_for.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/input/input_system.h"
#include "engine/input/touch_buttons.h"
#include "engine/physics/collider.h"
#include "engine/platform/prefs.h"
#include "engine/render/text_mesh.h"
#include "game/base/layers_and_sizes.h"
#include "game/base/level_tables.h"
#include "game/base/pref_keys.h"
#include "game/progress/menu_press.h"
#include "game/progress/save_load_data.h"

namespace game {

namespace {
constexpr float kMessageSeconds = 2.0f;  // the purchase refusal stays up this long
// Gives null for an index outside the list as well as for an object that is gone, so callers need
// one test only.
template <class T>
T* At(const std::vector<engine::Handle<T>>& list, int i) {
  return i >= 0 && static_cast<std::size_t>(i) < list.size() ? list[static_cast<std::size_t>(i)].Get()
                                                             : nullptr;
}
}  // namespace

// Searches from the stored level down to the first, then upwards from the one after it, so an
// earlier level wins over a later one. With 5 stored and the map used by levels 2, 4 and 6, the
// result is 4; used by 6 and 8 only, it is 6. A map that no level uses gives 0.
int FreePlayLevelForMap(int map, int storedLevel) {
  const int stored = ClampLevel(storedLevel);
  for (int level = stored; level >= kFirstLevel; --level)
    if (LevelSettingsMaps[static_cast<std::size_t>(level)] == map) return level;
  for (int level = stored + 1; level <= kLastLevel; ++level)
    if (LevelSettingsMaps[static_cast<std::size_t>(level)] == map) return level;
  return 0;
}

void LevelsMenu::Awake() {
  SaveLoadDataScript = SaveLoadData::SaveLoadDataScript;
  AllLevelsNames.clear();
  if (engine::Object* holder = AllLevelsHolder.Get()) {
    const engine::Transform& t = holder->GetTransform();
    TotalLevels = t.ChildCount();
    // Names are taken in child order, which makes a child's position the map index used everywhere
    // else in the class.
    for (int i = 0; i < TotalLevels; ++i) AllLevelsNames.push_back(holder->ChildAt(i)->Name());
  }
}

// Points into the live record, not a copy, so a purchase shows at the next look; null while there
// is no data store.
const std::vector<int>* LevelsMenu::Status() const {
  SaveLoadData* data = SaveLoadDataScript.Get();
  return data ? &data->DataToFromDisk.LevelsStatus : nullptr;
}

// Only a stored 1 unlocks a map; any other value, a missing entry or a missing store leaves it
// locked.
bool LevelsMenu::IsUnlocked(int i) const {
  const std::vector<int>* status = Status();
  return status && i >= 0 && static_cast<std::size_t>(i) < status->size() &&
         (*status)[static_cast<std::size_t>(i)] == 1;
}

// A record entry that does not exist is neither playable nor for sale: buying it would write past
// the record's array.
bool LevelsMenu::IsForSale(const std::vector<int>* status, int i) {
  return status && i >= 0 && static_cast<std::size_t>(i) < status->size() &&
         (*status)[static_cast<std::size_t>(i)] != 1;
}

void LevelsMenu::OnEnable() {
  if (!SaveLoadDataScript) SaveLoadDataScript = SaveLoadData::SaveLoadDataScript;
  const std::vector<int>* status = Status();
  // Without a data store the status is null and nothing is for sale, so the buy buttons are all
  // hidden.
  for (int i = 0; i < TotalLevels; ++i)
    if (engine::Object* buy = At(BuyButtons, i); buy && !IsForSale(status, i)) buy->SetActive(false);
  FingerID = -1;
}

void LevelsMenu::OnDisable() {
  // A dialog left open would confirm a purchase the next time the panel opens.
  engine::SetActiveIfLive(ConfirmPurchaseMsg, false);
  engine::SetActiveIfLive(LevelLoadingIndicator, false);
  engine::SetActiveIfLive(RejectPurchaseMsg, false);
}

float LevelsMenu::ListEnd() const {
  // Growth beyond the whole range gives SliderMin, so the list's end never comes before its start.
  return std::max(SliderMin, SliderMax - (ListGrowth ? ListGrowth() : 0.0f));
}

void LevelsMenu::Update() {
  const engine::InputSystem* input = engine::InputSystem::Find(GetScene().GetEngine());
  engine::Object* slider = MenuSlider.Get();
  if (!input) return;
  const float dt = engine::Time::DeltaTime();
  for (int i = 0; i < input->TouchCount(); ++i) {
    if (!IsActiveAndEnabled()) return;  // a press closed the panel
    const engine::Touch touch = input->GetTouch(i);
    if (engine::Collider* hit = Picker.Pick(touch.position, kButtonRayLength)) {
      if (touch.phase == engine::TouchPhase::Began) {
        // Stops the spring-back and also any press routine still in its delay, so a newer press
        // replaces an older one.
        StopAllRoutines();
        FingerID = touch.fingerId;
        OnPress(*hit);
      } else if (touch.phase == engine::TouchPhase::Moved && touch.fingerId == FingerID && slider) {
        // Only the finger that pressed last drags; the press routines for buying and playing set
        // FingerID to -1, so their finger does not.
        DragList(*slider, touch.deltaPosition.y, dt);
      }
    }
    const bool released =
        touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Canceled;
    // Needs no collider under the finger: a drag that ends off the list must still spring back.
    if (released && touch.fingerId == FingerID && slider)
      if (const auto rest = ListSpringTarget(*slider, SliderMin, ListEnd()))
        spring_ = StartRoutine(MovePosition(*rest));
  }
  // The wheel puts the content within the ends itself: a spring-back still running would fight it.
  if (slider && IsActiveAndEnabled() && WheelList(*input, Picker, *slider, SliderMin, ListEnd()) && spring_)
    StopRoutine(spring_);
  if (slider) ShowScrollHint(ScrollHint.Get(), *slider, SliderMin, ListEnd());
}

void LevelsMenu::OnPress(engine::Collider& hit) {
  if (&hit == CloseButt.Get()) {
    StartRoutine(CloseThisMenu());
    return;
  }
  engine::Object* dialog = ConfirmPurchaseMsg.Get();
  // Read before the buttons are compared, because the OK button may buy only while its dialog is
  // really showing.
  const bool dialogOpen = dialog && dialog->ActiveInHierarchy();
  if (&hit == ConfirmPurchaseOKButt.Get()) {
    if (dialogOpen) BuySelectedLevel();
    return;
  }
  if (&hit == ConfirmPurchaseCloseButt.Get()) {
    if (dialog) dialog->SetActive(false);
    return;
  }
  for (int i = 0; i < TotalLevels; ++i) {
    if (engine::Collider* buy = At(BuyButtonsColls, i); buy && &hit == buy) {
      StartRoutine(GotEnoughCash(i));
      return;
    }
    if (engine::Collider* play = At(PlayButtons, i); play && &hit == play) {
      if (IsUnlocked(i)) StartRoutine(PlayThisLevel(i));  // a locked map is never played
      return;
    }
  }
}

// Works on SelectedLevel, set by the last buy press. The dialog is hidden first, so it goes away
// even when the purchase is then refused. Coins equal to the price are enough and leave zero.
void LevelsMenu::BuySelectedLevel() {
  engine::SetActiveIfLive(ConfirmPurchaseMsg, false);
  SaveLoadData* data = SaveLoadDataScript.Get();
  if (!data) return;
  PlayerDetails& record = data->DataToFromDisk;
  // Looked at again now: the coins or the lock may have changed since the dialog opened.
  if (!IsForSale(&record.LevelsStatus, SelectedLevel) || record.PlayerCoins < LevelPrice) return;
  record.LevelsStatus[static_cast<std::size_t>(SelectedLevel)] = 1;
  if (engine::Object* buy = At(BuyButtons, SelectedLevel)) buy->SetActive(false);
  record.PlayerCoins -= LevelPrice;
  // Told last, when the record already holds the new balance and the unlocked map.
  if (OnCoinsSpent) OnCoinsSpent();
}

engine::Routine LevelsMenu::GotEnoughCash(int ButtSeq) {
  FingerID = -1;
  // At checks the range before the list is indexed; a map without a clip gets an empty handle.
  PlayPress(ButtonSound, At(BuyButtonsAnims, ButtSeq) ? BuyButtonsAnims[static_cast<std::size_t>(ButtSeq)]
                                                      : engine::Handle<engine::ClipPlayer>());
  // Set before the wait, so the dialog opened below refers to this map.
  SelectedLevel = ButtSeq;
  co_await engine::Wait(ButtonPressDelay);
  SaveLoadData* data = SaveLoadDataScript.Get();
  // Tested after the delay, since the store or the map's state may have changed during it.
  if (!data || !IsForSale(&data->DataToFromDisk.LevelsStatus, ButtSeq)) co_return;
  if (data->DataToFromDisk.PlayerCoins < LevelPrice) {
    // Kept out of the next touch's StopAllRoutines: a message whose timer was stopped would stay up.
    KeepInvoke(StartRoutine(engine::ShowForSeconds(RejectPurchaseMsg, kMessageSeconds)));
  } else if (engine::Object* dialog = ConfirmPurchaseMsg.Get()) {
    dialog->SetActive(true);
  }
}

engine::Routine LevelsMenu::PlayThisLevel(int LevelSeq) {
  FingerID = -1;
  PlayPress(ButtonSound, At(PlayButtonsAnims, LevelSeq) ? PlayButtonsAnims[static_cast<std::size_t>(LevelSeq)]
                                                        : engine::Handle<engine::ClipPlayer>());
  // Shown before the delay, so the player sees a response before the scene change begins.
  engine::SetActiveIfLive(LevelLoadingIndicator, true);
  co_await engine::Wait(ButtonPressDelay);
  // IsUnlocked also rules out a negative index, which makes the cast to an unsigned type sound.
  if (!IsUnlocked(LevelSeq) || static_cast<std::size_t>(LevelSeq) >= AllLevelsNames.size()) co_return;
  engine::SceneManager& scenes = GetScene().GetEngine().Scenes();
  const std::string& name = AllLevelsNames[static_cast<std::size_t>(LevelSeq)];
  // The map's rules come from a campaign level that is played on it, for this match only.
  if (SaveLoadData* data = SaveLoadDataScript.Get()) {
    const engine::Prefs* prefs = PrefsOf(*this);
    const int stored = prefs ? ReadLevelSettingsSeq(*prefs) : kFirstLevel;
    const int level = FreePlayLevelForMap(scenes.BuildIndexOf(name), stored);
    // Zero means that no separate level is set: either the stored one already fits the map or none
    // does. With 5 stored, a match at 3 stores 3, and a match at 5 stores 0. This must be written
    // before LoadScene is asked for the map.
    data->FreePlayLevel = level == stored ? 0 : level;
  }
  scenes.LoadScene(name);
}

// Moves the list one step per frame and ends on exact equality with the target. The slider is
// fetched anew after each wait because it may be gone by then.
engine::Routine LevelsMenu::MovePosition(float TargetYPos) {
  while (engine::Object* slider = MenuSlider.Get()) {
    engine::Transform& t = slider->GetTransform();
    engine::Vec3 p = t.LocalPosition();
    if (p.y == TargetYPos) co_return;
    p.y = ListSpringStep(p.y, TargetYPos, engine::Time::DeltaTime());
    t.SetLocalPosition(p);
    co_await engine::NextFrame();
  }
}

// The delay leaves time for the press clip. Switching the panel off then brings OnDisable, which
// also shuts an open purchase dialog.
engine::Routine LevelsMenu::CloseThisMenu() {
  PlayPress(ButtonSound, CloseButtAnim);
  co_await engine::Wait(ButtonPressDelay);
  GetObject().SetActive(false);
}

}  // namespace game
