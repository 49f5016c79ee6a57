/*
 * Runs a game from a line-based text script, for unattended checks and demonstrations. RunFile
 * reads the script and hands it to RunText, which parses all of it before the first command runs,
 * so an unknown command or a wrong argument count stops it with nothing played. Commands inject
 * input and advance the engine through Step or StepWithin, which collect sounds and log lines
 * after a frame. Checks read a JSON picture of the game built by Dump and walked by dotted path.
 * The result is 0 when all went well, 1 after a failed expectation and 2 for a script error.
 */
#include "engine/script/ScenarioRunner.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string_view>

#include "engine/app/Engine.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SoundLog.h"
#include "engine/core/TextFile.h"
#include "engine/core/Time.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/render/Camera.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {
// Carriage returns count as blanks, so a script with CRLF line ends parses like one with plain LF.
// The early return for an all-blank string matters: substr would throw if started at npos.
std::string Trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return "";
    size_t e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

std::vector<std::string> Words(const std::string& s) {
    std::istringstream in(s);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// Succeeds only if the whole string is one finite number: "3x", "inf", "nan" and an overflowing
// "1e999" are all refused. The empty string needs its own test, since strtod consumes nothing
// there and the end test would then pass with a value of 0. The output may be written even when
// the result is false.
bool ParseNumber(const std::string& s, double& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return end && *end == '\0' && std::isfinite(out);
}

// A whole number in [min, max], written in full: "4294967298" for a 32-bit count is refused,
// not cut down to 2.
bool ParseInt(const std::string& s, long long& out, long long min = LLONG_MIN, long long max = LLONG_MAX) {
    // strtoll skips leading blanks by itself, so they have to be refused here for the text to
    // count as a whole number written in full.
    if (s.empty() || std::isspace(static_cast<unsigned char>(s[0]))) return false;
    char* end = nullptr;
    // strtoll sets errno on overflow but does not clear it on success, so a stale ERANGE from
    // earlier work would make a good number fail.
    errno = 0;
    out = std::strtoll(s.c_str(), &end, 10);
    return end && *end == '\0' && errno == 0 && out >= min && out <= max;
}

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// Scripts are typed by hand or made by tools; a few megabytes is already a very long one.
constexpr std::size_t kMaxScriptBytes = std::size_t(8) << 20;

// Walks a dotted path; list entries by index. Null when any step is missing.
const nlohmann::json* Resolve(const nlohmann::json& root, const std::string& path, std::string* missingAt = nullptr) {
    // The result points into the given tree and is valid only as long as that tree lives. For
    // example "items.1.name" takes the key "items", then entry 1 of the list (the second one),
    // then the key "name" inside it.
    const nlohmann::json* cur = &root;
    size_t start = 0;
    // The comparison is <= so that a path ending in a dot still gets its last, empty key looked
    // up, instead of quietly resolving to the parent.
    while (start <= path.size()) {
        size_t dot = path.find('.', start);
        std::string key = path.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        if (cur->is_object()) {
            auto it = cur->find(key);
            if (it == cur->end()) {
                if (missingAt) *missingAt = key;
                return nullptr;
            }
            cur = &*it;
        } else if (cur->is_array()) {
            long long idx;
            // List steps must be plain indexes inside the list. "-1" does not count from the end;
            // it is missing like any other bad index.
            if (!ParseInt(key, idx) || idx < 0 || size_t(idx) >= cur->size()) {
                if (missingAt) *missingAt = key;
                return nullptr;
            }
            cur = &(*cur)[size_t(idx)];
        } else {
            // Steps are left over but the current value is a plain number, text, flag or null, so
            // there is nothing to descend into.
            if (missingAt) *missingAt = key;
            return nullptr;
        }
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    return cur;
}

// Turns the text of a script value into JSON, trying the number form first, so 3 and 3.0 both
// become the double 3. Quotes force a text: "3" in quotes stays a string, and so do "true" and
// "null". The outer quotes are dropped, but backslash escapes inside are kept as typed. Whatever
// matches no form is taken as a bare text.
nlohmann::json ParseValue(const std::string& raw) {
    std::string v = Trim(raw);
    double d;
    if (ParseNumber(v, d)) return d;
    if (v == "true") return true;
    if (v == "false") return false;
    if (v == "null") return nullptr;
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"') return v.substr(1, v.size() - 2);
    return v;
}

// The order of arguments matters: a is the value from the game and b the one written in the
// script, and only a is converted. A flag compares with a number as 0 or 1, and a numeric text is
// parsed, but a number in the game never equals a quoted text in the script.
bool Equal(const nlohmann::json& a, const nlohmann::json& b) {
    if (a.is_number() && b.is_number()) {
        double x = a.get<double>(), y = b.get<double>();
        // The tolerance is relative for large values and absolute below 1: around 2000000 a
        // difference of 0.002 still counts as equal, while for values within 1 the limit is 1e-9.
        return std::fabs(x - y) <= 1e-9 * std::max(1.0, std::max(std::fabs(x), std::fabs(y)));
    }
    if (a.is_boolean() && b.is_number()) return double(a.get<bool>()) == b.get<double>();
    if (a.is_string() && b.is_number()) {
        // A text widget showing "3" equals the number 3 written in a script.
        double x;
        return ParseNumber(a.get<std::string>(), x) && Equal(nlohmann::json(x), b);
    }
    return a == b;
}

// Key names are matched exactly, in lower case. The map is built on first use and shared from then
// on.
const std::map<std::string, Key>& KeyNames() {
    static const std::map<std::string, Key> names{{"escape", Key::Escape},       {"enter", Key::Enter},
                                                  {"backspace", Key::Backspace}, {"left", Key::Left},
                                                  {"right", Key::Right},         {"delete", Key::Delete}};
    return names;
}
}  // namespace

// The built-ins are registered first, so a later AddCommand with the same name replaces a
// built-in.
ScenarioRunner::ScenarioRunner(Engine& engine) : engine_(engine) { RegisterBuiltins(); }

void ScenarioRunner::AddCommand(const std::string& name, Command command) { commands_[name] = std::move(command); }

// Writers run in the order they were added, at the very end of each Dump, on the same object as
// everything before them, so they can add to or overwrite earlier keys.
void ScenarioRunner::AddDumpKeys(std::function<void(nlohmann::json&)> writer) {
    dumpWriters_.push_back(std::move(writer));
}

// Drains run only in TakeDump, after the dump is complete. Plain Dump calls, as made by expect,
// until and say, leave them alone.
void ScenarioRunner::AddDumpDrain(std::function<void()> drain) { dumpDrains_.push_back(std::move(drain)); }

// Tests one value of the dump against the script's text. It fills seen with what was found, for
// the failure message, and sets error only when the comparison itself makes no sense. A missing
// path fails every operator except "lacks", and that includes "!=".
bool ScenarioRunner::Check(const nlohmann::json& dump, const std::string& path, const std::string& op,
                           const std::string& value, std::string& seen, std::string& error) {
    std::string missingAt;
    const nlohmann::json* v = Resolve(dump, path, &missingAt);
    seen = v ? DumpJson(*v) : "missing";
    nlohmann::json want = ParseValue(value);
    // For an object these ask about a key, for a list about an entry that Equal accepts. Any other
    // value contains nothing, so "has" fails and "lacks" holds.
    if (op == "has" || op == "lacks") {
        bool present = false;
        if (v && v->is_object() && want.is_string())
            present = v->contains(want.get<std::string>());
        else if (v && v->is_object() && want.is_number())
            present = v->contains(Trim(DumpJson(want)));
        else if (v && v->is_array())
            for (auto& e : *v)
                if (Equal(e, want)) present = true;
        if (!v && op == "has") return false;
        return op == "has" ? present : !present;
    }
    if (!v) return false;
    if (op == "==") return Equal(*v, want);
    if (op == "!=") return !Equal(*v, want);
    // The ordering operators need a real number or a flag. A text such as "3" passes "== 3"
    // through Equal but is refused for "< 4".
    if (!v->is_number() && !v->is_boolean()) {
        error = "not a number";
        return false;
    }
    if (!want.is_number()) {
        error = "compare with a number";
        return false;
    }
    // Flags take part as 0 and 1, so "> 0" holds for true.
    double a = v->is_boolean() ? double(v->get<bool>()) : v->get<double>();
    double b = want.get<double>();
    if (op == "<") return a < b;
    if (op == "<=") return a <= b;
    if (op == ">") return a > b;
    if (op == ">=") return a >= b;
    // Near equality within a fixed 0.01, limit included. The extra 1e-9 absorbs rounding: 1.26 -
    // 1.25 comes out slightly above 0.01 in doubles and would otherwise fail.
    if (op == "~=") return std::fabs(a - b) <= 0.01 + 1e-9;
    error = "unknown operator " + op;
    return false;
}

// Moves the pending entries of the two global logs onto the runner's own lists, where they pile up
// until TakeDump clears them. That is why a check can still see a sound played many frames ago.
void ScenarioRunner::Drain() {
    for (auto& s : SoundLog::Take()) sounds_.push_back(std::move(s));
    for (auto& l : Log::TakeRecent()) log_.push_back(std::move(l.text));
}

// Tells loops that no more frames will run. The two causes differ: stopped_ also ends the script,
// while a quit only ends the frames and leaves later commands running.
bool ScenarioRunner::Halted() const { return stopped_ || engine_.quitRequested(); }

// The single-frame step behind nearly every command. With no scene loaded yet, it loads firstScene
// before the frame, so a script's own scene command, if it comes earlier, takes precedence.
void ScenarioRunner::Step() {
    if (stopped_) return;
    // The count goes up before the test, so a budget of 100 lets 100 steps through and the 101st
    // stops the script. Steps asked for after a quit are counted as well. A budget of 0 or less
    // means no limit.
    if (maxFrames > 0 && ++framesRun_ > maxFrames) {
        std::cerr << "note: the script stopped after its budget of " << maxFrames << " frames" << std::endl;
        stopped_ = true;
        return;
    }
    // Once the game has been asked to quit no frame runs, but the script goes on so that what
    // follows can still be checked.
    if (engine_.quitRequested()) return;
    if (!engine_.scene() && !firstScene.empty()) engine_.LoadSceneNow(firstScene);
    engine_.Frame(dt_);
    Drain();
    // pacedUntil_ is the clock time up to which frames have been paid for. Adding dt_ to it,
    // rather than sleeping a fixed dt_, keeps the time spent inside the frame from adding up as
    // drift.
    if (realtime) {
        Platform& p = engine_.platform();
        double now = p.Now();
        if (pacedUntil_ < now - 0.25) pacedUntil_ = now;  // fell behind: don't sprint to catch up
        pacedUntil_ += dt_;
        if (pacedUntil_ > now) p.SleepSeconds(pacedUntil_ - now);
    }
}

// Does the work of one or more Steps for a wait of the given length. Without realtime, or when the
// engine allows no waiting, the fold comes out as 1 and a plain Step runs.
void ScenarioRunner::StepWithin(double seconds) {
    // Frames left in the wait, and how many of them a calm or resting screen may fold into one
    // frame of their summed time, as the window's own loop would leave it alone.
    const int left = std::max(1, int(std::ceil(seconds / double(dt_) - 1e-6)));
    const double mayWait = realtime ? engine_.mayWaitFor() : 0.0;
    const int fold = std::min(left, std::max(1, int(std::ceil(mayWait / double(dt_) - 1e-3))));
    if (fold <= 1 || stopped_ || engine_.quitRequested() || !engine_.scene()) return Step();
    // The whole stretch is charged to the budget up front, so folding frames does not let a script
    // run longer than single steps would.
    if (maxFrames > 0 && (framesRun_ += fold) > maxFrames) {
        std::cerr << "note: the script stopped after its budget of " << maxFrames << " frames" << std::endl;
        stopped_ = true;
        return;
    }
    // The folded frame comes at the end of the stretch it stands for, as the window's own loop
    // steps a frame with the time gone by: one wake-up instead of one a frame. Input ends the
    // stretch early, with the time gone by so far.
    Platform& p = engine_.platform();
    double now = p.Now();
    if (pacedUntil_ < now - 0.25) pacedUntil_ = now;
    const double end = pacedUntil_ + double(fold) * double(dt_);
    if (end > now) p.WaitForInput(end - now);
    now = p.Now();
    // Whole frames that fit the time gone by, kept between 1 and the fold. With a dt of 0.02 and a
    // fold of 5, input arriving after 0.06 s gives 3 frames, so Frame gets 0.06 and the caller's
    // loop waits out the rest. At least one frame runs even if input was already there.
    const int frames = std::clamp(int(std::lround((now - pacedUntil_) / double(dt_))), 1, fold);
    engine_.Frame(float(frames) * dt_);
    Drain();
    // Advances by the frames really run and not to the current time, so the rounding above is
    // evened out by the next stretch.
    pacedUntil_ += double(frames) * double(dt_);
}

void ScenarioRunner::RunFrames(int n) {
    for (int i = 0; i < n && !Halted(); ++i) Step();
}

// Builds the state without using it up, so it may be called as often as needed. Parts are written
// in a fixed order into one object: basics, UI, components, camera, added writers. On an equal key
// the later one can replace the earlier.
nlohmann::json ScenarioRunner::Dump() {
    // Picks up what was logged since the last frame, for instance by a scene command, which runs
    // no frame of its own.
    Drain();
    nlohmann::json d = nlohmann::json::object();
    Scene* scene = engine_.scene();
    d["scene"] = scene ? scene->name() : "";
    d["timeScale"] = Time::timeScale;
    d["frame"] = Time::frameCount;
    d["unscaledTime"] = Time::unscaledTime;
    nlohmann::json prefs = nlohmann::json::object();
    for (auto& [key, value] : Prefs::Store().All()) {
        if (auto* i = std::get_if<int>(&value))
            prefs[key] = *i;
        else
            prefs[key] = std::get<std::string>(value);
    }
    d["prefs"] = prefs;
    d["sounds"] = sounds_;
    d["log"] = log_;
    if (scene) {
        DumpUi(*scene, d);
        for (auto& o : scene->objects()) {
            // A destroyed object can still be in the scene's list; its components must not report
            // state any more.
            if (o->IsDestroyed()) continue;
            for (auto& c : o->components()) c->DumpState(d);
        }
    }
    // Without a main camera the key is left out altogether, so a check on camera.x sees "missing"
    // instead of zeros.
    if (Camera* cam = Camera::main()) {
        Vec2 p = cam->object().position();
        d["camera"] = {{"x", p.x}, {"y", p.y}, {"size", cam->orthographicSize}};
    }
    for (auto& w : dumpWriters_) w(d);
    return d;
}

// The consuming form, used by the dump command: the lists are cleared only after the copy is made,
// so each printed dump holds the sounds and log lines since the one before.
nlohmann::json ScenarioRunner::TakeDump() {
    nlohmann::json d = Dump();
    sounds_.clear();
    log_.clear();
    for (auto& drain : dumpDrains_) drain();
    return d;
}

// Records the failure but lets the script go on, so one run can report several failed
// expectations. The message goes to standard output, among the script's results.
void ScenarioRunner::ExpectFailed(const Line& line, const std::string& message) {
    failed_ = true;
    std::cout << "expect failed: line " << line.number << ": " << message << std::endl;
}

// Ends the script after the current command, with result 2, which outranks failed expectations.
// The message goes to standard error. It does return, so a command must leave by itself after
// calling it.
void ScenarioRunner::BadLine(const Line& line, const std::string& message) {
    std::cerr << "script error: line " << line.number << ": " << message << std::endl;
    stopped_ = true;
    exitCode_ = 2;
}

// With no main camera the world position is passed on as if it were pixels.
Vec2 ScenarioRunner::WorldToScreen(Vec2 world) const {
    Camera* cam = Camera::main();
    return cam ? cam->WorldToScreen(world) : world;
}

// The event is injected first and the frame run after it, so the press is there for that frame to
// handle.
void ScenarioRunner::PointerDown(Vec2 px) {
    engine_.Inject({PlatformEvent::Type::PointerDown, px});
    Step();
}

void ScenarioRunner::PointerUp(Vec2 px) {
    engine_.Inject({PlatformEvent::Type::PointerUp, px});
    Step();
}

// Press and release get a frame each, so the game sees the button held for one frame instead of
// both changes at once.
void ScenarioRunner::Click(Vec2 px) {
    PointerDown(px);
    PointerUp(px);
}

void ScenarioRunner::TypeText(const std::string& utf8) {
    // Typing goes to the focused field; with none, to the first shown one, as a player would tap it first.
    if (!InputField::Focused() && engine_.scene())
        if (auto* field = engine_.scene()->FindObjectOfType<InputField>()) field->Focus();
    // One key press a frame, a code point at a time, as a player's keyboard would send them.
    size_t i = 0;
    // The length of a code point is read from its first byte: "ş" is C5 9F, and C5 >> 5 is 6, so
    // two bytes go out together. A stray continuation byte is sent alone, and substr cuts a
    // sequence that the text's end breaks off. Stops early once no more frames can run.
    while (i < utf8.size() && !Halted()) {
        unsigned char c = static_cast<unsigned char>(utf8[i]);
        size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
        PlatformEvent e{PlatformEvent::Type::Text};
        e.text = utf8.substr(i, len);
        engine_.Inject(e);
        Step();
        i += len;
    }
}

// An unknown name is a script error and ends the run; no frame is stepped for it.
void ScenarioRunner::PressKey(const std::string& name, const Line& line) {
    auto it = KeyNames().find(name);
    if (it == KeyNames().end()) {
        BadLine(line, "unknown key '" + name + "' (escape, enter, backspace)");
        return;
    }
    PlatformEvent e{PlatformEvent::Type::Key};
    e.key = it->second;
    engine_.Inject(e);
    Step();
}

// Fills the command table. The two numbers after each function are the least and most arguments,
// with -1 for no upper limit. Parse enforces them, so the functions index l.args up to the minimum
// without checking. Commands whose last part may contain spaces use l.rest instead of the split
// words.
void ScenarioRunner::RegisterBuiltins() {
    AddCommand("seed", {[](ScenarioRunner& r, const Line& l) {
                            long long n;
                            // Negative seeds are accepted and wrap to unsigned: -1 becomes the
                            // largest 64-bit value.
                            if (!ParseInt(l.args[0], n)) return r.BadLine(l, "seed needs a whole number");
                            Random::Seed(uint64_t(n));
                            if (r.onSeed) r.onSeed(uint64_t(n));
                        },
                        1, 1});
    AddCommand("dt", {[](ScenarioRunner& r, const Line& l) {
                          double s;
                          // Zero is refused here because the step length is also a divisor in
                          // StepWithin.
                          if (!ParseNumber(l.args[0], s) || s <= 0 || s > 1)
                              return r.BadLine(l, "dt needs seconds in (0, 1]");
                          r.dt_ = float(s);
                      },
                      1, 1});
    AddCommand("prefs", {[](ScenarioRunner& r, const Line& l) {
                             const std::string& kind = l.args[0];
                             if (kind == "delete" && l.args.size() == 2) return Prefs::DeleteKey(l.args[1]);
                             if (kind == "int" && l.args.size() == 3) {
                                 long long n;
                                 // The range passed to ParseInt is what makes the narrowing to int
                                 // below lossless.
                                 if (!ParseInt(l.args[2], n, INT_MIN, INT_MAX))
                                     return r.BadLine(l, "prefs int needs a whole number from " +
                                                             std::to_string(INT_MIN) + " to " +
                                                             std::to_string(INT_MAX));
                                 return Prefs::SetInt(l.args[1], int(n));
                             }
                             if (kind == "text" && l.args.size() >= 2) {
                                 // VALUE is the rest of the line after the key, spaces and all.
                                 std::string afterKind = Trim(l.rest.substr(l.rest.find(kind) + kind.size()));
                                 std::string value = Trim(afterKind.substr(l.args[1].size()));
                                 return Prefs::SetString(l.args[1], value);
                             }
                             r.BadLine(l, "prefs int KEY N | prefs text KEY VALUE | prefs delete KEY");
                         },
                         2, -1});
    AddCommand("scene", {[](ScenarioRunner& r, const Line& l) {
                             if (!r.engine().LoadSceneNow(l.args[0])) r.BadLine(l, "no scene named " + l.args[0]);
                         },
                         1, 1});
    // A count of 0 is allowed and runs nothing. A quit or a spent budget ends the run early.
    AddCommand("frames", {[](ScenarioRunner& r, const Line& l) {
                              long long n;
                              if (!ParseInt(l.args[0], n, 0, INT_MAX))
                                  return r.BadLine(l, "frames needs a count from 0 to " + std::to_string(INT_MAX));
                              r.RunFrames(int(n));
                          },
                          1, 1});
    AddCommand("wait", {[](ScenarioRunner& r, const Line& l) {
                            double s;
                            if (!ParseNumber(l.args[0], s) || s < 0) return r.BadLine(l, "wait needs seconds");
                            // Measured in the game's unscaled time, not in frames or clock time.
                            // The microsecond taken off keeps rounding from costing an extra
                            // frame, and makes "wait 0" run none at all.
                            double until = Time::unscaledTime + s - 1e-6;
                            while (Time::unscaledTime < until && !r.Halted()) r.StepWithin(until - Time::unscaledTime);
                        },
                        1, 1});
    AddCommand("until", {[](ScenarioRunner& r, const Line& l) {
                             std::vector<std::string> a = l.args;
                             double limit = 30.0;
                             double s;
                             // A last number is the time limit only if a value is left without it:
                             // "until hp == 3" waits up to 30 s for 3, and "until hp == 3 5" waits
                             // up to 5 s for 3.
                             if (a.size() >= 4 && ParseNumber(a.back(), s)) {
                                 limit = s;
                                 a.pop_back();
                             }
                             std::string value;
                             // The value is joined again from the split words, so several blanks
                             // in a row inside it become one.
                             for (size_t i = 2; i < a.size(); ++i) value += (i > 2 ? " " : "") + a[i];
                             double until = Time::unscaledTime + limit;
                             std::string seen, error;
                             while (true) {
                                 // Checked before stepping, so a condition that already holds
                                 // costs no frame, and the state after the last frame is still
                                 // looked at before giving up.
                                 if (Check(r.Dump(), a[0], a[1], value, seen, error)) return;
                                 if (Time::unscaledTime >= until || r.Halted()) break;
                                 r.Step();
                             }
                             r.ExpectFailed(l, a[0] + " " + a[1] + " " + value + " not reached in " +
                                                   std::to_string(limit) + " s (seen " + seen + ")");
                         },
                         3, -1});
    AddCommand("expect", {[](ScenarioRunner& r, const Line& l) {
                              std::string rest = l.rest;
                              std::string path = l.args[0], op = l.args[1];
                              // The operator is searched for after the path, since the path may
                              // contain the same letters, as in "hash.x has y". Taking the value
                              // from the raw line keeps its inner spacing.
                              size_t at = rest.find(op, rest.find(path) + path.size());
                              std::string value = Trim(rest.substr(at + op.size()));
                              std::string seen, error;
                              if (!Check(r.Dump(), path, op, value, seen, error))
                                  r.ExpectFailed(l, path + " " + op + " " + value + " (seen " + seen +
                                                        (error.empty() ? "" : ", " + error) + ")");
                          },
                          2, -1});
    AddCommand("dump", {[](ScenarioRunner& r, const Line&) {
                            // Saved texts and log lines come from outside and need not be UTF-8;
                            // the line must still be JSON, so bad bytes print as U+FFFD.
                            std::cout << DumpJson(r.TakeDump()) << std::endl;
                        },
                        0, 0});
    AddCommand("screenshot", {[](ScenarioRunner& r, const Line& l) {
                                  if (!r.engine().Screenshot(l.rest)) r.BadLine(l, "cannot save " + l.rest);
                              },
                              1, -1});
    AddCommand("pointer", {[](ScenarioRunner& r, const Line& l) {
                               double x, y;
                               // Far past any screen a world position stops meaning anything
                               // (and no longer fits the pixel maths).
                               constexpr double kFar = 1e6;
                               if (!ParseNumber(l.args[1], x) || !ParseNumber(l.args[2], y) || std::fabs(x) > kFar ||
                                   std::fabs(y) > kFar)
                                   return r.BadLine(l, "pointer down|up WX WY (world units, within a million)");
                               Vec2 px = r.WorldToScreen({float(x), float(y)});
                               if (l.args[0] == "down")
                                   r.PointerDown(px);
                               else if (l.args[0] == "up")
                                   r.PointerUp(px);
                               else
                                   r.BadLine(l, "pointer down|up WX WY");
                           },
                           3, 3});
    // The whole rest of the line is the control's name, so names with spaces work. A control that
    // is not shown costs one frame and a note, not a failure; a shown one costs two frames.
    AddCommand("click", {[](ScenarioRunner& r, const Line& l) {
                             Scene* s = r.engine().scene();
                             auto centre = s ? ControlCentre(*s, l.rest) : std::nullopt;
                             if (!centre) {
                                 // A hidden control does for the script what it does for a player: nothing.
                                 std::cerr << "note: line " << l.number << ": " << l.rest << " is not shown"
                                           << std::endl;
                                 r.Step();
                                 return;
                             }
                             r.Click(*centre);
                         },
                         1, -1});
    // Prints its text; {PATH} is replaced by that value of the state dump ("score {round.roundScore}").
    AddCommand("say",
               {[](ScenarioRunner& r, const Line& l) {
                    std::string out;
                    nlohmann::json dump;
                    for (size_t i = 0; i < l.rest.size(); ++i) {
                        // A brace with no closing partner on the line is printed as it stands.
                        size_t close = l.rest[i] == '{' ? l.rest.find('}', i) : std::string::npos;
                        if (close == std::string::npos) {
                            out += l.rest[i];
                            continue;
                        }
                        // The dump is made at the first placeholder and reused for the others, so
                        // all values in one line come from the same moment and a plain text needs
                        // no dump.
                        if (dump.is_null()) dump = r.Dump();
                        std::string path = l.rest.substr(i + 1, close - i - 1);
                        // "{PATH:N}" prints a number with N decimals (0: a whole number).
                        int decimals = 1;
                        bool asked = false;
                        // Only a whole number from 0 to 9 after the last colon is a format;
                        // anything else stays part of the path. A value of 12.34 prints as 12.3 by
                        // default and as 12 with ":0". An integer 7 prints as 7, but as 7.00 with
                        // ":2".
                        if (size_t colon = path.rfind(':'); colon != std::string::npos) {
                            double n;
                            if (ParseNumber(path.substr(colon + 1), n) && n >= 0 && n <= 9 && n == std::floor(n)) {
                                decimals = int(n);
                                asked = true;
                                path.resize(colon);
                            }
                        }
                        const nlohmann::json* v = Resolve(dump, path);
                        if (!v)
                            out += "?";
                        else if (v->is_string())
                            out += v->get<std::string>();
                        else if (v->is_number_float() || (v->is_number() && asked)) {
                            char buf[48];
                            std::snprintf(buf, sizeof buf, "%.*f", decimals, v->get<double>());
                            out += buf;
                        } else
                            out += DumpJson(*v);
                        // Jumps to the closing brace; the loop's own step then moves past it. Text
                        // put in for a placeholder is not searched for braces again.
                        i = close;
                    }
                    std::cout << out << std::endl;
                },
                0, -1});
    // wheel NAME NOTCHES: turns a mouse wheel over the named control (positive scrolls up).
    AddCommand("wheel", {[](ScenarioRunner& r, const Line& l) {
                             double notches;
                             if (!ParseNumber(l.args[1], notches)) return r.BadLine(l, "wheel NAME NOTCHES");
                             Scene* s = r.engine().scene();
                             auto centre = s ? ControlCentre(*s, l.args[0]) : std::nullopt;
                             if (!centre) {
                                 std::cerr << "note: line " << l.number << ": " << l.args[0] << " is not shown"
                                           << std::endl;
                                 r.Step();
                                 return;
                             }
                             PlatformEvent e{PlatformEvent::Type::Wheel};
                             e.position = *centre;
                             e.wheel = float(notches);
                             r.engine().Inject(e);
                             r.Step();
                         },
                         2, 2});
    // swipe NAME DX DY: presses on the named control, moves the pointer by DX, DY screen pixels
    // over a few frames (y down, as on the screen) and lets go: a finger's drag of a list.
    AddCommand("swipe", {[](ScenarioRunner& r, const Line& l) {
                             double dx, dy;
                             if (!ParseNumber(l.args[1], dx) || !ParseNumber(l.args[2], dy))
                                 return r.BadLine(l, "swipe NAME DX DY");
                             Scene* s = r.engine().scene();
                             auto centre = s ? ControlCentre(*s, l.args[0]) : std::nullopt;
                             if (!centre) {
                                 std::cerr << "note: line " << l.number << ": " << l.args[0] << " is not shown"
                                           << std::endl;
                                 r.Step();
                                 return;
                             }
                             // One frame for the press, eight for the moves and one for the
                             // release. With DX 80 the moves land at 10, 20 and so on up to 80,
                             // and the release is at the same point as the last move.
                             constexpr int kSteps = 8;
                             r.PointerDown(*centre);
                             for (int i = 1; i <= kSteps; ++i) {
                                 PlatformEvent e{PlatformEvent::Type::PointerMove};
                                 e.position = *centre + Vec2{float(dx), float(dy)} * (float(i) / kSteps);
                                 r.engine().Inject(e);
                                 r.Step();
                             }
                             r.PointerUp(*centre + Vec2{float(dx), float(dy)});
                         },
                         3, 3});
    // screen W H: gives the headless screen a new size (a phone turned, a desktop window).
    AddCommand("screen",
               {[](ScenarioRunner& r, const Line& l) {
                    long long w, h;
                    if (!ParseInt(l.args[0], w) || !ParseInt(l.args[1], h) || w < 16 || h < 16 || w > 8192 || h > 8192)
                        return r.BadLine(l, "screen W H (16 to 8192 pixels)");
                    // A window is resized too, so a person can watch a script try shapes.
                    if (!r.engine().platform().SetScreenSize(int(w), int(h))) {
                        std::cerr << "note: line " << l.number << ": this screen keeps its own size" << std::endl;
                        return;
                    }
                    r.Step();
                },
                2, 2});
    AddCommand("type", {[](ScenarioRunner& r, const Line& l) { r.TypeText(l.rest); }, 1, -1});
    AddCommand("key", {[](ScenarioRunner& r, const Line& l) { r.PressKey(l.args[0], l); }, 1, 1});
}

// Splits the text into command lines and checks names and argument counts, but not the arguments'
// meaning, which each command judges when it runs. It returns false at the first bad line, after
// reporting it.
bool ScenarioRunner::Parse(const std::string& text, std::vector<Line>& out) {
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    Line* open = nullptr;
    while (std::getline(in, raw)) {
        ++number;
        std::string t = Trim(raw);
        // Inside a block, lines are stored trimmed and unchecked for the command that owns them;
        // blank lines and comments are dropped. Blocks do not nest here: the first "end" closes
        // the open one.
        if (open) {
            if (t == "end") {
                open = nullptr;
            } else if (!t.empty() && t[0] != '#') {
                open->block.push_back(t);
            }
            continue;
        }
        if (t.empty() || t[0] == '#') continue;
        Line line;
        line.number = number;
        auto words = Words(t);
        line.command = words[0];
        line.args.assign(words.begin() + 1, words.end());
        // The line is already trimmed, so it begins with the command and cutting off that length
        // leaves the raw arguments.
        line.rest = Trim(t.substr(line.command.size()));
        auto it = commands_.find(line.command);
        if (it == commands_.end()) {
            std::cerr << "script error: line " << number << ": unknown command '" << line.command << "'" << std::endl;
            return false;
        }
        const Command& c = it->second;
        int n = int(line.args.size());
        if (n < c.minArgs || (c.maxArgs >= 0 && n > c.maxArgs)) {
            std::cerr << "script error: line " << number << ": wrong number of arguments for '" << line.command << "'"
                      << std::endl;
            return false;
        }
        out.push_back(std::move(line));
        // A pointer into the vector is fine here only because nothing is pushed while a block is
        // open; a push could move the lines.
        if (c.block) open = &out.back();
    }
    if (open) {
        std::cerr << "script error: line " << open->number << ": '" << open->command << "' has no 'end'" << std::endl;
        return false;
    }
    return true;
}

int ScenarioRunner::RunText(const std::string& text) {
    std::vector<Line> lines;
    // Editors on some systems start a UTF-8 file with a byte-order mark.
    const std::string_view body = std::string_view(text).starts_with(kByteOrderMark)
                                      ? std::string_view(text).substr(kByteOrderMark.size())
                                      : std::string_view(text);
    if (!Parse(std::string(body), lines)) return 2;
    for (const Line& line : lines) {
        // Only stopped_ ends the loop. After a quit the remaining commands still run, with their
        // frames skipped, so expectations at the end are judged.
        if (stopped_) break;
        commands_[line.command].run(*this, line);
    }
    // A script error wins over failed expectations. Running out of the frame budget sets no code
    // of its own, so such a run returns 0 unless an expectation failed.
    if (exitCode_ != 0) return exitCode_;
    return failed_ ? 1 : 0;
}

// A relative path is taken from the script's folder if something exists there; otherwise it is
// returned unchanged and so counts from the working directory. The error_code form of exists
// reports trouble as false instead of throwing.
std::string ScenarioRunner::ResolvePath(const std::string& path) const {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path p(path);
    if (p.is_relative() && !scriptDir.empty() && fs::exists(fs::path(scriptDir) / p, ec))
        return (fs::path(scriptDir) / p).string();
    return path;
}

int ScenarioRunner::RunFile(const std::string& path) {
    // Made absolute first, because a bare file name has an empty parent path, which ResolvePath
    // would treat as no script folder at all.
    scriptDir = std::filesystem::absolute(std::filesystem::path(path)).parent_path().string();
    std::string why;
    const auto text = ReadTextFile(path, kMaxScriptBytes, &why);
    if (!text) {
        std::cerr << "script error: cannot read " << path << ": it " << why << std::endl;
        return 2;
    }
    return RunText(*text);
}

}  // namespace engine
