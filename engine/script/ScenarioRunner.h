#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"

namespace engine {

class Engine;

// Plays a scenario script against the running engine: one command a line, `#` comments,
// block commands closed by `end`. Exit codes: 0 every expect held, 1 an expect failed,
// 2 the script cannot be read or has a bad line. The game adds its own commands and dump keys.
class ScenarioRunner {
public:
    struct Line {
        int number = 0;
        std::string command;
        std::vector<std::string> args;   // whitespace-separated words after the command
        std::string rest;                // everything after the command, trimmed
        std::vector<std::string> block;  // lines inside a block command, up to `end`
    };
    using Handler = std::function<void(ScenarioRunner&, const Line&)>;
    struct Command {
        Handler run;
        int minArgs = 0;
        int maxArgs = -1;  // -1: any
        bool block = false;
    };

    explicit ScenarioRunner(Engine& engine);

    void AddCommand(const std::string& name, Command command);
    void AddDumpKeys(std::function<void(nlohmann::json&)> writer);
    // Run after a `dump` line has printed, like the clearing of `sounds` and `log`: for dump
    // keys that list what happened "since the previous dump".
    void AddDumpDrain(std::function<void()> drain);
    // Sets the seed before anything is loaded (the `seed` command calls it too).
    std::function<void(uint64_t)> onSeed;

    int RunFile(const std::string& path);
    int RunText(const std::string& text);

    // For command handlers.
    Engine& engine() { return engine_; }
    float dt() const { return dt_; }
    void Step();  // one frame at the script's frame time (paced to real time in a window)
    void RunFrames(int n);
    // One step of a wait with `seconds` left: in a window, a calm or resting screen takes the
    // frames the engine lets it skip (Engine::mayWaitFor) as one frame of their summed time,
    // never past the wait's end; otherwise (and always headless) one Step().
    void StepWithin(double seconds);
    nlohmann::json Dump();  // the state dump now; `sounds` and `log` since the last `dump`
    nlohmann::json
    TakeDump();  // Dump(), after which `sounds`, `log` and the drained keys start afresh, as after a `dump` line
    void ExpectFailed(const Line& line, const std::string& message);
    void BadLine(const Line& line, const std::string& message);  // stops the script, exit 2
    // Press and release through the real pointer path, one frame each.
    void PointerDown(Vec2 screenPx);
    void PointerUp(Vec2 screenPx);
    void Click(Vec2 screenPx);
    Vec2 WorldToScreen(Vec2 world) const;
    void TypeText(const std::string& utf8);
    void PressKey(const std::string& name, const Line& line);

    // Paces frames to real time (a person watching a window).
    bool realtime = false;
    // When above 0, the script stops (with a note, keeping its exit status so far) once it
    // has run this many frames: the fuzzer's guard against `frames 2000000000`.
    long long maxFrames = 0;
    // True once the script has stopped, the game has quit or the frame budget is spent;
    // commands that run frames in a loop stop there.
    bool Halted() const;
    // Loaded when the script first runs a frame without having chosen a scene, so that
    // `seed` and `prefs` lines at the top still come before anything is built.
    std::string firstScene;
    // The folder of the script being played; files named in a script are looked up there
    // first, so a script and its data travel together.
    std::string scriptDir;
    std::string ResolvePath(const std::string& path) const;

    // Evaluates `PATH OP VALUE` against a dump; false with the value seen in `seen`.
    static bool Check(const nlohmann::json& dump, const std::string& path, const std::string& op,
                      const std::string& value, std::string& seen, std::string& error);

private:
    void RegisterBuiltins();
    void Drain();
    bool Parse(const std::string& text, std::vector<Line>& out);

    Engine& engine_;
    std::map<std::string, Command> commands_;
    std::vector<std::function<void(nlohmann::json&)>> dumpWriters_;
    std::vector<std::function<void()>> dumpDrains_;
    float dt_ = 1.f / 60.f;
    std::vector<std::string> sounds_;
    std::vector<std::string> log_;
    bool failed_ = false;
    bool stopped_ = false;
    int exitCode_ = 0;
    double pacedUntil_ = 0.0;
    long long framesRun_ = 0;
};

}  // namespace engine
