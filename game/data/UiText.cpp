/*
 * Finds texts by key in tables read from JSON folders on first use and then kept in function
 * statics. Get goes through Ensure, which compares the saved language with the loaded one and
 * reads the folders again when they differ; GetIn adds a second cache for a language that isn't
 * the saved one. Lookups fall through from the asked language to English to the key itself. Format
 * is Get followed by Fill, and Reload empties both caches.
 */
#include "game/data/UiText.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/store/KeyValueStore.h"

namespace uitext {
namespace {

using Table = std::map<std::string, std::string, std::less<>>;

struct Loaded {
    bool ready = false;
    std::string folder;
    // `chosen` stays empty while the language is English, so each lookup then falls through to
    // `english`.
    Table chosen, english;
    // Keys already warned about. A language switch keeps them; Reload forgets them.
    std::set<std::string, std::less<>> reported;
};

Loaded& loaded() {
    static Loaded l;
    return l;
}

// Every *.json of the folder, in name order so that a key written twice resolves the same way
// on every machine. A broken file is named and skipped; the rest of the folder still loads.
Table ReadFolder(const std::string& folder) {
    Table table;
    std::error_code ec;
    const std::filesystem::path dir = engine::Resources::FullPath("texts/" + folder);
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
        if (entry.is_regular_file(ec) && entry.path().extension() == ".json")
            files.push_back(entry.path().filename().string());
    // A folder that can't be opened gives an end iterator: the loop above does nothing and the
    // table comes back empty after this warning.
    if (ec) engine::Log::Warning("texts: can't read the folder " + dir.string() + ": " + ec.message());
    std::sort(files.begin(), files.end());
    for (const std::string& name : files) {
        const std::string path = "texts/" + folder + "/" + name;
        std::string why;
        auto bytes = engine::Resources::LoadText(path, &why);
        if (!bytes) {
            engine::Log::Warning("texts: " + path + " " + why + "; skipped");
            continue;
        }
        // Later files overwrite earlier ones: a key in both hud.json and menus.json ends with the
        // text from menus.json.
        for (auto& [key, text] : ParseTextTable(*bytes, path)) table[key] = std::move(text);
    }
    return table;
}

// Tables of languages other than the saved one, read on first use.
std::map<std::string, Table, std::less<>>& others() {
    static std::map<std::string, Table, std::less<>> tables;
    return tables;
}

// Reads the saved language on every call, so a switch takes effect at the next lookup even without
// Reload. The reference is to the one shared static, whose tables a later call may replace.
Loaded& Ensure() {
    Loaded& l = loaded();
    const std::string folder = LanguageFolder(engine::Prefs::GetString("Language"));
    if (l.ready && l.folder == folder) return l;
    l.english = ReadFolder("En");
    l.chosen = folder == "En" ? Table{} : ReadFolder(folder);
    l.folder = folder;
    l.ready = true;
    return l;
}

}  // namespace

std::vector<std::pair<std::string, std::string>> ParseTextTable(std::string_view bytes, const std::string& path) {
    std::vector<std::pair<std::string, std::string>> texts;
    std::string error;
    const auto json = engine::ParseJsonText(bytes, false, error);
    if (!json || !json->is_object()) {
        engine::Log::Warning("texts: " + path + " is not a JSON object of texts" + (json ? "" : " (" + error + ")") +
                             "; skipped");
        return texts;
    }
    for (auto& [key, value] : json->items()) {
        if (value.is_string())
            texts.emplace_back(key, value.get<std::string>());
        else
            engine::Log::Warning("texts: " + path + ": \"" + key + "\" is not a text; skipped");
    }
    return texts;
}

std::string LanguageFolder(std::string_view savedLanguage) { return savedLanguage == "Tr" ? "Tr" : "En"; }

std::string Get(std::string_view key) {
    Loaded& l = Ensure();
    if (auto it = l.chosen.find(key); it != l.chosen.end()) return it->second;
    if (auto it = l.english.find(key); it != l.english.end()) return it->second;
    // emplace leaves an existing key alone and points to it, so `fresh` is true only for the first
    // miss, while `it` is valid either way.
    auto [it, fresh] = l.reported.emplace(key);
    if (fresh) engine::Log::Warning("texts: no text for \"" + std::string(key) + "\"");
    return *it;
}

std::string GetIn(std::string_view language, std::string_view key) {
    const std::string folder = LanguageFolder(language);
    Loaded& l = Ensure();
    if (folder == l.folder) return Get(key);
    // The entry is made even when the folder turns out empty, so it is read only once until
    // Reload. For "En" the entry stays empty and unused, because English is already in
    // `l.english`.
    auto [table, fresh] = others().try_emplace(folder);
    if (fresh && folder != "En") table->second = ReadFolder(folder);
    const Table& chosen = folder == "En" ? l.english : table->second;
    if (auto it = chosen.find(key); it != chosen.end()) return it->second;
    // Get starts from the saved language, so a key missing in English here can still show its
    // Turkish text when "Tr" is saved.
    return Get(key);
}

std::string Format(std::string_view key, const std::vector<std::pair<std::string, std::string>>& values) {
    return Fill(Get(key), values);
}

std::string Fill(std::string out, const std::vector<std::pair<std::string, std::string>>& values) {
    for (const auto& [name, value] : values) {
        const std::string mark = "{" + name + "}";
        // The search resumes after the inserted value, so a value that contains its own mark can't
        // loop forever. In "Level {n}" with n = "3", the mark at 6 is replaced and the search goes
        // on from 7. Values are applied in order, so a later one also fills marks brought in by an
        // earlier value.
        for (size_t at = out.find(mark); at != std::string::npos; at = out.find(mark, at + value.size()))
            out.replace(at, mark.size(), value);
    }
    return out;
}

void Reload() {
    loaded() = Loaded{};
    others().clear();
}

}  // namespace uitext
