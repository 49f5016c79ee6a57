#pragma once
#include <cstddef>
#include <optional>
#include <string>

namespace engine {

// What the game lets one file from outside (a level, a world, a word list, a script, a
// settings file) cost to read. Every shipped one is a few kilobytes; a megabyte is a
// designer's very long list, not a device or a runaway file.
inline constexpr std::size_t kMaxTextFileBytes = std::size_t(1) << 20;

// The bytes of a regular file (a link to one counts) of at most `maxBytes`. Anything else
// (missing, a folder, a device such as /dev/zero, a pipe, a larger file) gives nothing and,
// when `why` is given, a short reason for the caller's message: "is missing",
// "is not a regular file", "is larger than 1048576 bytes", "cannot be read: ...".
std::optional<std::string> ReadTextFile(const std::string& path, std::size_t maxBytes = kMaxTextFileBytes,
                                        std::string* why = nullptr);

}  // namespace engine
