// The scenario commands and dump keys of the menus: another rewards file, and whether the
// game has been asked to quit.
#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/app/Engine.h"
#include "engine/script/ScenarioRunner.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/GameSession.h"

using engine::ScenarioRunner;

void RegisterMenuCommands(ScenarioRunner& runner) {
    runner.AddCommand("rewards", {[](ScenarioRunner& r, const ScenarioRunner::Line& l) {
                                      std::error_code ec;
                                      std::string path = r.ResolvePath(l.rest);
                                      if (!std::filesystem::is_regular_file(path, ec))
                                          return r.BadLine(l, "cannot read rewards file " + l.rest);
                                      GameSession::rewardsPath = std::filesystem::absolute(path, ec).string();
                                  },
                                  1, -1});
    runner.AddDumpKeys([&runner](nlohmann::json& dump) {
        dump["app"] = {{"quitRequested", runner.engine().quitRequested()}};
    });
}
