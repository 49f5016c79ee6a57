/*
 * Builds a complete WAV image in memory, a 44-byte header followed by the samples, and writes it
 * to disk in one go. The byte helpers put the low byte first whatever the host's own order, as the
 * format demands.
 */
#include "engine/audio/WavWriter.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include "engine/core/Log.h"

namespace engine {
namespace {
void Put16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(uint8_t(v & 0xff));
    out.push_back(uint8_t(v >> 8));
}
void Put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t((v >> (8 * i)) & 0xff));
}
void PutTag(std::vector<uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(tag[i]));
}
}  // namespace

std::vector<uint8_t> EncodeWav16(const AudioClip& clip) {
    const uint32_t rate = clip.sampleRate > 0 ? uint32_t(clip.sampleRate) : 44100u;
    const uint32_t dataBytes = uint32_t(clip.samples.size() * 2);
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // The RIFF size leaves out its own tag and size field: 44 header bytes less 8 is 36.
    Put32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, 1);  // mono
    Put32(out, rate);
    // Bytes per second, then bytes per sample frame: one channel of two bytes.
    Put32(out, rate * 2);
    Put16(out, 2);
    Put16(out, 16);
    PutTag(out, "data");
    Put32(out, dataBytes);
    for (float s : clip.samples) {
        // NaN would pass through clamp unchanged, so it is replaced by silence first.
        const float c = std::isfinite(s) ? std::clamp(s, -1.f, 1.f) : 0.f;
        // Symmetric scale: 1 becomes 32767 and -1 becomes -32767.
        Put16(out, uint16_t(int16_t(std::lround(c * 32767.f))));
    }
    return out;
}

bool WriteWav16(const AudioClip& clip, const std::string& path) {
    const auto bytes = EncodeWav16(clip);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (file) file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!file) {
        Log::Error("WriteWav16: cannot write '" + path + "'");
        return false;
    }
    return true;
}

}  // namespace engine
