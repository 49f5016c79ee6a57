/*
 * Fills the list of candidate words for the current level. Awake takes the word length from the
 * board's level and the language from the saved preferences, then keeps the loaded words with the
 * language and source they came from. AddWordsToListNew stands apart from that path: it parses one
 * text resource into a list its caller owns.
 */
#include "game/words/Words.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/store/KeyValueStore.h"
#include "game/board/Board.h"
#include "game/words/WordListFile.h"

void Words::Awake() {
    if (!board) board = scene().FindObjectOfType<Board>(true);
    // The length travels as text: a level of 5-letter words gives "5", which std::stoi below turns
    // back into 5.
    listName = listNameTr = std::to_string(LevelWordLength());
    language = engine::Prefs::GetString("Language");

    // LoadWordList never hands back an empty list: a missing or empty file falls back to
    // English and then to built-in words, each step logged.
    WordList list = LoadWordList(WordLanguageFromSaved(language), std::stoi(listName));
    wordLanguage = list.language;
    listSource = list.source;
    guessingWords.insert(guessingWords.end(), list.words.begin(), list.words.end());
}

int Words::LevelWordLength() const {
    if (!board) {
        engine::Log::Warning("Words: no board in the scene; using " + std::to_string(kFallbackWordLength) +
                             "-letter words");
        return kFallbackWordLength;
    }
    if (const Level* level = board->world.LevelAt(board->level)) return level->wordLength;
    engine::Log::Warning("Words: the world has no level " + std::to_string(board->level) + "; using " +
                         std::to_string(kFallbackWordLength) + "-letter words");
    return kFallbackWordLength;
}

bool Words::AddWordsToListNew(const std::string& path, std::vector<std::string>& listOfWords) {
    const auto text = engine::Resources::LoadText(path);
    if (!text) {
        engine::Log::Warning("Words: word list " + path + " is missing");
        return false;
    }
    auto words = ParseWordList(*text, path);
    // Reached only once the text was found, so a false return leaves the caller's list as it was.
    listOfWords.insert(listOfWords.end(), words.begin(), words.end());
    return true;
}
