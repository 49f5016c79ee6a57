#pragma once
#include <string>

// The counters on screen (round diamonds, the completed panel's score and diamonds, the store's
// balance) glide towards their value and show whole numbers.
namespace counter {

// One frame of the glide: the gap shrinks by clamp(rate × dt, 0, 1). Once less than half a
// unit is left the counter lands on its target, so a whole number reads exactly and a count
// near INT_MAX, where floats are 128 apart, does not stall short of it.
float Glide(float shown, float target, float rate, float dt);

// The whole number for a counter's value, rounded, within 0 and INT_MAX.
std::string WholeText(float shown);

}  // namespace counter
