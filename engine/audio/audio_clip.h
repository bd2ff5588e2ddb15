#pragma once
// A sound in memory: mono 16-bit samples at a fixed rate. Clips are made once (synthesised at start)
// and shared by every source that plays them.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
 public:
  static constexpr int kDefaultRate = 44100;
  /// Takes the samples (mono, signed 16-bit); a rate ≤ 0 becomes kDefaultRate.
  static std::shared_ptr<const AudioClip> Create(std::string name, std::vector<std::int16_t> samples,
                                                 int sampleRate = kDefaultRate);

  const std::string& Name() const { return name_; }
  const std::vector<std::int16_t>& Samples() const { return samples_; }
  int SampleRate() const { return rate_; }
  /// Seconds at pitch 1.
  float Length() const { return static_cast<float>(samples_.size()) / static_cast<float>(rate_); }
  /// Process-unique (backend buffer cache key).
  std::uint64_t Id() const { return id_; }

  AudioClip(std::string name, std::vector<std::int16_t> samples, int sampleRate);  // use Create

 private:
  std::uint64_t id_;
  std::string name_;
  std::vector<std::int16_t> samples_;
  int rate_;
};

}  // namespace engine
