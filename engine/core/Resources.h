#pragma once
#include <optional>
#include <string>

#include "engine/core/TextFile.h"

namespace engine {

// Text resources by path relative to the assets folder ("words/Eng/5", "levels/world.json").
class Resources {
public:
    static void SetRoot(const std::string& assetsDir);
    static const std::string& Root();
    // The file's bytes, or nothing (with no log line: callers decide how loud to be). Only a
    // regular file of at most `maxBytes` is read (engine/core/TextFile.h); `why` says why not.
    static std::optional<std::string> LoadText(const std::string& path, std::string* why = nullptr,
                                               std::size_t maxBytes = kMaxTextFileBytes);
    static std::string FullPath(const std::string& path);
};

}  // namespace engine
