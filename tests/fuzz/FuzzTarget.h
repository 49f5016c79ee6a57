#pragma once
// Every fuzz target is one LLVMFuzzerTestOneInput: libFuzzer calls it in `make fuzz`, and the
// replay program (ReplayMain.cpp) feeds it the corpus and the crash files in `make test`.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/SoundLog.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
// Optional one-time set-up, before the first input (and outside its time limit).
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);

namespace fuzz {

inline std::string_view Text(const uint8_t* data, size_t size) { return {reinterpret_cast<const char*>(data), size}; }

// Targets log on every bad value; a fuzzer runs millions of inputs, so the lines are dropped
// at once instead of echoed or kept.
struct QuietLog {
    QuietLog() { engine::Log::SetEcho(false); }
    ~QuietLog() {
        engine::Log::TakeRecent();
        engine::SoundLog::Take();
    }
};

}  // namespace fuzz
