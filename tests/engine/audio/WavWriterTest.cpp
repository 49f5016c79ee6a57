/*
 * Encodes small clips in memory and checks the WAV header fields and sample values byte by byte,
 * then checks that a failed file write is reported through the return value. The two readers
 * assemble little-endian values themselves, so the result does not depend on the byte order of the
 * machine.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "engine/audio/WavWriter.h"
#include "engine/core/Log.h"

namespace {
uint32_t Read32(const std::vector<uint8_t>& b, size_t at) {
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}
int16_t ReadSample(const std::vector<uint8_t>& b, size_t i) {
    // Samples follow the 44-byte header, two bytes each: sample 1 is read from bytes 46 and 47.
    return int16_t(uint16_t(b[44 + 2 * i]) | uint16_t(b[45 + 2 * i]) << 8);
}
}  // namespace

TEST(WavWriter, WritesAMonoSixteenBitHeaderAndClampedSamples) {
    engine::AudioClip clip;
    clip.sampleRate = 22050;
    clip.samples = {0.f, 0.5f, -1.f, 2.f, -2.f};
    const auto b = engine::EncodeWav16(clip);
    ASSERT_EQ(b.size(), 44u + 10u);
    EXPECT_EQ(std::memcmp(b.data(), "RIFF", 4), 0);
    // The RIFF size leaves out the first 8 bytes: 54 - 8 = 46.
    EXPECT_EQ(Read32(b, 4), 36u + 10u);
    EXPECT_EQ(std::memcmp(b.data() + 8, "WAVEfmt ", 8), 0);
    EXPECT_EQ(b[22], 1);               // one channel
    EXPECT_EQ(Read32(b, 24), 22050u);  // rate
    EXPECT_EQ(Read32(b, 28), 44100u);  // bytes a second
    EXPECT_EQ(b[34], 16);              // bits
    EXPECT_EQ(std::memcmp(b.data() + 36, "data", 4), 0);
    EXPECT_EQ(Read32(b, 40), 10u);
    EXPECT_EQ(ReadSample(b, 0), 0);
    // 0.5 * 32767 = 16383.5, rounded up. Full scale is 32767 on both sides, so -1 gives -32767,
    // and 2 and -2 are clamped to the same limits.
    EXPECT_EQ(ReadSample(b, 1), 16384);
    EXPECT_EQ(ReadSample(b, 2), -32767);
    EXPECT_EQ(ReadSample(b, 3), 32767);
    EXPECT_EQ(ReadSample(b, 4), -32767);
}

TEST(WavWriter, UnwritablePathReportsFailure) {
    engine::Log::SetEcho(false);
    EXPECT_FALSE(engine::WriteWav16(engine::AudioClip{}, "/nonexistent-dir/x.wav"));
    engine::Log::SetEcho(true);
}
