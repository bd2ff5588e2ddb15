// One end-to-end determinism check: a seeded scene run twice ends in the same state.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/core/engine.h"
#include "engine/core/random.h"

namespace {

// Mixes every kind of scheduling: Update, fixed steps, routines with random waits, spawning, destroying.
struct Walker : engine::Component {
  engine::Vec3 velocity{0};
  void Start() override { StartRoutine(Turn()); }
  void FixedUpdate() override { GetTransform().Translate(velocity * 0.02f); }
  void Update() override {
    if (engine::Random::Range(0, 500) == 0) {
      engine::Object& spawn = GetScene().CreateObject("spawn");
      spawn.GetTransform().SetPosition(GetTransform().Position());
      spawn.AddComponent<Walker>();
    }
    if (GetScene().Objects().size() > 40 && engine::Random::Range(0, 100) == 0) engine::Destroy(GetObject());
  }
  engine::Routine Turn() {
    for (;;) {
      velocity = {engine::Random::Range(-3.0f, 3.0f), 0, engine::Random::Range(-3.0f, 3.0f)};
      co_await engine::Wait(engine::Random::Range(0.1f, 1.5f));
    }
  }
};

std::uint64_t RunAndHash(std::uint64_t seed) {
  engine::Random::Seed(seed);
  engine::Engine engine;
  engine::Scene& scene = engine.CreateLooseScene("d");
  for (int i = 0; i < 20; ++i) scene.CreateObject("w").AddComponent<Walker>();
  for (int f = 0; f < 600; ++f) engine.Frame(f % 3 == 0 ? 0.03f : 0.015f);  // uneven frames
  std::uint64_t h = 1469598103934665603ull;  // FNV-1a over every position's bytes
  for (auto& o : scene.Objects()) {
    const engine::Vec3 p = o->GetTransform().Position();
    unsigned char bytes[sizeof p];
    std::memcpy(bytes, &p, sizeof p);
    for (unsigned char b : bytes) h = (h ^ b) * 1099511628211ull;
  }
  return h ^ scene.Objects().size();
}

TEST(Determinism, SameSeedSameFinalState) {
  EXPECT_EQ(RunAndHash(11), RunAndHash(11));
  EXPECT_NE(RunAndHash(11), RunAndHash(12));
}

}  // namespace
