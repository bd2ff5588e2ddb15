#pragma once
// The advertising service the game shows rewarded adverts through, whichever provider serves them:
// initialise with a game identifier, show a placement, and hear back through four callbacks.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/system.h"

namespace engine {

class Adverts;
class Engine;

enum class AdvertResult { kFinished, kSkipped, kFailed };

/// "finished", "skipped" or "failed".
const char* ToString(AdvertResult result);

/// Receives the service's callbacks, always on the main thread, from the service's BeginFrame (never
/// from inside Initialize or Show). Registering again is harmless; a listener unregisters itself when
/// destroyed, so the service never calls a dead one.
class AdvertListener {
 public:
  AdvertListener() = default;
  AdvertListener(const AdvertListener&) = delete;
  AdvertListener& operator=(const AdvertListener&) = delete;
  virtual ~AdvertListener();

  /// An advert can be shown for `placement` now.
  virtual void OnAdvertReady(std::string_view placement) = 0;
  /// Adverts are not available (initialisation failed, a show was refused): `message` says why.
  virtual void OnAdvertError(std::string_view message) = 0;
  /// The advert for `placement` began playing.
  virtual void OnAdvertStart(std::string_view placement) = 0;
  /// The advert for `placement` ended; reported once for each advert that started.
  virtual void OnAdvertFinish(std::string_view placement, AdvertResult result) = 0;

 private:
  friend class Adverts;
  Adverts* service_ = nullptr;
};

/// Implementations are engine systems (a local house advert; a network provider's adapter). Added to
/// an Engine and owned by it; found with Adverts::Find.
class Adverts : public System {
 public:
  ~Adverts() override;

  static Adverts* Find(const Engine& engine);
  static Adverts* Current();

  /// True once Initialize succeeded (an unavailable service stays uninitialised).
  virtual bool IsInitialized() const = 0;
  /// Starts the service; the ready callback follows when an advert has loaded, or the error callback.
  /// Does nothing when already initialised.
  virtual void Initialize(std::string_view gameId, bool testMode) = 0;
  /// Shows an advert for `placement`: the start callback follows, then the finish callback. Refused
  /// with the error callback (and no start) when no advert is ready or one is already showing.
  virtual void Show(std::string_view placement) = 0;

  /// Registers `listener` for every later callback (once, however often added). Listeners are called
  /// in the order they were added.
  void AddListener(AdvertListener& listener);
  void RemoveListener(AdvertListener& listener);

 protected:
  // Callback helpers for implementations: safe when a listener adds or removes listeners meanwhile.
  void NotifyReady(std::string_view placement);
  void NotifyError(std::string_view message);
  void NotifyStart(std::string_view placement);
  void NotifyFinish(std::string_view placement, AdvertResult result);

 private:
  template <class F>
  void Notify(F&& call);
  std::vector<AdvertListener*> listeners_;  // null entries: removed during a notification
  int notifying_ = 0;
};

}  // namespace engine
