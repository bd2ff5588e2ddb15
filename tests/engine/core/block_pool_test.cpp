// The block pool: what play makes and gives back in steady play (routine frames, components, the
// handles' tracking blocks) is taken from blocks kept for reuse, and what play is known to need
// later can be made ready beforehand.
#include "engine/core/block_pool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/engine.h"

namespace {

namespace pool = engine::block_pool;

TEST(BlockPool, ReservedBlocksAreTheOnesHandedOutLater) {
  constexpr std::size_t kSize = 1000;  // a class nothing else here uses
  const std::size_t kept = pool::KeptCount();
  pool::Reserve(kSize, 3);
  EXPECT_EQ(pool::KeptCount(), kept + 3);
  pool::Reserve(kSize, 2);  // at least: already there
  EXPECT_EQ(pool::KeptCount(), kept + 3);
  std::vector<void*> taken;
  for (int i = 0; i < 3; ++i) taken.push_back(pool::Allocate(kSize));
  EXPECT_EQ(pool::KeptCount(), kept) << "all three came from the reserve, none from the heap";
  std::sort(taken.begin(), taken.end());
  EXPECT_EQ(std::unique(taken.begin(), taken.end()), taken.end());
  for (void* p : taken) pool::Free(p, kSize);
  EXPECT_EQ(pool::KeptCount(), kept + 3);
}

// A part added in play (a role swap) takes its memory from what was made ready before; so does the
// tracking block every component and object owns (from a list of their own), which is kept again
// when the last handle to it goes.
TEST(BlockPool, ComponentsAndTheirTrackingBlocksComeFromThePool) {
  if (!engine::Tracked::BlocksPooled()) GTEST_SKIP() << "sanitizer builds take these from the heap";
  struct Role : engine::Component {
    char state[1500] = {};  // a class no other test here uses
  };
  engine::Engine engine;
  engine::Object& o = engine.CreateLooseScene("s").CreateObject("o");
  engine.Frame(0.02f);
  const std::size_t before = pool::KeptCount(), blocksBefore = engine::Tracked::KeptBlocks();
  engine::Component::ReserveBlocks<Role>(2);  // the parts, and a tracking block for each
  const std::size_t ready = pool::KeptCount(), blocksReady = engine::Tracked::KeptBlocks();
  EXPECT_GE(ready, before + 2);
  EXPECT_GE(blocksReady, std::max<std::size_t>(blocksBefore, 2));
  engine::Handle<Role> role = o.AddComponent<Role>();
  EXPECT_EQ(pool::KeptCount(), ready - 1) << "the part from what was made ready";
  EXPECT_EQ(engine::Tracked::KeptBlocks(), blocksReady - 1) << "and its tracking block";
  engine::Destroy(*role);
  engine.Frame(0.02f);
  role = nullptr;  // the tracking block goes back with the last handle
  EXPECT_EQ(pool::KeptCount(), ready) << "both kept again";
  EXPECT_EQ(engine::Tracked::KeptBlocks(), blocksReady);
  o.AddComponent<Role>();
  EXPECT_EQ(pool::KeptCount(), ready - 1) << "both taken again";
  EXPECT_EQ(engine::Tracked::KeptBlocks(), blocksReady - 1);
}

// Tracking blocks made ready stay ready while the pool's small blocks (the same size) are all taken
// by other things: a reserve for a role swap is still there when the swap comes.
TEST(BlockPool, ReservedTrackingBlocksAreLeftToTrackingBlocks) {
  if (!engine::Tracked::BlocksPooled()) GTEST_SKIP() << "sanitizer builds take these from the heap";
  struct Small : engine::Component {};
  engine::Engine engine;
  engine::Object& o = engine.CreateLooseScene("s").CreateObject("o");
  engine.Frame(0.02f);
  engine::Tracked::ReserveBlocks(engine::Tracked::KeptBlocks() + 3);
  const std::size_t ready = engine::Tracked::KeptBlocks();
  std::vector<void*> others;
  for (int i = 0; i < 200; ++i) others.push_back(pool::Allocate(16));
  EXPECT_EQ(engine::Tracked::KeptBlocks(), ready) << "small blocks for others leave them alone";
  for (int i = 0; i < 3; ++i) o.AddComponent<Small>();
  EXPECT_EQ(engine::Tracked::KeptBlocks(), ready - 3) << "the parts' tracking blocks took them";
  for (void* p : others) pool::Free(p, 16);
}

}  // namespace
