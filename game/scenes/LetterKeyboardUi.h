#pragma once
#include <string>
#include <vector>

class ArtSet;
class LetterKeyboard;
class Words;

namespace engine {
class InputField;
class Scene;
class SceneObject;
}  // namespace engine

// Sizes of the on-screen letter keyboard, in canvas units of the portrait reference. Keys share
// the screen's width: `keysPerRow` letter keys fill one row, delete and submit are `wideKey`
// letter keys wide each and close the last row (or a row of their own when it is full).
struct LetterKeyboardLayout {
    int keysPerRow = 11;
    float keyHeight = 104.f;
    float keyGap = 8.f;  // between neighbouring keys, across and down
    float padding = 14.f;
    float wideKey = 1.6f;
    int sortingOrder = 20;  // over the game's HUD, under ads and the loading overlay
};

// The keyboard for `field` along the bottom of the screen, on a canvas of its own: a key for
// each letter of the alphabet of `words`' list ("keyA", "keyÇ", ...), "keyDelete" and "keySubmit"
// on the panel "letterKeyboard", hidden until the field has the focus. The keys are made once
// `words` has loaded its list, so `words` must be made before this. A press on `keepFocus` (the
// answer's own submit button) leaves the keyboard up. Pictures come from `art` when it has them.
LetterKeyboard* BuildLetterKeyboard(engine::Scene& scene, const ArtSet* art, Words* words, engine::InputField* field,
                                    std::vector<engine::SceneObject*> keepFocus,
                                    const LetterKeyboardLayout& layout = {});
