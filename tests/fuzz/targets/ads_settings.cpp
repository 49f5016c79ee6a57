// The house-ad layer's settings file.
#include <string>

#include "game/ads/AdSettings.h"
#include "tests/fuzz/FuzzTarget.h"

// Parses arbitrary bytes as ad settings and traps unless both unit ids are filled and both times
// are in range; the negated comparisons make a NaN trap too.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog quiet;
    const AdSettings s = ParseAdSettings(std::string(fuzz::Text(data, size)), "ads.json");
    if (s.interstitialAdUnitId.empty() || s.rewardedAdUnitId.empty() || !(s.loadDelaySeconds >= 0) ||
        !(s.loadDelaySeconds <= AdSettings::kMaxSeconds) || !(s.rewardedVideoSeconds > 0) ||
        !(s.rewardedVideoSeconds <= AdSettings::kMaxSeconds))
        __builtin_trap();
    return 0;
}
