#pragma once
// The level's organizer: when the level scene is created it reads the campaign level, takes that
// level's mode and head counts from the level tables, shuffles the spawn points, clones and names
// the agents and the player, hooks the direction pointers onto the player, prepares the timer and
// the counter bar, and shows the start panel. Set-up and spawning live in level_organizer.cpp and
// level_spawning.cpp, the modes' rows in game_mode.h and their set-up in level_modes.cpp.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "game/base/game_mode.h"
#include "game/base/level_tables.h"
#include "game/base/organizer_calls.h"
#include "game/base/template_parts.h"

namespace engine {
class AudioSource;
class ClipPlayer;
class Scene;
class TextMesh;
}  // namespace engine

namespace game {

class EnemyArea;
class IfAgentVisible;
class MainCamScript;
class MiniMapCamScript;

/// One per level scene. Every field marked "scene" is wired by the scene builder in the same build
/// as the organizer; it sets the level up when the build ends (Awake), from those fields alone.
class LevelOrganizer : public OrganizerCalls {
 public:
  /// The live organizer of the level (null once its scene is gone).
  static inline engine::Handle<LevelOrganizer> LevOrgScript;

  /// Returns a new array with the positions of `NewArray` in a random order and leaves `NewArray`
  /// in that same order (ShuffleInPlace: n draws of the shared generator, none for an empty array).
  static std::vector<engine::Vec3> ShuffleArray(std::vector<engine::Vec3>& NewArray);

  /// Adds to the runners still free (clamped 0..99, frozen once the match is over) and redraws the
  /// runners counter: -1 on a capture or conversion, +1 on a release, 0 to redraw.
  void RunnersCounter(int AddOrSubtract) override;
  /// Adds to the mode's counter (and, in "FlagCapture" and "AreaSecure", lowers the objects still to
  /// secure by as much), then redraws it; 0 to redraw.
  void DisplayCounter(int AddOrSubtract) override;

  // --- the match (match_flow.cpp) ---
  /// The start panel's play button: shows the countdown, starts the camera's descent and starts the
  /// match 4.0 s later. Acts once per match; a second call does nothing.
  void StartTheGame();
  /// The pause menu: freezes (true) or resumes (false) everything. Before the start it only records
  /// the wish (the match then starts paused); after the end it does nothing.
  void SetGameStatus(bool PauseTheGame) override;
  /// The player runner caught in "NormalRunner": no runner is left; the next check ends the match.
  void PlayerCaught() override;
  /// Where the match stands: "setup", "countdown", "running", "paused", "won" or "lost"; null once
  /// decided with the player on neither side.
  const char* MatchPhase() const override;
  /// Seconds of game time from the start of play to the deciding check; unset until decided.
  std::optional<double> MatchSeconds() const;
  int PlayedLevel() const override { return LevelSettingsSeq; }
  engine::Object* SpawnedPlayer() const override;
  game::PlayerScript* SpawnedPlayerScript() const override;
  int Participants() const override { return TotalPlayers; }
  const std::vector<std::string>& ParticipantNames() const override { return AgentsNames; }
  /// Game time (engine seconds) by which the end has done everything it does (points delivered,
  /// banner shown, the next panel up); unset until decided.
  std::optional<double> EndSettledAt() const;
  /// Seconds after the deciding check that the end needs: the defeat menu or the board comes then.
  static constexpr double kEndSeconds = 5.0;

  // --- hazards and gifts (level_hazards.cpp) ---
  /// Starts the obstructions from their first frame, or stops them for good (the end of the match).
  void OnOffObstructions(bool SwitchThemOff);
  /// A paused match holds the obstructions where they are (their sound stops); resuming goes on
  /// from there.
  void HoldObstructions(bool hold);
  void OnOffEnemies(bool SwitchThemOff);
  /// A paused match stands still: every figure's animation (agents, player, enemies) is held, and
  /// so is the water's motion.
  void HoldFigures(bool hold);
  /// The match starts: every enemy area starts its enemies' patrols (levels with enemy areas only).
  void StartEnemyAreas();

