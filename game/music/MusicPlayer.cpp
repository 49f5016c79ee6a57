#include "game/music/MusicPlayer.h"

#include <chrono>
#include <cstdint>
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/core/Services.h"
#include "engine/platform/Platform.h"
#include "engine/store/KeyValueStore.h"
#include "game/music/MusicComposer.h"

namespace {
// What the platform is playing, kept across scenes so the next scene can carry on with it.
struct Playing {
    const engine::Platform* on = nullptr;
    std::string name;
};
Playing& playing() {
    static Playing p;
    return p;
}
// A name left from another platform (a previous run in the same process) means nothing plays.
std::string& playingName() {
    Playing& p = playing();
    if (p.on != engine::Services::platform) p = {engine::Services::platform, {}};
    return p.name;
}
}  // namespace

bool MusicPlayer::SavedOn() { return engine::Prefs::GetInt("Music", 1) == 1; }

const std::string& MusicPlayer::Playing() { return playingName(); }

void MusicPlayer::SetOn(bool on) {
    engine::Prefs::SetInt("Music", on ? 1 : 0);
    Apply();
}

void MusicPlayer::Start() { Apply(); }

void MusicPlayer::Apply() {
    engine::Platform* platform = engine::Services::platform;
    const std::string want = on() ? loop : std::string();
    if (want == playingName()) return;
    playingName() = want;
    if (!platform) return;
    if (want.empty()) {
        platform->PlayMusic(nullptr, 0.f);
        return;
    }
    // A fresh seed each time: the music of one evening is not the music of the next. Not from
    // the game's random draws: a scene with music must deal the same board for a seed as one
    // without (the scripts and replays rely on it).
    static uint64_t calls = 0;
    const auto seed =
        uint64_t(std::chrono::steady_clock::now().time_since_epoch().count()) ^ (++calls * 0x9E3779B97F4A7C15ull);
    music::Style style = want == "gameLoop" ? music::GameStyle() : music::MenuStyle();
    platform->PlayMusic(std::make_shared<music::GenerativeMusic>(std::move(style), seed), 1.f);
}

void MusicPlayer::DumpState(nlohmann::json& dump) const {
    dump["music"] = {{"on", on()},
                     {"playing", playingName().empty() ? nlohmann::json(nullptr) : nlohmann::json(playingName())}};
}
