#pragma once
// A Handle for loops that read their targets every frame: the target's address is kept beside the
// handle and read alone while nothing tracked has been destroyed since it was last checked, which
// spares the trip through the handle's shared block (a cache miss per target).
#include <cstdint>

#include "engine/core/handle.h"

namespace engine {

template <class T>
class CachedHandle {
 public:
  CachedHandle() = default;
  CachedHandle(T* target) : handle_(target), target_(target), seen_(Tracked::DestroyedCount()) {}
  CachedHandle(T& target) : CachedHandle(&target) {}

  /// The target, or nullptr once it is destroyed (or when never set): what Handle::Get gives.
  T* Get() const {
    const std::uint64_t now = Tracked::DestroyedCount();
    if (now != seen_) {
      target_ = handle_.Get();
      seen_ = now;
    }
    return target_;
  }

 private:
  Handle<T> handle_;
  mutable T* target_ = nullptr;
  mutable std::uint64_t seen_ = 0;
};

}  // namespace engine
