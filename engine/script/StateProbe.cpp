/*
 * Turns a one-line question about the running game into a JSON reply. A probe makes itself the
 * current one when built, and the exported function of the browser build passes the page's text to
 * that probe. The first word picks the reply, which draws on the runner's dump, the platform's
 * screen size or the scene's objects.
 */
#include "engine/script/StateProbe.h"

#include <cmath>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/app/Engine.h"
#include "engine/core/JsonText.h"
#include "engine/render/Camera.h"
#include "engine/script/ScenarioRunner.h"
#include "engine/ui/UiSystem.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {
namespace {
StateProbe* current = nullptr;

nlohmann::json Pixel(Vec2 p) { return {{"x", p.x}, {"y", p.y}}; }
}  // namespace

StateProbe::StateProbe(ScenarioRunner& runner) : runner_(runner), previous_(current) { current = this; }

// Probes nest: previous_ is a plain pointer to the one that was current before, so they must end
// in the reverse order of making.
StateProbe::~StateProbe() {
    if (current == this) current = previous_;
}

StateProbe* StateProbe::Current() { return current; }

std::string StateProbe::Answer(const std::string& question) {
    std::istringstream in(question);
    std::string verb;
    in >> verb;
    // May be null; `where` and `point` then answer null.
    Scene* scene = runner_.engine().scene();
    // Saved texts and log lines need not be UTF-8; the answer is JSON all the same.
    if (verb == "dump") return DumpJson(runner_.TakeDump());
    if (verb == "screen") {
        Vec2 size = runner_.engine().platform().ScreenSize();
        return nlohmann::json{{"width", size.x}, {"height", size.y}}.dump();
    }
    if (verb == "where") {
        std::string name;
        // Takes the whole rest of the line, so a control name may hold spaces; in `point` below
        // the name is one word.
        std::getline(in >> std::ws, name);
        auto centre = scene ? ControlCentre(*scene, name) : std::nullopt;
        return centre ? Pixel(*centre).dump() : "null";
    }
    if (verb == "point") {
        std::string name;
        double x = NAN, y = NAN;
        in >> name >> x >> y;
        // `point Board 3` ends up here, because the missing Y leaves the stream in a failed state.
        // Words after Y are ignored.
        if (!in || !std::isfinite(x) || !std::isfinite(y)) return nlohmann::json{{"error", "point NAME X Y"}}.dump();
        SceneObject* object = scene ? scene->Find(name) : nullptr;
        if (!object) return "null";
        return Pixel(runner_.WorldToScreen(object->TransformPoint({float(x), float(y)}))).dump();
    }
    return nlohmann::json{{"error", "unknown question: " + question}}.dump();
}

}  // namespace engine

#ifdef __EMSCRIPTEN__
// The page's way in: Module.ccall('lexidrop_inspect', 'string', ['string'], [question]).
// The answer stays valid until the next question.
extern "C" EMSCRIPTEN_KEEPALIVE const char* lexidrop_inspect(const char* question) {
    static std::string answer;
    engine::StateProbe* probe = engine::StateProbe::Current();
    answer =
        probe ? probe->Answer(question ? question : "") : nlohmann::json{{"error", "the game has not started"}}.dump();
    return answer.c_str();
}
#endif
