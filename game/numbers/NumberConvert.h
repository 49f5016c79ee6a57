#pragma once
#include <map>
#include <string>

// Short texts for large counts (diamonds, totals, rewards): 12345 reads "12.3K".
class NumberConvert {
public:
    // Threshold -> suffix, smallest first; built once and shared.
    static const std::map<int, std::string>& abbrevations();

    // One decimal at most, the tenths rounded half to even and never up into the next whole
    // number (1999 is "1.9K", 999999 is "999.9K"); below 1000 the number's own short text.
    static std::string FormatK(float number);
};