  // --- fields, in the order of the design ---
  int HowManyGifts = 3;                               ///< scene: gifts placed each time the gifts move
  float GiftsInterval = 30.0f;                        ///< scene: seconds between two placements
  bool UsingObstructions = false;                     ///< scene
  bool UsingEnemyAreas = false;                       ///< scene
  engine::Handle<engine::Object> SelectControlsMenu;  ///< scene: shown before level 1 only
  int TotalFlagSubReqd = 0;                           ///< scene: submission points cloned in "FlagCapture"
  engine::Handle<engine::Object> PlayerControlsObj;   ///< scene
  engine::Handle<engine::Object> StartMenu;           ///< scene: the level start panel
  engine::Handle<engine::Object> StartCountDownObj;   ///< scene
  engine::Handle<engine::Object> AllObstructionsObj;  ///< scene: the first child of each child plays its clip
  std::vector<engine::Handle<engine::ClipPlayer>> AllObstructionsAnims;  ///< gathered at creation
  engine::Handle<engine::Object> AllObstructionsSoundsObj;  ///< scene: each child carries a looping sound
  std::vector<engine::Handle<engine::AudioSource>> AllObstructionsSounds;  ///< gathered at creation
  engine::Handle<engine::Object> AllEnemyAreasObj;             ///< scene: each child carries an EnemyArea
  std::vector<engine::Handle<EnemyArea>> AllEnemyAreaScripts;  ///< gathered at creation

  engine::Handle<engine::Object> TotalFlagsBar, TotalFlagsBarT;  ///< scene
  engine::Handle<engine::TextMesh> TotalFlagsText;               ///< scene
  PointTemplateFn FlagColTemplate;                               ///< scene
  engine::Handle<engine::Object> FlagColPointsObj;               ///< scene
  std::vector<engine::Vec3> FlagColPoints;
  int TotalFlagColPoints = 0;
  PointTemplateFn FlagSubTemplate;                  ///< scene
  engine::Handle<engine::Object> FlagSubPointsObj;  ///< scene
  std::vector<engine::Vec3> FlagSubPoints;
  int TotalFlagSubPoints = 0;
  std::vector<engine::Handle<engine::Object>> AllFlagsCollections, AllFlagsSubmissions;

  engine::Handle<engine::Object> TotalAreasBar, TotalAreasBarT;  ///< scene
  engine::Handle<engine::TextMesh> TotalAreasText;               ///< scene
  PointTemplateFn AreaTemplate;                                  ///< scene
  engine::Handle<engine::Object> AreaPointsObj;                  ///< scene
  std::vector<engine::Vec3> AreaPoints;
  int TotalAreaPoints = 0;
  std::vector<engine::Handle<engine::Object>> AllAreas;

  engine::Handle<engine::Object> TotalChasersBar, TotalChasersBarT;  ///< scene
  engine::Handle<engine::TextMesh> TotalChasersText;                 ///< scene
  engine::Handle<engine::Object> NormalModeTimer;                    ///< scene
  engine::Handle<engine::TextMesh> NormalModeTimerText;              ///< scene

  GameModeId GameMode = GameModeId::NormalChaser;  ///< this level's mode

  AgentTemplateFn ChaserTemplate;                  ///< scene
  engine::Handle<engine::Object> ChaserPointsObj;  ///< scene
  std::vector<engine::Vec3> ChaserPoints;
  int TotalChaserPoints = 0;
  std::vector<engine::Handle<engine::Object>> AllChasers;
  AgentTemplateFn RunnerTemplate;                  ///< scene
  engine::Handle<engine::Object> RunnerPointsObj;  ///< scene
  std::vector<engine::Vec3> RunnerPoints;
  int TotalRunnerPoints = 0;
  std::vector<engine::Handle<engine::Object>> AllRunners;
  std::vector<engine::Handle<AgentScript>> AllAgentsScripts;  ///< indexed by sequence number

  std::array<PlayerTemplateFn, 2> PlayerTemplate;  ///< scene: 0 the player as chaser, 1 as runner
  int PlayerRole = 0;                              ///< 0 chaser, 1 runner
  engine::Handle<engine::Object> PlayerPointsObj;  ///< scene
  std::vector<engine::Vec3> PlayerPoints;
  int TotalPlayerPoints = 0;
  engine::Handle<game::PlayerScript> PlayerScript;
  engine::Handle<engine::Object> Player;  ///< the spawned player character

  engine::Handle<engine::Object> RoutePointsObj;  ///< scene
  std::vector<engine::Vec3> RoutePointsPos;
  int TotalRoutePoints = 0;

  engine::Handle<MiniMapCamScript> MiniMapCameraScript;  ///< scene
  engine::Handle<MainCamScript> MainCameraScript;        ///< scene

  int TotalChasers = 0, TotalRunners = 0;  ///< cloned chaser and runner agents
  int TotalRunnersLeft = 0;                ///< runners still free; 0 ends the match for the chasers
  engine::Handle<engine::Object> TotalRunnersBar, TotalRunnersBarT;  ///< scene
  engine::Handle<engine::TextMesh> TotalRunnersText;                 ///< scene
  engine::Handle<engine::Object> LastRunnerMsg;                      ///< scene
  bool LastRunnerMsgDone = false;
  int DisplayBarCounter = 0, DisplayBarCounterTotal = 0;
  engine::Handle<engine::Object> DisplayBar, DisplayBarT;
  engine::Handle<engine::TextMesh> DisplayBarText;
  int CounterType = 0;                   ///< 0 no counter bar, 1 the counter bar is shown
  std::vector<std::string> AgentsNames;  ///< entry k names the participant with sequence number k

