#pragma once
// The OpenAL output.
#include <memory>
#include <string>

#include "engine/audio/audio_backend.h"

namespace engine {

/// Opens the default OpenAL device. Without one (no sound card, no server) returns nullptr and the
/// reason in `error`; the caller falls back to the null backend.
std::unique_ptr<AudioBackend> CreateOpenAlBackend(std::string& error);

/// The OpenAL backend, or the null backend when no device can be opened (one line on stderr, the
/// first time only).
std::unique_ptr<AudioBackend> CreateBestAudioBackend();

}  // namespace engine
