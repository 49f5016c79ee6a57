#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/ui/UiBuilder.h"

class ArtSet;

// The widgets the menu scenes are built from, in the game's looks: buttons whose picture
// follows their state, labels in the player's language, cards that pop in and fit any window.
namespace menulooks {

inline constexpr engine::Color kInk{58, 34, 96, 255};       // dark text on cream cards
inline constexpr engine::Color kOutline{60, 20, 110, 255};  // outline of white titles
inline constexpr engine::Color kDim{10, 6, 24, 190};        // backdrop behind a card

engine::TextStyle Style(float size, engine::Color color = engine::Color::White(), bool bold = true,
                        float outline = 0.f);
// A picture that only decorates: keeps its aspect and lets presses through.
engine::UIImage* Decor(engine::SceneObject* parent, const engine::Place& place, engine::SpritePtr picture,
                       const std::string& name = "");
// A label whose text is a key of the language tables.
engine::UIText* Label(engine::SceneObject* parent, const std::string& name, const engine::Place& place,
                      const std::string& key, const engine::TextStyle& style,
                      std::vector<std::pair<std::string, std::string>> values = {});

// A sliced button ("button_<colour>", "_pressed" while held, grey while disabled), with an
// optional icon on its left and a label from the language tables.
engine::UIButton* Button(const ArtSet& art, engine::SceneObject* parent, const std::string& name,
                         const engine::Place& place, const std::string& colour, const std::string& labelKey,
                         const std::string& icon = "", float labelSize = 64.f);
// A round button with an icon.
engine::UIButton* RoundButton(const ArtSet& art, engine::SceneObject* parent, const std::string& name,
                              const engine::Place& place, const std::string& colour, const std::string& icon);

// A full-screen dimmed panel (it takes every press meant for what is under it) holding a card
// of `size` that pops in and shrinks to fit short and narrow windows. Returns the card; the
// panel starts hidden.
engine::SceneObject* CardPanel(const ArtSet& art, engine::SceneObject* parent, const std::string& panelName,
                               engine::Vec2 size, engine::SceneObject** panelOut);
// The red round close button on a card's top-right corner.
engine::UIButton* CloseButton(const ArtSet& art, engine::SceneObject* card, const std::string& name);
// A ribbon title over a card's top edge.
engine::UIText* Ribbon(const ArtSet& art, engine::SceneObject* card, const std::string& key,
                       const std::string& textName = "", float width = 760.f);
// A dark counter pill with an icon on its left; returns its text.
engine::UIText* Pill(const ArtSet& art, engine::SceneObject* parent, const std::string& textName,
                     const engine::Place& place, const std::string& icon, float textSize = 64.f);

}  // namespace menulooks
