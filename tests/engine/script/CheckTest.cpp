/*
 * Checks how ScenarioRunner::Check judges one condition on a JSON dump of the game's state. A
 * condition is a dotted path, an operator and a value given as text; Check returns whether it
 * holds and fills in what it saw and any error. A table of cases runs against one fixed dump, and
 * each failure prints both texts. A separate test feeds in bytes that are not UTF-8, through Check
 * and through DumpJson.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/JsonText.h"
#include "engine/script/ScenarioRunner.h"

using engine::ScenarioRunner;

namespace {
const nlohmann::json kDump = nlohmann::json::parse(R"({
  "scene": "Game",
  "timeScale": 1,
  "prefs": {"Diamond": 2000, "Language": "En", "0_Score": 114},
  "board": {"currentState": "move", "cells": [[0, 1], [null, 86]]},
  "ui": {"shown": ["startGamePanel"], "texts": {"storePanel/diamondText": "1.9K", "timeText": "60.0"},
         "buttons": {"completedNextButton": {"interactable": false, "shown": true}}},
  "sounds": ["PlayGemBreak", "PlayExplode"],
  "round": {"roundTime": 42.5049}
})");

struct Case {
    const char* path;
    const char* op;
    // Always text, as a script would write it, even where the dump holds a number, a boolean or
    // null: "2000" must match 2000.
    const char* value;
    bool holds;
};

class CheckTable : public ::testing::TestWithParam<Case> {};
}  // namespace

TEST_P(CheckTable, Evaluates) {
    const Case& c = GetParam();
    std::string seen, error;
    EXPECT_EQ(ScenarioRunner::Check(kDump, c.path, c.op, c.value, seen, error), c.holds)
        << c.path << " " << c.op << " " << c.value << " seen " << seen << " " << error;
}

// Paths split at dots only, so "storePanel/diamondText" is a single key, and a number picks an
// array element: cells.0.1 is 1. A place that does not exist is not null: cells.5.5 fails "==
// null" while cells.1.0 passes. A missing path fails "==" but satisfies "lacks". "~=" allows a
// small difference: 42.5049 passes for 42.5, 0.0049 away, and fails for 42.4, 0.1049 away.
INSTANTIATE_TEST_SUITE_P(
    Dump, CheckTable,
    ::testing::Values(Case{"scene", "==", "Game", true}, Case{"scene", "!=", "Main", true},
                      Case{"prefs.Diamond", ">=", "2000", true}, Case{"prefs.Diamond", "<", "2000", false},
                      Case{"prefs.Language", "==", "En", true}, Case{"prefs", "has", "0_Score", true},
                      Case{"prefs", "lacks", "1_Score", true}, Case{"prefs", "has", "1_Score", false},
                      Case{"board.cells.0.1", "==", "1", true}, Case{"board.cells.1.0", "==", "null", true},
                      Case{"board.cells.1.1", "==", "86", true}, Case{"board.cells.5.5", "==", "null", false},
                      Case{"ui.texts.storePanel/diamondText", "==", "1.9K", true},
                      Case{"ui.buttons.completedNextButton.interactable", "==", "false", true},
                      Case{"ui.shown", "has", "startGamePanel", true}, Case{"ui.shown", "lacks", "pausePanel", true},
                      Case{"sounds", "has", "PlayExplode", true}, Case{"round.roundTime", "~=", "42.5", true},
                      Case{"round.roundTime", "~=", "42.4", false}, Case{"timeScale", "==", "1", true},
                      Case{"missing.key", "==", "1", false}, Case{"missing.key", "lacks", "x", true},
                      Case{"ui.texts.timeText", "==", "60.0", true}));

// Saved texts and log lines need not be UTF-8. Checking and printing them must neither throw
// nor print anything but JSON: bad bytes come out as U+FFFD.
TEST(CheckText, BytesThatAreNotUtf8NeitherThrowNorLeaveTheDumpInvalid) {
    // FF and FE can never occur in UTF-8, and C3 needs a continuation byte that 28, a plain "(",
    // is not. The bad bytes sit in a value, a key and an array element, so each place is covered.
    nlohmann::json dump = {{"prefs", {{"Name", "bad \xFF\xFE"}, {"Key\xC3\x28", 3}}},
                           {"log", {"level file 'levels/\xE9t\xE9.json' is missing"}}};
    std::string seen, error;
    EXPECT_FALSE(ScenarioRunner::Check(dump, "prefs.Name", "==", "x", seen, error));
    // The seen text is JSON, quotes included, and each bad byte becomes its own U+FFFD, written EF
    // BF BD.
    EXPECT_EQ(seen, "\"bad \xEF\xBF\xBD\xEF\xBF\xBD\"");
    EXPECT_TRUE(ScenarioRunner::Check(dump, "log", "lacks", "x", seen, error));
    const std::string line = engine::DumpJson(dump);
    const auto back = nlohmann::json::parse(line);  // throws on bytes that are not UTF-8
    EXPECT_EQ(back["prefs"]["Name"], "bad \xEF\xBF\xBD\xEF\xBF\xBD");
    // Only the C3 is replaced; the "(" after it is valid and stays in the key.
    EXPECT_TRUE(back["prefs"].contains("Key\xEF\xBF\xBD("));
}
