#pragma once
// An advertising service that needs no network: a house advert the game draws full screen, played in
// game time, with the same callbacks and the same order a network provider gives.
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/adverts.h"

namespace engine {

class Engine;

/// ok: adverts play to the end; fail: every advert fails mid-way; none: no adverts at all (the error
/// callback at initialisation), as in a build or a country without them.
enum class AdvertMode { kOk, kFail, kNone };

/// Parses "ok", "fail" or "none".
bool ParseAdvertMode(std::string_view text, AdvertMode& mode);
const char* ToString(AdvertMode mode);

struct LocalAdvertSettings {
  AdvertMode mode = AdvertMode::kOk;
  /// Placements reported ready after each load, and the only ones Show accepts.
  std::vector<std::string> placements;
  /// Game seconds from Initialize, and from the end of each advert, until the next one is ready.
  float loadSeconds = 1.0f;
  /// Game seconds the advert plays.
  float lengthSeconds = 15.0f;
  /// The player may skip once this much has played.
  float skipAfterSeconds = 5.0f;
  /// In fail mode the advert fails once this fraction of its length has played.
  float failAtFraction = 0.5f;
};

/// What the advert scene draws while an advert is on screen.
struct AdvertPlayback {
  /// An advert started and was not yet skipped, failed or closed.
  bool showing = false;
  std::string placement;
  float elapsed = 0;  ///< game seconds played
  float length = 0;   ///< game seconds in all
  /// Played to the end (finish reported); waits for Close.
  bool ended = false;
};

/// State machine, advanced by BeginFrame(dt), which also delivers the callbacks queued since the last
/// frame (in the order they arose):
///   uninitialised --Initialize--> loading --loadSeconds--> ready (ready callback per placement)
///   ready --Show--> showing (start) --length--> ended (finish: finished) --Close--> loading
///   showing --Skip, after skipAfterSeconds--> loading (finish: skipped)
///   showing, fail mode, at failAtFraction of the length --> loading (finish: failed)
/// Mode none: Initialize reports an error and the service stays uninitialised. A Show that is not
/// allowed (not initialised, not ready, an advert already on screen, unknown placement) reports an
/// error and changes nothing: never two adverts at once, never a finish without a start.
class LocalAdverts final : public Adverts {
 public:
  explicit LocalAdverts(LocalAdvertSettings settings = {});

  /// The local service of `engine`, or nullptr (none added, or the service there is another kind).
  static LocalAdverts* Find(const Engine& engine);

  bool IsInitialized() const override { return phase_ != Phase::kUninitialized; }
  void Initialize(std::string_view gameId, bool testMode) override;
  void Show(std::string_view placement) override;

  /// The skip button: ends a showing advert as skipped once skipping is allowed. False otherwise.
  bool Skip();
  /// The close button: dismisses an advert that played to the end. False otherwise.
  bool Close();

  const AdvertPlayback& Playback() const { return playback_; }
  /// Game seconds until the end of the showing advert (0 when none shows or it ended).
  float TimeLeft() const;
  /// Game seconds until the skip button may be used (0 when it may, or when none shows).
  float SkipIn() const;
  bool CanSkip() const;
  bool CanClose() const { return playback_.showing && playback_.ended; }
  bool Ready() const { return phase_ == Phase::kReady; }
  bool TestMode() const { return testMode_; }
  const LocalAdvertSettings& Settings() const { return settings_; }

  void BeginFrame(float deltaTime) override;

 private:
  enum class Phase { kUninitialized, kLoading, kReady, kShowing };
  struct Pending {
    enum Kind { kReady, kError, kStart, kFinish } kind;
    std::string text;  // placement or message
    AdvertResult result = AdvertResult::kFailed;
  };
  void EndAdvert(AdvertResult result);
  void StartLoading();

  LocalAdvertSettings settings_;
  Phase phase_ = Phase::kUninitialized;
  bool testMode_ = false;
  float loadLeft_ = 0;
  AdvertPlayback playback_;
  std::vector<Pending> pending_, delivering_;
};

/// Creates a local service with `settings` and adds it to `engine`.
LocalAdverts& AddLocalAdverts(Engine& engine, LocalAdvertSettings settings);

}  // namespace engine
