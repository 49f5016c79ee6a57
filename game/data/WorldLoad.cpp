/*
 * Builds a World from a JSON file, replacing what can't be read instead of failing.
 * LoadShippedWorld calls LoadWorld, which reads the file and hands its text to LoadWorldText;
 * LevelsList then checks the outer shape, and each entry is parsed in place or read from its own
 * file. A fault in the world file itself gives the built-in world, while a fault in one entry
 * costs only that level. WorldLength goes through the same LevelsList, so its count agrees with
 * what a load gives.
 */
#include "game/data/WorldLoad.h"

#include <filesystem>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/JsonText.h"
#include "engine/core/Resources.h"
#include "engine/core/TextFile.h"
#include "game/data/LevelParse.h"
#include "game/data/LoadReport.h"

using nlohmann::json;

namespace {

// Comments are allowed: designers leave notes in their levels.
std::optional<json> Parse(std::string_view text, const std::string& where, LoadReport& report, bool fatal) {
    std::string error;
    if (auto parsed = engine::ParseJsonText(text, true, error)) return parsed;
    const std::string what = "not valid JSON (" + error + ")";
    // `fatal` only picks the severity and the wording; the caller does the replacing that the
    // message announces.
    if (fatal)
        report.Error(where, what + "; playing the built-in one-level world");
    else
        report.Warning(where, what + "; the level plays with new-asset values");
    return std::nullopt;
}

// Every failure to read or parse returns a plain Level{} instead of nothing, so the caller can
// push the result without a check and later levels keep their index.
Level LoadLevelFile(const std::string& entry, const std::string& worldPath, const std::string& at,
                    const LevelLimits& limits, LoadReport& report) {
    namespace fs = std::filesystem;
    const fs::path relative(entry);
    // A relative entry starts from the world file's folder, not the working directory:
    // "levels/../a.json" in "assets/world.json" becomes "assets/a.json". The normalizing works on
    // the text alone, without touching the disk.
    const std::string path =
        relative.is_absolute() ? entry : (fs::path(worldPath).parent_path() / relative).lexically_normal().string();
    // This wording serves an empty entry, which is not passed to ReadTextFile because its path
    // would name the world's folder and not a file.
    std::string why = "is missing";
    const auto text = entry.empty() ? std::nullopt : engine::ReadTextFile(path, engine::kMaxTextFileBytes, &why);
    if (!text) {
        report.Warning(worldPath + " " + at,
                       "level file '" + path + "' " + why + "; the level plays with new-asset values");
        return Level{};
    }
    const std::string where = path + " (" + at + ")";
    const auto object = Parse(*text, where, report, false);
    if (!object) return Level{};
    return ParseLevel(*object, where, limits, report);
}

}  // namespace

// WorldLength takes its fallback count from this world too, so the count and the world played stay
// in step if this changes.
World BuiltInWorld() { return World{{Level{}}}; }

namespace {

// The world file's list of levels, or nothing (the problem reported) for a world that becomes
// the built-in one.
std::optional<json> LevelsList(std::string_view text, const std::string& path, LoadReport& report) {
    auto root = Parse(text, path, report, true);
    if (!root) return std::nullopt;
    if (!root->is_object()) {
        report.Error(path, "a world should be an object {\"levels\": [...]}; playing the built-in one-level world");
        return std::nullopt;
    }
    // Unknown fields are reported before the list is checked, so a misspelt "levels" gives both
    // the warning with its name and the error below.
    for (auto it = root->begin(); it != root->end(); ++it)
        if (it.key() != "levels") report.Warning(path, "unknown field '" + it.key() + "' ignored");

    const auto levels = root->find("levels");
    // The end test must come first, since the other two dereference the iterator. An empty list
    // counts as a failure, so a list that is returned has at least one entry.
    if (levels == root->end() || !levels->is_array() || levels->empty()) {
        report.Error(path, std::string(levels == root->end() ? "has no levels list"
                                       : !levels->is_array() ? "levels should be a list"
                                                             : "the levels list is empty") +
                               "; playing the built-in one-level world");
        return std::nullopt;
    }
    // Moved out because `root` ends with this function; a copy would duplicate every inline level.
    return std::move(*levels);
}

}  // namespace

World LoadWorldText(std::string_view text, const std::string& path, const LevelLimits& limits,
                    std::vector<std::string>* problems) {
    LoadReport report(problems);
    const auto levels = LevelsList(text, path, report);
    if (!levels) return BuiltInWorld();

    World world;
    world.levels.reserve(levels->size());
    // Each pass pushes exactly one level, so index i in the world is entry i in the file. For [{},
    // "b.json", 7] the first is parsed here, the second is read from its file, and the 7 gives a
    // warning and a plain level: three levels in all.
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

// Two entries count as 2 even if one names a missing file, because loading keeps that level's
// place. A world file that can't be read or has no usable list counts as the built-in world.
int WorldLength(const std::string& path, std::vector<std::string>* problems) {
    std::string why;
    const auto text = engine::ReadTextFile(path, engine::kMaxTextFileBytes, &why);
    LoadReport report(problems);
    if (!text) {
        report.Error(path, "world file " + why + "; playing the built-in one-level world");
        return int(BuiltInWorld().levels.size());
    }
    const auto levels = LevelsList(*text, path, report);
    return levels ? int(levels->size()) : int(BuiltInWorld().levels.size());
}

World LoadWorld(const std::string& path, const LevelLimits& limits, std::vector<std::string>* problems) {
    std::string why;
    const auto text = engine::ReadTextFile(path, engine::kMaxTextFileBytes, &why);
    if (!text) {
        // Made only on this branch, because LoadWorldText creates its own report for the same
        // `problems`.
        LoadReport report(problems);
        report.Error(path, "world file " + why + "; playing the built-in one-level world");
        return BuiltInWorld();
    }
    return LoadWorldText(*text, path, limits, problems);
}

// The full path also becomes the anchor for relative level files, so they are looked for beside
// the shipped world file.
World LoadShippedWorld(const LevelLimits& limits, std::vector<std::string>* problems) {
    return LoadWorld(engine::Resources::FullPath(kWorldResource), limits, problems);
}
