#pragma once
#include <string>
#include <string_view>
#include <vector>

// The letters of a hidden word, one per slot. A letter is a code point with the combining
// marks that follow it, so a list written with "I" + U+0307 still gets one slot for its İ.
// Text that is not valid UTF-8 has no letters.
std::vector<std::string> SplitLetters(std::string_view word);

// A word a player can type and see: valid UTF-8, not empty, and without control
// characters (a line break inside an entry would make it impossible to answer), spaces of
// any width or characters that show nothing (a no-break space, a zero-width space).
bool IsPlayableWord(std::string_view word);
