/*
 * Turns the saved keys and recorded events into one HTML page with its style and chart built in.
 * BuildDashboardPage first lets Levels fold both sources into one row per level, then writes the
 * summary, chart, level table, event list and saved keys into a single stream. Text is escaped
 * exactly once on its way there: T, F and Describe return finished markup, while SavedText,
 * AdKindText and RewardText return raw text that their callers must escape. Levels are 0-based in
 * the data and shown counting from 1. Nothing is kept between calls.
 */
#include "game/ads/Dashboard.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <map>
#include <optional>
#include <sstream>

#include "game/data/UiText.h"

namespace {

using Texts = std::vector<std::pair<std::string, std::string>>;

// The result is ready for the page. Escaping it again would turn the & of each entity into &amp;
// and show the entity's code to the reader.
std::string T(const char* key) { return HtmlEscape(uitext::Get(key)); }
// The table's text and the values are escaped apart, so a value (a saved key, an item name)
// can never reach into the markup, nor be taken for a placeholder.
std::string F(const char* key, const Texts& values) {
    const std::string text = uitext::Get(key);
    std::string out;
    for (size_t i = 0; i < text.size();) {
        // With n given as 3, "Level {n}" becomes "Level 3". A brace that is never closed, or a
        // name that is not in the values, is copied out as it stands.
        const size_t close = text[i] == '{' ? text.find('}', i) : std::string::npos;
        if (close != std::string::npos) {
            const std::string name = text.substr(i + 1, close - i - 1);
            auto it = std::find_if(values.begin(), values.end(), [&](const auto& v) { return v.first == name; });
            if (it != values.end()) {
                out += HtmlEscape(it->second);
                i = close + 1;
                continue;
            }
        }
        // Going byte by byte does not harm UTF-8 text: the escaped characters are all ASCII, and
        // no byte of a multi-byte character has an ASCII value.
        out += HtmlEscape(std::string(1, text[i]));
        ++i;
    }
    return out;
}

std::string LocalTime(int64_t ms) {
    // The division drops the milliseconds; the page shows times to the minute, in the machine's
    // own time zone.
    const std::time_t t = std::time_t(ms / 1000);
    std::tm tm{};
    localtime_r(&t, &tm);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M", &tm);
    return buffer;
}

std::string Seconds(double s) {
    char buffer[32];
    // One decimal, so 12.34 gives "12.3". The size limit cuts an absurdly large number short
    // instead of overrunning the buffer.
    std::snprintf(buffer, sizeof buffer, "%.1f", s);
    return buffer;
}

// The fallback of -1 lies outside the 0-based level range, which lets Levels recognise events that
// carry no level.
int IntOf(const nlohmann::json& data, const char* key, int fallback = -1) {
    auto it = data.find(key);
    return it != data.end() && it->is_number() ? it->get<int>() : fallback;
}
double NumberOf(const nlohmann::json& data, const char* key) {
    auto it = data.find(key);
    return it != data.end() && it->is_number() ? it->get<double>() : 0.0;
}
std::string TextOf(const nlohmann::json& data, const char* key) {
    auto it = data.find(key);
    return it != data.end() && it->is_string() ? it->get<std::string>() : std::string{};
}

// What the saved keys and the events say about one level.
struct LevelRow {
    // The counts come from the journal, which keeps a limited number of events, while best score
    // and stars come from the saved keys. A level can therefore have a score and still show no
    // starts.
    int started = 0, completed = 0, failed = 0;
    std::optional<int> bestScore;
    std::optional<double> fastest;
    int stars = 0;
};

// "12_Score" -> 12; anything else -> none.
std::optional<int> LevelOfKey(const std::string& key, const std::string& suffix) {
    // The length test comes first: it refuses a key that is nothing but the suffix and keeps the
    // subtraction after it from wrapping below zero.
    if (key.size() <= suffix.size() || key.compare(key.size() - suffix.size(), suffix.size(), suffix) != 0)
        return std::nullopt;
    const std::string number = key.substr(0, key.size() - suffix.size());
    // Six digits at most always fit an int, so stoi cannot throw on a long run of digits.
    if (number.empty() || number.size() > 6 || !std::all_of(number.begin(), number.end(), ::isdigit))
        return std::nullopt;
    return std::stoi(number);
}

std::map<int, LevelRow> Levels(const DashboardData& d) {
    // Either source may create a row through operator[], and the map's order puts the levels in
    // ascending order in both chart and table.
    std::map<int, LevelRow> rows;
    for (const auto& [key, value] : d.saved) {
        const int* number = std::get_if<int>(&value);
        // A score counts only when it was saved as a number; text under the same key is passed
        // over.
        if (auto level = LevelOfKey(key, "_Score"); level && number) rows[*level].bestScore = *number;
        // A star key counts by being there, whatever its value. Taking the highest makes the order
        // of the keys irrelevant: 4_Star3 followed by 4_Star1 still gives level 4 three stars.
        for (int s = 1; s <= 3; ++s)
            if (auto level = LevelOfKey(key, "_Star" + std::to_string(s)))
                rows[*level].stars = std::max(rows[*level].stars, s);
    }
    for (const analytics::Event& e : d.events) {
        const int level = IntOf(e.data, "level");
        // Purchases, ads and consent events have no level and drop out here.
        if (level < 0) continue;
        if (e.kind == "levelStarted")
            ++rows[level].started;
        else if (e.kind == "levelFailed")
            ++rows[level].failed;
        else if (e.kind == "levelCompleted") {
            LevelRow& row = rows[level];
            ++row.completed;
            const double s = NumberOf(e.data, "seconds");
            // The first completion sets the time, and later ones replace it only when they are
            // quicker.
            if (!row.fastest || s < *row.fastest) row.fastest = s;
        }
    }
    return rows;
}

std::string Stars(int count) {
    std::string s;
    for (int i = 0; i < count; ++i) s += "\u2605";
    // The dash is an HTML entity, so this result goes into the page as it is and must not pass
    // through HtmlEscape.
    return s.empty() ? "&ndash;" : s;
}

std::string SavedText(const std::vector<std::pair<std::string, std::variant<int, std::string>>>& saved,
                      const std::string& key) {
    // Numbers become decimal text, so a caller comparing with "1" matches both a saved number 1
    // and a saved text "1". A key that is not there gives an empty string.
    for (const auto& [k, v] : saved)
        if (k == key)
            return std::holds_alternative<int>(v) ? std::to_string(std::get<int>(v)) : std::get<std::string>(v);
    return {};
}

std::string AdKindText(const std::string& kind) {
    if (kind == "interstitial") return uitext::Get("privacy.adKindInterstitial");
    if (kind == "rewarded") return uitext::Get("privacy.adKindRewarded");
    // A kind without a text of its own comes back as it was stored, which is why the caller has to
    // escape the result.
    return kind;
}

std::string RewardText(const std::string& type) {
    if (type == "time") return uitext::Get("privacy.rewardTime");
    if (type == "x2") return uitext::Get("privacy.rewardX2");
    if (type == "diamond") return uitext::Get("privacy.rewardDiamond");
    return type;
}

// The event's name and its details, both escaped.
std::pair<std::string, std::string> Describe(const analytics::Event& e) {
    // A stored level 0 reads as "1". For events without a level this gives "0", which the branches
    // for those events do not use.
    const std::string n = std::to_string(IntOf(e.data, "level") + 1);
    if (e.kind == "levelStarted") return {T("privacy.evLevelStarted"), F("privacy.detLevel", {{"n", n}})};
    if (e.kind == "levelCompleted")
        return {T("privacy.evLevelCompleted"),
                F("privacy.detCompleted", {{"n", n},
                                           {"score", std::to_string(IntOf(e.data, "score", 0))},
                                           {"seconds", Seconds(NumberOf(e.data, "seconds"))},
                                           {"stars", std::to_string(IntOf(e.data, "stars", 0))}})};
    if (e.kind == "levelFailed")
        return {T("privacy.evLevelFailed"),
                F("privacy.detFailed", {{"n", n}, {"seconds", Seconds(NumberOf(e.data, "seconds"))}})};
    if (e.kind == "purchase")
        return {T("privacy.evPurchase"),
                F("privacy.detPurchase",
                  {{"item", TextOf(e.data, "item")}, {"price", std::to_string(IntOf(e.data, "price", 0))}})};
    if (e.kind == "adShown") return {T("privacy.evAdShown"), HtmlEscape(AdKindText(TextOf(e.data, "kind")))};
    if (e.kind == "adRewarded") return {T("privacy.evAdRewarded"), HtmlEscape(RewardText(TextOf(e.data, "reward")))};
    if (e.kind == "consent") {
        // value() needs an object, which Events guarantees by replacing anything else with {}. A
        // missing answer reads as not allowed.
        const bool on = e.data.value("personalisedAds", false);
        return {T("privacy.evConsent"), T(on ? "privacy.adsAllowed" : "privacy.adsNotAllowed")};
    }
    if (e.kind == "termsAccepted") return {T("privacy.evTermsAccepted"), ""};
    // A kind not handled above still appears, with its raw JSON as the details, so the page leaves
    // out nothing that was recorded.
    return {HtmlEscape(e.kind), HtmlEscape(e.data.dump())};
}

// Best score per level as bars, coloured by the stars earned.
std::string Chart(const std::map<int, LevelRow>& levels) {
    // Holds pointers into the caller's map, which stays unchanged for as long as the chart is
    // being built.
    std::vector<std::pair<int, const LevelRow*>> scored;
    for (const auto& [level, row] : levels)
        if (row.bestScore) scored.emplace_back(level, &row);
    if (scored.empty()) return "<p class=\"note\">" + T("privacy.dashChartEmpty") + "</p>\n";

    constexpr double kWidth = 720, kHeight = 260, kLeft = 56, kBottom = 36, kTop = 16;
    // Starting at 1 keeps log10 away from zero and the bar heights from dividing by zero when
    // every score is 0.
    int top = 1;
    for (const auto& s : scored) top = std::max(top, *s.second->bestScore);
    // A round top for the axis: 1, 2 or 5 times a power of ten.
    double step = std::pow(10.0, std::floor(std::log10(double(top))));
    // For a best score of 3400 the step is 1000; 1000 and 2000 fall short, so the axis ends at
    // 5000. For 7200 it takes the factor 10 and ends at 10000.
    for (double m : {1.0, 2.0, 5.0, 10.0})
        if (m * step >= top) {
            step *= m;
            break;
        }
    const double axisTop = step;
    // Leaves a plot of 656 by 208 units; the 8 is the right margin, used again for the end of the
    // grid lines.
    const double plotW = kWidth - kLeft - 8, plotH = kHeight - kTop - kBottom;
    const double slot = plotW / double(scored.size());
    // A bar takes 70% of its slot within limits: ten levels give slots of 65.6 and bars of about
    // 45.9, while five levels would give 91.8 and are held to 48.
    const double barW = std::max(2.0, std::min(48.0, slot * 0.7));
    // Indexed by the number of stars, 0 to 3.
    static const char* const kStarColour[] = {"#b9a7d6", "#9b7fd4", "#7a4fd0", "#f2a516"};

    std::ostringstream svg;
    svg << "<svg class=\"chart\" viewBox=\"0 0 " << kWidth << ' ' << kHeight << "\" role=\"img\" aria-label=\""
        << T("privacy.dashChartTitle") << "\">\n";
    for (int i = 0; i <= 4; ++i) {
        // SVG's y axis points down, so i = 0 is the base line at 224 and i = 4 the top line at 16.
        const double y = kTop + plotH - plotH * i / 4.0;
        svg << "<line x1=\"" << kLeft << "\" y1=\"" << y << "\" x2=\"" << kWidth - 8 << "\" y2=\"" << y
            << "\" class=\"grid\"/>"
            << "<text x=\"" << kLeft - 8 << "\" y=\"" << y + 5 << "\" class=\"axis\" text-anchor=\"end\">"
            << int(axisTop * i / 4.0) << "</text>\n";
    }
    // Rounds up so that no more than 20 labels are written: 45 levels give a step of 3 and 15
    // labels.
    const size_t labelEvery = scored.size() <= 20 ? 1 : (scored.size() + 19) / 20;
    for (size_t i = 0; i < scored.size(); ++i) {
        const auto& [level, row] = scored[i];
        // On an axis ending at 5000, a score of 3400 is 141.44 units high, and its rectangle
        // starts that far above the base line, at 82.56.
        const double h = plotH * double(*row->bestScore) / axisTop;
        const double x = kLeft + slot * double(i) + (slot - barW) / 2;
        svg << "<rect x=\"" << x << "\" y=\"" << kTop + plotH - h << "\" width=\"" << barW << "\" height=\"" << h
            << "\" rx=\"4\" fill=\"" << kStarColour[std::clamp(row->stars, 0, 3)] << "\"><title>"
            << F("privacy.dashBarTip", {{"n", std::to_string(level + 1)},
                                        {"score", std::to_string(*row->bestScore)},
                                        {"stars", std::to_string(row->stars)}})
            << "</title></rect>\n";
        if (i % labelEvery == 0)
            svg << "<text x=\"" << x + barW / 2 << "\" y=\"" << kHeight - 12
                << "\" class=\"axis\" text-anchor=\"middle\">" << level + 1 << "</text>\n";
    }
    svg << "</svg>\n";
    svg << "<p class=\"legend\">";
    for (int s = 1; s <= 3; ++s)
        svg << "<span><i style=\"background:" << kStarColour[s] << "\"></i>" << Stars(s) << "</span>";
    svg << "</p>\n";
    return svg.str();
}

// Written into the page unescaped, since entities are not decoded inside a style element. Keeping
// it inline lets the page work as a single file.
const char* kStyle = R"(body{font-family:"DejaVu Sans",Verdana,sans-serif;margin:0;background:#f6e2c8;color:#4a246e}
main{max-width:860px;margin:0 auto;padding:24px 20px 48px}
h1{margin:0 0 6px;font-size:1.9em;color:#5c2e8c}
h2{margin:32px 0 10px;font-size:1.25em;color:#5c2e8c;border-bottom:3px solid #e0c8f0;padding-bottom:4px}
.note,.legend{color:#78549a}
section{background:#fffaf0;border:3px solid #60368a;border-radius:18px;padding:6px 18px 16px;margin-top:18px}
table{border-collapse:collapse;width:100%}
th,td{text-align:left;padding:6px 8px;border-bottom:1px solid #ecdcf4;vertical-align:top}
th{color:#60368a;font-size:.9em}
td.n{text-align:right;font-variant-numeric:tabular-nums}
.chart{width:100%;height:auto}
.grid{stroke:#ecdcf4;stroke-width:1}
.axis{font-size:12px;fill:#78549a}
.legend span{margin-right:18px;white-space:nowrap}
.legend i{display:inline-block;width:12px;height:12px;border-radius:3px;margin-right:6px;vertical-align:-1px}
code{word-break:break-all}
)";

}  // namespace

// Each input character is looked at once, so the & of an entity just written is not escaped again.
// Quotes are covered too, because results also go into attributes such as the chart's aria-label.
// NUL characters are dropped.
std::string HtmlEscape(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&#39;"; break;
            case '\0': break;
            default: out += c;
        }
    }
    return out;
}

std::string BuildDashboardPage(const DashboardData& d) {
    const std::map<int, LevelRow> levels = Levels(d);
    std::ostringstream page;
    page << "<!DOCTYPE html>\n<html lang=\""
         << (uitext::LanguageFolder(SavedText(d.saved, "Language")) == "Tr" ? "tr" : "en")
         << "\">\n<head>\n<meta charset=\"utf-8\">\n<meta name=\"viewport\" content=\"width=device-width, "
            "initial-scale=1\">\n"
         << "<title>" << T("privacy.dashTitle") << "</title>\n<style>" << kStyle
         << "</style>\n</head>\n<body>\n<main>\n";
    page << "<h1>" << T("privacy.dashTitle") << "</h1>\n<p class=\"note\">" << T("privacy.dashIntro") << "</p>\n"
         << "<p class=\"note\">" << F("privacy.dashGenerated", {{"when", LocalTime(d.generatedAtMs)}}) << "</p>\n";

    // At a glance.
    const std::string npa = SavedText(d.saved, "npa");
    page << "<section>\n<h2>" << T("privacy.dashSummary") << "</h2>\n<table>\n";
    // Writes both arguments as they are, so callers pass text that has already been escaped.
    auto row = [&page](const std::string& name, const std::string& value) {
        page << "<tr><th>" << name << "</th><td>" << value << "</td></tr>\n";
    };
    // A key that was never saved shows as 0, as on a first run.
    row(T("privacy.dashLevelsCompleted"),
        HtmlEscape(SavedText(d.saved, "Lastlevel").empty() ? "0" : SavedText(d.saved, "Lastlevel")));
    row(T("privacy.dashDiamonds"),
        HtmlEscape(SavedText(d.saved, "Diamond").empty() ? "0" : SavedText(d.saved, "Diamond")));
    row(T("privacy.dashBoosters"), F("privacy.dashBoosterCounts", {{"bomb", SavedText(d.saved, "Bomb")},
                                                                   {"lollipop", SavedText(d.saved, "Lollipop")},
                                                                   {"firework", SavedText(d.saved, "Firework")},
                                                                   {"hint", SavedText(d.saved, "Hint")}}));
    // Only a saved "1" means refused. With no answer saved the page says allowed, in line with the
    // default consent.
    row(T("privacy.dashAds"), T(npa == "1" ? "privacy.adsNotAllowed" : "privacy.adsAllowed"));
    row(T("privacy.dashTerms"), T(SavedText(d.saved, "policy") == "1" ? "yes" : "no"));
    page << "</table>\n</section>\n";

    page << "<section>\n<h2>" << T("privacy.dashChartTitle") << "</h2>\n" << Chart(levels) << "</section>\n";

    page << "<section>\n<h2>" << T("privacy.dashLevels") << "</h2>\n";
    if (levels.empty()) {
        page << "<p class=\"note\">" << T("privacy.dashNoLevels") << "</p>\n";
    } else {
        page << "<table>\n<tr><th>" << T("privacy.dashLevel") << "</th><th>" << T("privacy.dashStarted") << "</th><th>"
             << T("privacy.dashCompleted") << "</th><th>" << T("privacy.dashFailed") << "</th><th>"
             << T("privacy.dashBestScore") << "</th><th>" << T("privacy.dashFastest") << "</th><th>"
             << T("privacy.dashStars") << "</th></tr>\n";
        // The dash keeps a level without a score or time apart from one whose value really is 0.
        for (const auto& [level, r] : levels)
            page << "<tr><td>" << level + 1 << "</td><td class=\"n\">" << r.started << "</td><td class=\"n\">"
                 << r.completed << "</td><td class=\"n\">" << r.failed << "</td><td class=\"n\">"
                 << (r.bestScore ? std::to_string(*r.bestScore) : "&ndash;") << "</td><td class=\"n\">"
                 << (r.fastest ? Seconds(*r.fastest) + " s" : "&ndash;") << "</td><td>" << Stars(r.stars)
                 << "</td></tr>\n";
        page << "</table>\n";
    }
    page << "</section>\n";

    page << "<section>\n<h2>" << T("privacy.dashEvents") << "</h2>\n<p class=\"note\">"
         << F("privacy.dashEventsNote", {{"limit", std::to_string(d.eventLimit)}}) << "</p>\n";
    if (d.events.empty()) {
        page << "<p class=\"note\">" << T("privacy.dashNoEvents") << "</p>\n";
    } else {
        page << "<table>\n<tr><th>" << T("privacy.dashWhen") << "</th><th>" << T("privacy.dashEvent") << "</th><th>"
             << T("privacy.dashDetails") << "</th></tr>\n";
        // Walks the list backwards, so the last event in it heads the table.
        for (auto it = d.events.rbegin(); it != d.events.rend(); ++it) {
            const auto [name, details] = Describe(*it);
            page << "<tr><td>" << HtmlEscape(LocalTime(it->timeMs)) << "</td><td>" << name << "</td><td>" << details
                 << "</td></tr>\n";
        }
        page << "</table>\n";
    }
    page << "</section>\n";

    page << "<section>\n<h2>" << T("privacy.dashSaved") << "</h2>\n<p class=\"note\">" << T("privacy.dashSavedNote")
         << "</p>\n<table>\n<tr><th>" << T("privacy.dashKey") << "</th><th>" << T("privacy.dashValue")
         << "</th></tr>\n";
    // Texts are shown in quotes and numbers without, so a saved "1" can be told from a saved 1.
    // The quotes are added before escaping and go through it with the value.
    for (const auto& [key, value] : d.saved)
        page << "<tr><td><code>" << HtmlEscape(key) << "</code></td><td><code>"
             << HtmlEscape(std::holds_alternative<int>(value) ? std::to_string(std::get<int>(value))
                                                              : "\"" + std::get<std::string>(value) + "\"")
             << "</code></td></tr>\n";
    page << "</table>\n</section>\n";

    page << "<p class=\"note\">" << F("privacy.dashWhere", {{"folder", d.dataFolder}}) << "</p>\n";
    page << "</main>\n</body>\n</html>\n";
    return page.str();
}
