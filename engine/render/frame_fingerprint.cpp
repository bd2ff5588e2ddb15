#include "engine/render/frame_fingerprint.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "engine/render/material.h"

namespace engine {

namespace {

// Word-wise mixing (a multiply-xorshift per 8 bytes): fast enough to run over a match's few
// thousand instances every frame; not a cryptographic hash.
struct Digest {
  std::uint64_t h = 0x9e3779b97f4a7c15ull;
  void Word(std::uint64_t w) {
    h ^= w + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    h *= 0xff51afd7ed558ccdull;
    h ^= h >> 33;
  }
  void Bytes(const void* data, std::size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) {
      std::uint64_t w;
      std::memcpy(&w, p + i, 8);
      Word(w);
    }
    std::uint64_t tail = 0;
    if (size > i) std::memcpy(&tail, p + i, size - i);  // an empty list may have no storage at all
    Word(tail ^ size);
  }
  template <class T>
  void Value(const T& v) {
    Bytes(&v, sizeof v);
  }
  void Batch(const DrawBatch& b) {
    Word(b.mesh ? b.mesh->Id() : 0);
    Word((std::uint64_t{b.first} << 32) | b.count);
    Word((b.receiveShadow ? 1u : 0u) | (b.cutout ? 2u : 0u));
  }
  void Batches(const std::vector<DrawBatch>& list) {
    Word(list.size());
    for (const DrawBatch& b : list) Batch(b);
  }
};

// Surfaces whose look moves with FrameDraw::time: with one on screen, two frames at different
// times differ even though nothing else does.
bool MovesWithTime(const DrawInstance& i) {
  return std::lround(i.surface.x) == static_cast<long>(Surface::Water);
}

}  // namespace

std::uint64_t FrameFingerprint(const FrameDraw& f) {
  Digest d;
  d.Value(f.screenSize);
  d.Value(f.lightDirection);
  d.Value(f.lightColor);
  d.Value(f.ambient);
  d.Value(f.emptyClearColor);
  d.Value(f.skyZenith);
  d.Value(f.skyHorizon);
  d.Value(f.groundBounce);
  d.Value(f.hazeStart);
  d.Value(f.hazeEnd);
  d.Value(f.shadowColor);
  d.Value(f.focus.w);
  d.Word(f.font ? f.font->Id() : 0);
  for (const CameraPass& p : f.passes) {
    d.Value(p.pixelRect);
    d.Word(static_cast<std::uint64_t>(p.clearFlags) | (p.outdoor ? 0x100u : 0u));
    d.Value(p.clearColor);
    d.Batches(p.opaque);
    d.Batch(p.shadows);
    d.Batches(p.castShadows);
    d.Batches(p.transparent);
    d.Word((std::uint64_t{p.textFirst} << 32) | p.textCount);
  }
  d.Word(f.instances.size());
  for (const DrawInstance& i : f.instances)
    d.Bytes(&i.color, sizeof(DrawInstance) - offsetof(DrawInstance, color));
  d.Word(f.text.size());
  for (const TextVertex& v : f.text) d.Bytes(&v.uv, sizeof(TextVertex) - offsetof(TextVertex, uv));
  // The time counts only when something drawn moves with it, so a still screen stays still.
  if (std::any_of(f.instances.begin(), f.instances.end(), MovesWithTime)) d.Value(f.time);
  return d.h;
}

}  // namespace engine
