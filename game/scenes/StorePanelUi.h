#pragma once
#include <string>

#include "engine/ui/UiBuilder.h"

class ArtSet;
class Store;

// The booster store panel `storePanel` with its Store controller already wired: the balance
// `diamondText`, the owned counts `bombText`, `fireworkText`, `lollipopText`, `hintText`, and
// the buy buttons `buyButtonBomb`, `buyButtonFirework`, `buyButtonLollipop`, `buyButtonHint`
// bound to the purchases. The panel starts hidden; its opener shows it, and binds the close
// button (named `closeButtonName`: "storeCloseButton" in the game, "mainStoreCloseButton" in
// the main menu) to its own close operation.
struct StorePanelWidgets {
    engine::SceneObject* storePanel = nullptr;
    Store* store = nullptr;
    engine::UIButton* closeButton = nullptr;
};

StorePanelWidgets BuildStorePanel(engine::SceneObject* canvas, const ArtSet& art,
                                  const std::string& closeButtonName = "storeCloseButton");

// The HUD's button that opens the in-game store (`storeButton`), in the store's looks; the HUD
// binds it to its OpenStore.
engine::UIButton* AddStoreButton(engine::SceneObject* parent, const ArtSet& art, const engine::Place& place);
