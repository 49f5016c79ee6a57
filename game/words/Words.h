#pragma once
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "game/words/TextRules.h"

class Board;

// The candidate hidden words of the level being played: the saved language's list for the
// level's word length, loaded when the game scene is built. The board must have read its
// level index by then, so the scene creates the board first.
class Words : public engine::Component {
public:
    Board* board = nullptr;  // looked up at creation unless the scene wired it
    std::string language;    // the saved "Language" text
    std::string listName;    // the level's word length in decimal
    std::string listNameTr;  // the same text; the Turkish folder's name for it
    std::vector<std::string> guessingWords;

    // Where the words really came from: a missing list falls back to English or to the
    // built-in words, and the answer must then be upper-cased by English rules.
    WordLanguage wordLanguage = WordLanguage::English;
    std::string listSource;

    void Awake() override;

    // Appends the entries of the text resource `path` (commas between words, spaces
    // dropped, empty entries skipped). False when the resource is missing.
    static bool AddWordsToListNew(const std::string& path, std::vector<std::string>& listOfWords);

    // The word length used when the board has no level at its index.
    static constexpr int kFallbackWordLength = 3;

private:
    int LevelWordLength() const;
};
