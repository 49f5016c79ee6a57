#include "game/data/WorldLoad.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Resources.h"
#include "game/data/LevelParse.h"
#include "game/data/LoadReport.h"

using nlohmann::json;

namespace {

std::optional<std::string> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return text.str();
}

// The parser's message without its "[json.exception.parse_error.101] " tag.
std::string ParseMessage(const json::parse_error& e) {
    std::string what = e.what();
    if (const auto close = what.find("] "); what.rfind("[json.", 0) == 0 && close != std::string::npos)
        what.erase(0, close + 2);
    return what;
}

// Comments are allowed: designers leave notes in their levels.
std::optional<json> Parse(std::string_view text, const std::string& where, LoadReport& report, bool fatal) {
    try {
        return json::parse(text.begin(), text.end(), nullptr, true, true);
    } catch (const json::parse_error& e) {
        const std::string what = "not valid JSON (" + ParseMessage(e) + ")";
        if (fatal)
            report.Error(where, what + "; playing the built-in one-level world");
        else
            report.Warning(where, what + "; the level plays with new-asset values");
    }
    return std::nullopt;
}

Level LoadLevelFile(const std::string& entry, const std::string& worldPath, const std::string& at,
                    const LevelLimits& limits, LoadReport& report) {
    namespace fs = std::filesystem;
    const fs::path relative(entry);
    const std::string path = relative.is_absolute()
                                 ? entry
                                 : (fs::path(worldPath).parent_path() / relative).lexically_normal().string();
    const auto text = entry.empty() ? std::nullopt : ReadFile(path);
    if (!text) {
        report.Warning(worldPath + " " + at, "level file '" + path + "' cannot be read; the level plays with new-asset values");
        return Level{};
    }
    const std::string where = path + " (" + at + ")";
    const auto object = Parse(*text, where, report, false);
    if (!object) return Level{};
    return ParseLevel(*object, where, limits, report);
}

} // namespace

World BuiltInWorld() { return World{{Level{}}}; }

World LoadWorldText(std::string_view text, const std::string& path, const LevelLimits& limits,
                    std::vector<std::string>* problems) {
    LoadReport report(problems);
    const auto root = Parse(text, path, report, true);
    if (!root) return BuiltInWorld();
    if (!root->is_object()) {
        report.Error(path, "a world should be an object {\"levels\": [...]}; playing the built-in one-level world");
        return BuiltInWorld();
    }
    for (auto it = root->begin(); it != root->end(); ++it)
        if (it.key() != "levels") report.Warning(path, "unknown field '" + it.key() + "' ignored");

    const auto levels = root->find("levels");
    if (levels == root->end() || !levels->is_array() || levels->empty()) {
        report.Error(path, std::string(levels == root->end() ? "has no levels list"
                                       : !levels->is_array() ? "levels should be a list"
                                                             : "the levels list is empty") +
                               "; playing the built-in one-level world");
        return BuiltInWorld();
    }

    World world;
    world.levels.reserve(levels->size());
    for (size_t i = 0; i < levels->size(); ++i) {
        const json& entry = (*levels)[i];
        const std::string at = "levels[" + std::to_string(i) + "]";
        if (entry.is_string())
            world.levels.push_back(LoadLevelFile(entry.get<std::string>(), path, at, limits, report));
        else if (entry.is_object())
            world.levels.push_back(ParseLevel(entry, path + " " + at, limits, report));
        else {
            report.Warning(path + " " + at, std::string("should be a level object or a level file path but is ") +
                                                entry.type_name() + "; the level plays with new-asset values");
            world.levels.push_back(Level{});
        }
    }
    return world;
}

World LoadWorld(const std::string& path, const LevelLimits& limits, std::vector<std::string>* problems) {
    const auto text = ReadFile(path);
    if (!text) {
        LoadReport report(problems);
        report.Error(path, "world file cannot be read; playing the built-in one-level world");
        return BuiltInWorld();
    }
    return LoadWorldText(*text, path, limits, problems);
}

World LoadShippedWorld(const LevelLimits& limits, std::vector<std::string>* problems) {
    return LoadWorld(engine::Resources::FullPath(kWorldResource), limits, problems);
}
