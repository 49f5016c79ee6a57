#pragma once
#include <optional>
#include <string>

namespace engine {

// Text resources by path relative to the assets folder ("words/Eng/5", "levels/world.json").
class Resources {
public:
    static void SetRoot(const std::string& assetsDir);
    static const std::string& Root();
    // The file's bytes, or nothing (with no log line: callers decide how loud to be).
    static std::optional<std::string> LoadText(const std::string& path);
    static std::string FullPath(const std::string& path);
};

} // namespace engine
