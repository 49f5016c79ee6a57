/*
 * Resolves resource paths against a root folder, "assets" until SetRoot changes it, and leaves the
 * reading to ReadTextFile.
 */
#include "engine/core/Resources.h"

namespace engine {
namespace {
std::string& RootDir() {
    static std::string root = "assets";
    return root;
}
}  // namespace

void Resources::SetRoot(const std::string& assetsDir) { RootDir() = assetsDir; }
const std::string& Resources::Root() { return RootDir(); }

std::string Resources::FullPath(const std::string& path) {
    // A leading slash bypasses the root; "levels/world.json" becomes "assets/levels/world.json" by
    // default.
    if (!path.empty() && path.front() == '/') return path;
    return RootDir() + "/" + path;
}

std::optional<std::string> Resources::LoadText(const std::string& path, std::string* why, std::size_t maxBytes) {
    return ReadTextFile(FullPath(path), maxBytes, why);
}

}  // namespace engine
