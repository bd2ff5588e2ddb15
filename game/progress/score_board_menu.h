#pragma once
// The level's results menu: during a match it holds the points every participant adds when the match
// ends, and the player's bonus points. After a victory it ranks the best ten, credits the player's
// points and bonus as coins, advances the campaign and saves, then offers home, double reward and
// the next level.
#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "game/base/level_tables.h"

namespace engine {
class AudioSource;
class Camera;
class ClipPlayer;
class Collider;
class TextMesh;
}  // namespace engine

namespace game {

class OrganizerCalls;
class SaveLoadData;

class ScoreBoardMenu : public engine::Component {
 public:
  /// The live results menu of the level (null once its scene is gone).
  static inline engine::Handle<ScoreBoardMenu> ScoreBoardScript;

  engine::Handle<SaveLoadData> SaveLoadDataScript;  ///< first frame
  engine::Handle<engine::Collider> HomeButtColl;
  engine::Handle<engine::ClipPlayer> HomeButtButtAnim;
  engine::Handle<engine::Collider> NextLevelButtColl;
  engine::Handle<engine::ClipPlayer> NextLevelButtAnim;
  engine::Handle<engine::AudioSource> ButtonSound;  ///< scene
  engine::Handle<engine::Camera> ControlsCam;       ///< scene
  int DoubleRewardThreshold = 500;                  ///< a match total below this offers the double reward
  int RewardedCashForAds = 0;                       ///< what the double reward pays; 0 when not offered
  engine::Handle<engine::Object> DoubleRewardEffect;
  engine::Handle<engine::Object> DoubleRewardButton;
  engine::Handle<engine::Collider> DoubleRewardButtColl;
  engine::Handle<engine::ClipPlayer> DoubleRewardButtAnim;
  std::vector<std::string> AllPlayersNames;   ///< by sequence number
  engine::Handle<engine::Object> ScoreBoard;  ///< the board panel, inactive until ranked
  /// Participant points by sequence number; the participants add to it once the match is over.
  std::vector<int> AllPlayersScore;
  engine::Handle<OrganizerCalls> LevOrgScript;
  std::array<engine::Handle<engine::TextMesh>, 10> TopTenTexts;
  /// Scene: the player's own place and points, shown when the ten rows do not list the player.
  engine::Handle<engine::TextMesh> PlayerRankText;
  /// Scene: the next-level button's words; they say which level it plays.
  engine::Handle<engine::TextMesh> NextLevelButtText;
  int PlayerSeq = -1;
  std::string PlayerName;
  engine::Handle<engine::TextMesh> LevelScoreText, AchievementScoreText, TotalScoreText;
  /// Bonus points (victory, achievements) credited with the player's own after a won match.
  int AchievementScore = 0;
  engine::Handle<engine::TextMesh> PlayerTotalCoinsText, PlayerTotalBoostersText;
  float ButtonPressDelay = 0.5f;  ///< seconds
  std::array<int, kLevelTableSize> LevelSettingsMaps = game::LevelSettingsMaps;

  /// Ranks the board five seconds from now; called by the organizer after a victory.
  void ShowTopTen();
  /// Shows the player's result and credits it, once per match.
  void ShowPlayerScore(int ThisLevelScore);
  /// Hides the double-reward button, shows its effect and the current coins.
  void ActionDoubleReward();

  /// The double reward's hook: set by the advert controller, called when the button's press has
  /// played, with the coins a completely watched advert should pay; true when an advert was
  /// requested. The button goes only then, so an offer with no advert ready stays on the board.
  /// Unset, the button does nothing.
  std::function<bool(ScoreBoardMenu&, int rewardedCash)> OnWatchAdvertisement;
  /// The advert controller's word on its latest request and a count that grows with each, set with
  /// OnWatchAdvertisement. A word that comes while the board shows is written under the double-reward
  /// button ("No advert to show right now. Try again later."); a paid advert shows the effect instead.
  std::function<std::pair<int, std::string>()> LastAdvertWord;
  /// Scene: where that word is written.
  engine::Handle<engine::TextMesh> DoubleRewardNote;

  bool Credited() const { return credited_; }

 protected:
  void Awake() override { ScoreBoardScript = this; }
  void Start() override;
  void Update() override;

 private:
  void TakeParticipants();
  engine::Routine DisplayTopTen();
  engine::Routine GoToMainMenu();
  engine::Routine WatchAdvertisement();
  engine::Routine PlayNextLevel();

  void TellAdvertWord();
  bool ranking_ = false, credited_ = false, leaving_ = false;
  int toldAdverts_ = -1;  // the controller's count when the board last looked; -1 not yet
};

}  // namespace game