  std::vector<engine::Handle<engine::Object>> InGameGifts;  ///< scene: the level's gift pick-ups
  std::vector<engine::Vec3> GiftPointsPos;
  bool GameOver = true;
  bool GamePaused = false;
  engine::Handle<engine::Object> PlayerVictory, PlayerDefeat;  ///< scene
  engine::Handle<engine::Object> PlayerDefeatMenu;             ///< scene

  int TotalPlayers = -1;  ///< while spawning the last agent's seat; then every participant
  int TimerType = 0;      ///< -1 counts down, 0 no timer
  engine::Handle<engine::Object> SurvivalModeTimer;        ///< scene
  engine::Handle<engine::TextMesh> SurvivalModeTimerText;  ///< scene
  float SelectedTime = 0;                                  ///< seconds shown by the timer
  engine::Handle<engine::Object> SelectedTimer;
  engine::Handle<engine::TextMesh> SelectedTimerText;
  int SelectedCountDown = 0;  ///< seconds left (timed modes) or objects still to secure

  static constexpr const auto& GameModes = game::GameModes;
  static constexpr const auto& TotChasers = game::TotChasers;
  static constexpr const auto& TotRunners = game::TotRunners;
  static constexpr const auto& TimeCountDown = game::TimeCountDown;
  static constexpr const auto& ObjectsCountDown = game::ObjectsCountDown;
  int LevelSettingsSeq = 1;  ///< this match's campaign level

  /// Why the level could not be set up (too few points in the scene for this level, or a template
  /// missing), or empty. When set, nothing was spawned and the start panel stays hidden.
  std::string SetUpError;

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  // A target whose mini-map pointer can be hooked onto the player; `marker` only for agents.
  struct PointerTarget {
    engine::Handle<engine::Object> pointer;
    engine::Handle<IfAgentVisible> marker;
  };

  void CreateRandomNames();
  void GatherHazards();
  void SetUpPlayer();
  bool PointsSuffice();
  void SetUpMode(const ModeRow& row);
  void CloneModeObjects(ModeRow::Objects objects);
  void ClonePoints(const PointTemplateFn& t, const engine::Handle<engine::Object>& holder, int count,
                   std::vector<engine::Vec3>& points, int& total,
                   std::vector<engine::Handle<engine::Object>>& clones, std::vector<PointerTarget>& pointers);
  void CreatePlayers(int NewChasersCount, int NewRunnersCount);
  // Memory the match will want mid-play (role swaps, routines of hits and captures), made ready
  // at set-up and again at the start, so that play allocates nothing.
  void ReadyMemoryForPlay();
  void SetDirPointers(const engine::Handle<engine::Object>& SpecificDirPointerObj,
                      std::span<const PointerTarget> Targets);
  void SetupTimer(int timerType, float selectedTime, engine::Handle<engine::Object> selectedTimer,
                  engine::Handle<engine::TextMesh> selectedTimerText);
  void SetupCounter(int counterType, int displayBarCounter, int displayBarCounterTotal,
                    engine::Handle<engine::Object> displayBar, engine::Handle<engine::Object> displayBarT,
                    engine::Handle<engine::TextMesh> displayBarText);
  void FinalSettings();

  // The match flow.
  void StartGameNow();
  engine::Routine GameStarted();
  void DisplayTime();
  void DrawMatchDisplays();
  void GameIsOver(bool ChasersWon, bool RunnersWon);
  engine::Routine SettleAfterTheEnd();
  engine::Routine DisableThisObject(engine::Handle<engine::Object> SelectedObject, float SelectedTime);
  engine::Routine InstantiateGifts();

  enum class Phase : std::uint8_t { SetUp, CountingDown, Running, Won, Lost, Decided };
  Phase phase_ = Phase::SetUp;
  bool holding_ = false;                  // figures and water held (paused, or the end has settled)
  double startedAt_ = 0, decidedAt_ = 0;  // engine game time of the start of play and of the decision

  PlayerParts playerParts_;
  std::vector<engine::Handle<AgentRunner>> runnerRoles_;  ///< in the order of AllRunners
  std::vector<PointerTarget> runnerPointers_, flagCollectionPointers_, flagSubmissionPointers_, areaPointers_;
};

/// World positions of the children of `holder`, in child order (empty for a null holder).
std::vector<engine::Vec3> ChildPositions(const engine::Object* holder);

}  // namespace game
