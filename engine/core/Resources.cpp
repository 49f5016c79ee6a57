#include "engine/core/Resources.h"

#include <fstream>
#include <sstream>

namespace engine {
namespace {
std::string& RootDir() {
    static std::string root = "assets";
    return root;
}
} // namespace

void Resources::SetRoot(const std::string& assetsDir) { RootDir() = assetsDir; }
const std::string& Resources::Root() { return RootDir(); }

std::string Resources::FullPath(const std::string& path) {
    if (!path.empty() && path.front() == '/') return path;
    return RootDir() + "/" + path;
}

std::optional<std::string> Resources::LoadText(const std::string& path) {
    std::ifstream in(FullPath(path), std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return ss.str();
}

} // namespace engine
