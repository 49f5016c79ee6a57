#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The game's own words in the player's language. Each language has a folder of tables,
// assets/texts/En and assets/texts/Tr, one JSON file per area of the game (hud.json, menus.json,
// ...), each a flat object of key to text. Splitting by area keeps a screen's texts together
// and lets two screens gain texts without touching one file.
namespace uitext {

// "Tr" for a saved "Language" of "Tr"; every other value (the default "En" included) is English,
// as the word lists read it.
std::string LanguageFolder(std::string_view savedLanguage);

// The text for a key in the saved language. A key missing there falls back to English; one
// missing in English too shows the key itself (logged once), so a gap is visible, never blank.
std::string Get(std::string_view key);

// The text for a key in a given language folder ("En", "Tr"), whatever the saved language:
// a page written for one language (the how-to pages). Falls back like Get.
std::string GetIn(std::string_view language, std::string_view key);

// Get with "{name}" placeholders replaced: Format("levelTitle", {{"n", "3"}}).
std::string Format(std::string_view key, const std::vector<std::pair<std::string, std::string>>& values);

// The texts of one table file (a flat JSON object of key to text), by key; `path` names
// it in the warnings. A file that is not such an object gives nothing (and a warning); an entry
// that is not a text is skipped with a warning, the others stay.
std::vector<std::pair<std::string, std::string>> ParseTextTable(std::string_view bytes, const std::string& path);

// Replaces the "{name}" placeholders of a text.
std::string Fill(std::string text, const std::vector<std::pair<std::string, std::string>>& values);

// Drops the loaded tables, so the next Get reads the saved language afresh (after a switch, or
// when tests change the assets folder).
void Reload();

}  // namespace uitext
