/*
 * Plays a simulated advert as a state machine driven by game time. Initialize, Show and Skip
 * change the phase at once but only queue their callbacks in pending_; BeginFrame first advances
 * the load or playback clock, which may queue more, and then delivers the whole queue in order.
 * The phase can therefore be ahead of what listeners have heard. Skipping, failing and closing all
 * lead back through StartLoading, so each further advert needs a new load.
 */
#include "engine/platform/local_adverts.h"

#include <algorithm>
#include <memory>

#include "engine/core/engine.h"

namespace engine {

// Leaves mode untouched when the text is not recognised, so a caller's default survives.
bool ParseAdvertMode(std::string_view text, AdvertMode& mode) {
  if (text == "ok")
    mode = AdvertMode::kOk;
  else if (text == "fail")
    mode = AdvertMode::kFail;
  else if (text == "none")
    mode = AdvertMode::kNone;
  else
    return false;
  return true;
}

const char* ToString(AdvertMode mode) {
  switch (mode) {
    case AdvertMode::kOk:
      return "ok";
    case AdvertMode::kFail:
      return "fail";
    case AdvertMode::kNone:
      return "none";
  }
  // Reached only when mode holds a value outside the enumerators.
  return "none";
}

LocalAdverts::LocalAdverts(LocalAdvertSettings settings) : settings_(std::move(settings)) {
  // Nonsense settings would make adverts that never end or end before they start.
  settings_.loadSeconds = std::max(0.0f, settings_.loadSeconds);
  // std::max returns its first argument when the comparison is false, so a NaN becomes 0 here as
  // well.
  settings_.lengthSeconds = std::max(0.0f, settings_.lengthSeconds);
  settings_.skipAfterSeconds = std::max(0.0f, settings_.skipAfterSeconds);
  settings_.failAtFraction = std::clamp(settings_.failAtFraction, 0.0f, 1.0f);
}

LocalAdverts* LocalAdverts::Find(const Engine& engine) { return engine.FindSystem<LocalAdverts>(); }

void LocalAdverts::Initialize(std::string_view gameId, bool testMode) {
  // Only a successful call makes later ones no-ops. After either error below the phase stays
  // uninitialised, so calling again reports again.
  if (IsInitialized()) return;
  if (settings_.mode == AdvertMode::kNone) {
    pending_.push_back({Pending::kError, "adverts are not available", {}});
    return;
  }
  if (gameId.empty()) {
    pending_.push_back({Pending::kError, "no game identifier", {}});
    return;
  }
  testMode_ = testMode;
  StartLoading();
}

void LocalAdverts::Show(std::string_view placement) {
  // The phase is checked before the placement, so an unknown placement is named as the reason only
  // when an advert is ready.
  const char* refusal = nullptr;
  if (phase_ == Phase::kUninitialized)
    refusal = "adverts are not initialised";
  else if (phase_ == Phase::kShowing)
    refusal = "an advert is already showing";
  else if (phase_ == Phase::kLoading)
    refusal = "no advert is ready";
  else if (std::find(settings_.placements.begin(), settings_.placements.end(), placement) ==
           settings_.placements.end())
    refusal = "unknown placement";
  if (refusal) {
    pending_.push_back({Pending::kError, std::string(refusal) + " (" + std::string(placement) + ")", {}});
    return;
  }
  // Set now rather than when the start callback is delivered, so a second Show in the same frame
  // is refused.
  phase_ = Phase::kShowing;
  playback_ = {true, std::string(placement), 0.0f, settings_.lengthSeconds, false};
  pending_.push_back({Pending::kStart, playback_.placement, {}});
}

bool LocalAdverts::Skip() {
  if (!CanSkip()) return false;
  EndAdvert(AdvertResult::kSkipped);
  return true;
}

bool LocalAdverts::Close() {
  if (!CanClose()) return false;
  // No finish is queued here, because BeginFrame already reported it when the advert reached its
  // end.
  playback_ = {};
  StartLoading();
  return true;
}

float LocalAdverts::TimeLeft() const {
  return playback_.showing ? std::max(0.0f, playback_.length - playback_.elapsed) : 0.0f;
}

float LocalAdverts::SkipIn() const {
  if (!playback_.showing || playback_.ended) return 0.0f;
  return std::max(0.0f, settings_.skipAfterSeconds - playback_.elapsed);
}

bool LocalAdverts::CanSkip() const {
  return playback_.showing && !playback_.ended && playback_.elapsed >= settings_.skipAfterSeconds;
}

void LocalAdverts::StartLoading() {
  phase_ = Phase::kLoading;
  loadLeft_ = settings_.loadSeconds;
}

void LocalAdverts::EndAdvert(AdvertResult result) {
  // Queued before the reset below, which clears the placement this entry copies.
  pending_.push_back({Pending::kFinish, playback_.placement, result});
  playback_ = {};
  StartLoading();
}

void LocalAdverts::BeginFrame(float deltaTime) {
  // A negative step counts as zero, so neither clock runs backwards.
  const float dt = std::max(0.0f, deltaTime);
  if (phase_ == Phase::kLoading) {
    // Even with loadSeconds at 0 the advert becomes ready only in the next BeginFrame, not inside
    // the call that started the load.
    loadLeft_ -= dt;
    if (loadLeft_ <= 0) {
      phase_ = Phase::kReady;
      for (const std::string& p : settings_.placements) pending_.push_back({Pending::kReady, p, {}});
    }
  } else if (phase_ == Phase::kShowing && !playback_.ended) {
    playback_.elapsed = std::min(playback_.length, playback_.elapsed + dt);
    // Tested before the normal end, so a fraction of 1 still fails instead of finishing. With a
    // length of 15 and a fraction of 0.5, the advert fails once 7.5 seconds have played.
    if (settings_.mode == AdvertMode::kFail &&
        playback_.elapsed >= playback_.length * settings_.failAtFraction) {
      EndAdvert(AdvertResult::kFailed);
    } else if (playback_.elapsed >= playback_.length) {
      // The phase stays kShowing, so Show is still refused until Close.
      playback_.ended = true;  // the finish is reported now; the scene stays until Close
      pending_.push_back({Pending::kFinish, playback_.placement, AdvertResult::kFinished});
    }
  }
  // Swapped out first: a listener that calls Show or Initialize queues for the next frame, so the
  // strings handed to listeners stay put while they run.
  delivering_.swap(pending_);
  for (const Pending& p : delivering_) {
    switch (p.kind) {
      case Pending::kReady:
        NotifyReady(p.text);
        break;
      case Pending::kError:
        NotifyError(p.text);
        break;
      case Pending::kStart:
        NotifyStart(p.text);
        break;
      case Pending::kFinish:
        NotifyFinish(p.text, p.result);
        break;
    }
  }
  // Must be empty before the next swap hands this vector to pending_, or old callbacks would be
  // delivered again.
  delivering_.clear();
}

LocalAdverts& AddLocalAdverts(Engine& engine, LocalAdvertSettings settings) {
  return engine.AddSystem(std::make_unique<LocalAdverts>(std::move(settings)));
}

}  // namespace engine
