#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

// A clip as a mono 16-bit PCM WAV file, for listening to and measuring synthesised sounds
// outside the game. Samples beyond [-1, 1] are clamped.
std::vector<uint8_t> EncodeWav16(const AudioClip& clip);
// False (with a logged error) when the file cannot be written.
bool WriteWav16(const AudioClip& clip, const std::string& path);

}  // namespace engine
