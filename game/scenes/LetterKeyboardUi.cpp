#include "game/scenes/LetterKeyboardUi.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/UiBuilder.h"
#include "game/art/ArtSet.h"
#include "game/scenes/HudLooks.h"
#include "game/words/LetterKeyboard.h"

using namespace engine;

namespace {

// The hidden word's colours: cream keys with the letters' purple ink on the night sky's tray.
constexpr Color kTray{44, 30, 84, 255};
constexpr Color kTrayEdge{126, 92, 196, 255};
constexpr Color kKeyFlat{255, 246, 220, 255};
constexpr Color kInk{78, 36, 112, 255};

SpritePtr Pic(const ArtSet* art, const std::string& name) {
    return art && art->Has(name) ? art->Picture(name) : nullptr;
}

// One key on its row: `from` and `width` in letter-key widths of a row `rowUnits` wide, so the
// keys stretch with the screen; `row` counts from the top.
Place KeyPlace(float from, float width, float rowUnits, int row, const LetterKeyboardLayout& l) {
    Place p;
    p.anchorMin = {from / rowUnits, 1.f};
    p.anchorMax = {(from + width) / rowUnits, 1.f};
    p.pivot = {0.5f, 1.f};
    p.offset = {0.f, -(l.padding + float(row) * (l.keyHeight + l.keyGap))};
    p.size = {-l.keyGap, l.keyHeight};
    return p;
}

UIButton* AddKey(SceneObject* tray, const std::string& name, const Place& place, const std::string& label,
                 SpritePtr picture, SpritePtr pressed, const TextStyle& style) {
    UIButton* key = AddButton(tray, name, place, label, ButtonColor::Plain, picture, style);
    if (!key) return nullptr;
    auto* image = key->object().GetComponent<UIImage>();
    if (image && picture && picture->IsSliced()) image->type = UIImage::Type::Sliced;
    if (!picture && image) image->color = kKeyFlat;
    if (picture && pressed && image) {
        auto* skin = key->object().AddComponent<ButtonSkin>();
        skin->button = key;
        skin->image = image;
        skin->normal = picture;
        skin->pressed = pressed;
        skin->disabled = picture;
    }
    return key;
}

// The keys of `keyboard.letters()` in rows on its tray, which takes the rows' height.
void LayOutKeys(LetterKeyboard& keyboard, const ArtSet* art, const LetterKeyboardLayout& layout) {
    const std::vector<std::string>& letters = keyboard.letters();
    SceneObject* tray = keyboard.keys;
    const int perRow = std::max(1, layout.keysPerRow);
    const float rowUnits = float(perRow);
    const int letterRows = int((letters.size() + size_t(perRow) - 1) / size_t(perRow));
    const int lastRowLetters = letters.empty() ? 0 : int(letters.size()) - (letterRows - 1) * perRow;
    const bool ownRow = letters.empty() || float(lastRowLetters) + 2.f * layout.wideKey > rowUnits;
    const int rows = letterRows + (ownRow ? 1 : 0);
    if (auto* rect = tray->GetComponent<RectTransform>())
        rect->sizeDelta.y = 2.f * layout.padding + float(rows) * layout.keyHeight + float(rows - 1) * layout.keyGap;

    TextStyle letterStyle;
    letterStyle.fontSize = layout.keyHeight * 0.55f;
    letterStyle.bold = true;
    letterStyle.color = kInk;
    // The open letter slot's tile: a key looks like the letter it puts in the word.
    const SpritePtr keyPic = Pic(art, "slot_open");
    for (size_t i = 0; i < letters.size(); ++i) {
        const int row = int(i) / perRow;
        const int inRow = row == letterRows - 1 ? lastRowLetters : perRow;
        // Short rows sit in the middle; the last one makes room for delete and submit beside it.
        const float used = float(inRow) + (row == letterRows - 1 && !ownRow ? 2.f * layout.wideKey : 0.f);
        const float from = (rowUnits - used) * 0.5f + float(int(i) % perRow);
        UIButton* key = AddKey(tray, "key" + letters[i], KeyPlace(from, 1.f, rowUnits, row, layout), letters[i], keyPic,
                               nullptr, letterStyle);
        LetterKeyboard* board = &keyboard;
        const std::string letter = letters[i];
        if (key) key->onClick.AddListener([board, letter] { board->Type(letter); });
    }

    const int row = ownRow ? letterRows : letterRows - 1;
    const float used = (ownRow ? 0.f : float(lastRowLetters)) + 2.f * layout.wideKey;
    float from = (rowUnits - used) * 0.5f + (ownRow ? 0.f : float(lastRowLetters));
    TextStyle glyph;
    glyph.fontSize = layout.keyHeight * 0.6f;
    glyph.color = Color::White();
    glyph.outlineWidth = 3.f;
    LetterKeyboard* board = &keyboard;
    // ⌫ is in the regular face only; the tick is the answer button's own.
    UIButton* del = AddKey(tray, "keyDelete", KeyPlace(from, layout.wideKey, rowUnits, row, layout), "\u232B",
                           Pic(art, "button_orange"), Pic(art, "button_orange_pressed"), glyph);
    if (del) del->onClick.AddListener([board] { board->DeleteLetter(); });
    from += layout.wideKey;
    glyph.bold = true;
    UIButton* submit = AddKey(tray, "keySubmit", KeyPlace(from, layout.wideKey, rowUnits, row, layout), "\u2713",
                              Pic(art, "button_green"), Pic(art, "button_green_pressed"), glyph);
    if (submit) submit->onClick.AddListener([board] { board->Submit(); });
}

}  // namespace

LetterKeyboard* BuildLetterKeyboard(Scene& scene, const ArtSet* art, Words* words, InputField* field,
                                    std::vector<SceneObject*> keepFocus, const LetterKeyboardLayout& layout) {
    if (!field) {
        Log::Error("Keyboard: no answer field to type into");
        return nullptr;
    }
    SceneObject* canvas = AddCanvas(scene, "KeyboardCanvas", layout.sortingOrder);
    // A solid tray: the joker buttons it covers must not show through, and it catches every
    // press between its keys, so none falls through to the board. Its height comes with the keys.
    SceneObject* tray =
        AddPanel(canvas, "letterKeyboard", {{0.f, 0.f}, {1.f, 0.f}, {0.5f, 0.f}, {}, {0.f, 0.f}}, nullptr, kTray);
    AddImage(tray, "", Place::Top(6.f), nullptr, kTrayEdge)->raycastTarget = false;
    tray->SetActive(false);

    auto* keyboard = canvas->AddComponent<LetterKeyboard>();
    keyboard->field = field;
    keyboard->words = words;
    keyboard->keys = tray;
    keyboard->keepFocus = std::move(keepFocus);
    keyboard->layOutKeys = [art, layout](LetterKeyboard& k) { LayOutKeys(k, art, layout); };
    return keyboard;
}
