/*
 * Builds shared, read-only clips and stamps each with an id from one atomic counter.
 */
#include "engine/audio/audio_clip.h"

#include <atomic>

namespace engine {

namespace {
// Ids are not reused, so a new clip cannot hit a destroyed clip's cached OpenAL buffer.
std::atomic<std::uint64_t> g_nextClipId{1};
}

AudioClip::AudioClip(std::string name, std::vector<std::int16_t> samples, int sampleRate)
    : id_(g_nextClipId.fetch_add(1)),
      name_(std::move(name)),
      samples_(std::move(samples)),
      rate_(sampleRate > 0 ? sampleRate : kDefaultRate) {}

std::shared_ptr<const AudioClip> AudioClip::Create(std::string name, std::vector<std::int16_t> samples,
                                                   int sampleRate) {
  return std::make_shared<const AudioClip>(std::move(name), std::move(samples), sampleRate);
}

}  // namespace engine
