/*
 * Keeps the list of advert listeners and passes each provider event to them in the order they were
 * added. A listener's service_ and the service's listeners_ mirror each other, so whichever side
 * is destroyed first clears the other's pointer. The four callback helpers share one walk that
 * tolerates listeners coming and going inside a callback.
 */
#include "engine/platform/adverts.h"

#include <algorithm>

#include "engine/core/engine.h"

namespace engine {

const char* ToString(AdvertResult result) {
  switch (result) {
    case AdvertResult::kFinished:
      return "finished";
    case AdvertResult::kSkipped:
      return "skipped";
    case AdvertResult::kFailed:
      return "failed";
  }
  return "failed";
}

AdvertListener::~AdvertListener() {
  if (service_) service_->RemoveListener(*this);
}

Adverts::~Adverts() {
  for (AdvertListener* l : listeners_)
    if (l) l->service_ = nullptr;
}

Adverts* Adverts::Find(const Engine& engine) { return engine.FindSystem<Adverts>(); }

Adverts* Adverts::Current() {
  Engine* engine = Engine::CurrentOrNull();
  return engine ? Find(*engine) : nullptr;
}

void Adverts::AddListener(AdvertListener& listener) {
  // A second entry would call the listener twice and outlive it, since RemoveListener clears only
  // the first match.
  if (listener.service_ == this) return;
  if (listener.service_) listener.service_->RemoveListener(listener);  // one service per listener
  listener.service_ = this;
  listeners_.push_back(&listener);
}

void Adverts::RemoveListener(AdvertListener& listener) {
  if (listener.service_ != this) return;
  listener.service_ = nullptr;
  auto it = std::find(listeners_.begin(), listeners_.end(), &listener);
  if (it == listeners_.end()) return;
  if (notifying_)
    *it = nullptr;  // compacted after the notification, so the walk's indices stay valid
  else
    listeners_.erase(it);
}

template <class F>
void Adverts::Notify(F&& call) {
  ++notifying_;
  // By index, and only those registered when the notification began: one added meanwhile hears the
  // next callback, not this one.
  const std::size_t count = listeners_.size();
  for (std::size_t i = 0; i < count; ++i)
    if (AdvertListener* l = listeners_[i]) call(*l);
  // A callback may trigger another notification, so notifying_ is a depth, not a flag. Only the
  // outermost walk compacts: erasing at depth 2 would shift entries under the outer index and skip
  // a listener.
  if (--notifying_ == 0) std::erase(listeners_, nullptr);
}

void Adverts::NotifyReady(std::string_view placement) {
  Notify([&](AdvertListener& l) { l.OnAdvertReady(placement); });
}

void Adverts::NotifyError(std::string_view message) {
  Notify([&](AdvertListener& l) { l.OnAdvertError(message); });
}

void Adverts::NotifyStart(std::string_view placement) {
  Notify([&](AdvertListener& l) { l.OnAdvertStart(placement); });
}

void Adverts::NotifyFinish(std::string_view placement, AdvertResult result) {
  Notify([&](AdvertListener& l) { l.OnAdvertFinish(placement, result); });
}

}  // namespace engine
