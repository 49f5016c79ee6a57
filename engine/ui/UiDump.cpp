/*
 * Gives UI objects readable keys, writes their state to JSON under those keys, and finds a
 * control's screen centre from a name or key. All three entry points count the scene's names
 * afresh and derive keys from that count, so a key holds only while the names and the hierarchy
 * stay the same. Unnamed and destroyed objects take no part.
 */
#include <nlohmann/json.hpp>

#include <unordered_map>
#include <unordered_set>

#include "engine/ui/InputField.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScreenStack.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIText.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiWalk.h"

namespace engine {
namespace {

using NameCounts = std::unordered_map<std::string, int>;

// Inactive objects count too, so showing or hiding one doesn't change another's key.
NameCounts CountNames(const Scene& scene) {
    NameCounts counts;
    for (auto& o : scene.objects())
        if (!o->IsDestroyed() && !o->name().empty()) ++counts[o->name()];
    return counts;
}

// What tells a repeated name apart: the nearest named panel above, else the root's name.
std::string Qualifier(const SceneObject& o) {
    // Starts at the parent, so a panel is never its own qualifier.
    for (const SceneObject* p = o.parent(); p; p = p->parent())
        if (!p->name().empty() && p->GetComponent<Panel>()) return p->name();
    const SceneObject* root = &o;
    while (root->parent()) root = root->parent();
    // A root has nothing above it to tell it apart and gets an empty qualifier, which leaves its
    // key as the bare name.
    return root != &o ? root->name() : std::string();
}

// Two objects named "Ok" under panels "Quit" and "Save" get "Quit/Ok" and "Save/Ok"; a single "Ok"
// stays "Ok". Two under the same panel still share a key.
std::string KeyWith(const SceneObject& o, const NameCounts& counts) {
    auto it = counts.find(o.name());
    if (it == counts.end() || it->second <= 1) return o.name();
    std::string q = Qualifier(o);
    return q.empty() ? o.name() : q + "/" + o.name();
}

bool Matches(const SceneObject& o, const std::string& key, const NameCounts& counts) {
    if (o.name() == key) return true;
    // Splits at the last slash, since a qualifier may contain one: "A/B/Ok" is "Ok" under "A/B".
    size_t slash = key.rfind('/');
    if (slash == std::string::npos || o.name() != key.substr(slash + 1)) return false;
    // "panel/name" finds a unique name too, so a script can spell it either way.
    return KeyWith(o, counts) == key || Qualifier(o) == key.substr(0, slash);
}

// Whether a point of an object is inside every mask above it.
bool Unmasked(const SceneObject& o, Vec2 p) {
    for (const SceneObject* a = o.parent(); a; a = a->parent()) {
        auto* mask = a->GetComponent<RectMask>();
        if (!mask || !mask->enabled()) continue;
        auto* rt = a->GetComponent<RectTransform>();
        // A mask not yet laid out has no place on the screen and so hides nothing here.
        if (rt && rt->laidOut() && !rt->ContainsScreenPoint(p)) return false;
    }
    return true;
}

}  // namespace

// Counts the whole scene on every call, which adds up when used in a loop.
std::string UiKey(const Scene& scene, const SceneObject& object) { return KeyWith(object, CountNames(scene)); }

void DumpUi(const Scene& scene, nlohmann::json& dump) {
    NameCounts counts = CountNames(scene);
    nlohmann::json shown = nlohmann::json::array();
    nlohmann::json texts = nlohmann::json::object();
    nlohmann::json buttons = nlohmann::json::object();
    std::unordered_set<std::string> listed;
    for (auto& o : scene.objects()) {
        if (o->IsDestroyed() || o->name().empty()) continue;
        // The insert comes last, so a hidden panel doesn't use up the name of a shown one.
        if (o->GetComponent<Panel>() && o->activeInHierarchy() && listed.insert(o->name()).second)
            shown.push_back(o->name());
        std::string key;
        // Built on first use, as most objects may need no key. Empty can mean "not built" because
        // unnamed objects were skipped above.
        auto keyOf = [&]() -> const std::string& {
            if (key.empty()) key = KeyWith(*o, counts);
            return key;
        };
        if (auto* field = o->GetComponent<InputField>()) {
            // The first object in scene order keeps a shared key; hidden ones are listed as well.
            if (!texts.contains(keyOf())) texts[keyOf()] = field->text();
        } else if (auto* text = o->GetComponent<UIText>()) {
            if (!texts.contains(keyOf())) texts[keyOf()] = text->text;
        }
        if (auto* button = o->GetComponent<UIButton>()) {
            if (!buttons.contains(keyOf()))
                buttons[keyOf()] = {{"interactable", button->interactable}, {"shown", o->activeInHierarchy()}};
        }
    }
    dump["ui"] = {{"shown", shown}, {"texts", texts}, {"buttons", buttons}};
    // Must follow the assignment above, which replaces all of "ui".
    if (const ScreenStack* stack = ScreenStack::Of(scene)) dump["ui"]["stack"] = stack->Names();
}

std::optional<Vec2> ControlCentre(const Scene& scene, const std::string& nameOrKey) {
    if (nameOrKey.empty()) return std::nullopt;
    NameCounts counts = CountNames(scene);
    for (auto& o : scene.objects()) {
        // A bare name may match several objects; those hidden, not laid out or outside a listed
        // canvas are passed over for the next.
        if (o->IsDestroyed() || !o->activeInHierarchy() || !Matches(*o, nameOrKey, counts)) continue;
        Rect rect;
        UiFrame frame;
        if (auto* rt = o->GetComponent<RectTransform>()) {
            if (!rt->laidOut()) continue;  // made since the last layout: not on screen yet
            rect = rt->rect();
            frame = rt->frame();
        } else if (!uiwalk::ContextOf(*o, rect, frame)) {
            continue;  // not a UI object
        }
        bool underShownCanvas = false;
        for (Canvas* c : uiwalk::RootCanvases(scene, false))
            if (&c->object() == o.get() || o->IsDescendantOf(&c->object())) underShownCanvas = true;
        if (!underShownCanvas) continue;
        Vec2 centre = frame.ToScreen(rect.Center());
        // A masked centre ends the search; later matches are not tried.
        if (!Unmasked(*o, centre)) return std::nullopt;
        return centre;
    }
    return std::nullopt;
}

}  // namespace engine
