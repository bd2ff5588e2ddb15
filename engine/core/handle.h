#pragma once
// Weak references between scene objects and components: a Handle reads as null once its target is gone.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>

#include "engine/core/misuse.h"

namespace engine {

/// Base of everything a Handle can point at. Owns a small shared block that is cleared on destruction,
/// so every Handle taken from this object reads null afterwards. Not copyable or movable.
class Tracked {
 public:
  Tracked() : block_(NewBlock(this)) {}
  Tracked(const Tracked&) = delete;
  Tracked& operator=(const Tracked&) = delete;
  virtual ~Tracked() {
    block_->target = nullptr;
    destroyed_.fetch_add(1, std::memory_order_relaxed);
  }

  struct Block {
    Tracked* target;
  };
  const std::shared_ptr<Block>& TrackingBlock() const { return block_; }
  /// Grows each time anything tracked is destroyed: an address found alive through a Handle is
  /// still alive while this reads the same.
  static std::uint64_t DestroyedCount() { return destroyed_.load(std::memory_order_relaxed); }
  /// Whether tracking blocks come from a free list of their own (all builds but the sanitizers',
  /// which take them from the heap so that a stray use is caught).
  static bool BlocksPooled();
  /// Keeps at least `count` tracking blocks ready (for what play will create later); only tracking
  /// blocks take them.
  static void ReserveBlocks(std::size_t count);
  /// Tracking blocks kept ready now (tests).
  static std::size_t KeptBlocks();

 private:
  // Every component added in play makes one: from the blocks' own free list, so that allocates nothing.
  static std::shared_ptr<Block> NewBlock(Tracked* target);
  std::shared_ptr<Block> block_;
  inline static std::atomic<std::uint64_t> destroyed_{0};
};

/// A non-owning reference to an Object or Component (any Tracked type) that reads as null once the
/// target has been destroyed (at the end of the frame in which Destroy was asked for).
template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T* target) {
    if (target) block_ = static_cast<const Tracked*>(target)->TrackingBlock();
  }
  Handle(T& target) : Handle(&target) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Handle(const Handle<U>& other) : Handle(static_cast<T*>(other.Get())) {}

  /// The target, or nullptr once it is destroyed (or when never set).
  T* Get() const { return block_ && block_->target ? static_cast<T*>(block_->target) : nullptr; }
  T* operator->() const { return Get(); }
  /// The target itself: the caller knows it is there (use Get() where it may not be).
  T& operator*() const {
    T* target = Get();
    TAGFIELD_ASSERT(target != nullptr, "Handle dereferenced with * while it points at nothing");
    return *target;
  }
  explicit operator bool() const { return Get() != nullptr; }
  void Reset() { block_.reset(); }

  friend bool operator==(const Handle& a, const Handle& b) { return a.Get() == b.Get(); }
  friend bool operator==(const Handle& a, const T* b) { return a.Get() == b; }

 private:
  std::shared_ptr<Tracked::Block> block_;
};

}  // namespace engine
