#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "game/ads/Analytics.h"

// The player's data dashboard: one self-contained HTML page (inline style and an inline SVG
// chart, no scripts, nothing fetched) of everything the game has recorded about the player:
// the saved values and the gameplay events. Texts come from the "privacy" text tables in the
// player's language; everything taken from the data is escaped.
struct DashboardData {
    std::vector<analytics::Event> events;                                       // oldest first
    std::vector<std::pair<std::string, std::variant<int, std::string>>> saved;  // every saved key
    int64_t generatedAtMs = 0;
    std::string dataFolder;  // where it all lives, for the page's last line
    size_t eventLimit = analytics::kMaxEvents;
};

std::string BuildDashboardPage(const DashboardData& data);

// Text made safe to stand in HTML text or in a double-quoted attribute.
std::string HtmlEscape(const std::string& text);
