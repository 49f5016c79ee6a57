/*
 * Turns the JSON settings text into an AdSettings that can be used whatever the text holds, and
 * works out the waits between failed ad loads. LoadAdSettings fetches the text and hands it to
 * ParseAdSettings, which starts from the defaults and lets a Reader overwrite one field at a time.
 * A bad value costs only its own field; text that is no JSON object leaves the defaults as a
 * whole.
 */
#include "game/ads/AdSettings.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace {

using nlohmann::json;

// Keeps references only, so the JSON object and the source name must outlive it. Each method
// leaves the field as it was when the key is missing or its value is refused.
class Reader {
public:
    Reader(const json& object, const std::string& source) : object_(object), source_(source) {}

    void Text(const char* key, std::string& field) const {
        const json* v = Find(key);
        if (!v) return;
        if (v->is_string() && !v->get<std::string>().empty())
            field = v->get<std::string>();
        else
            Mend(key, "should be a non-empty text", field);
    }
    void Flag(const char* key, bool& field) const {
        const json* v = Find(key);
        if (!v) return;
        if (v->is_boolean())
            field = v->get<bool>();
        else
            Mend(key, "should be true or false", field ? "true" : "false");
    }
    void Seconds(const char* key, float& field, bool zeroAllowed) const {
        const json* v = Find(key);
        if (!v) return;
        if (v->is_number()) {
            const double d = v->get<double>();
            // With zeroAllowed, 0 passes; without it only values above 0 do. 600 is still accepted
            // in both cases.
            const bool ok = std::isfinite(d) && d <= AdSettings::kMaxSeconds && (zeroAllowed ? d >= 0.0 : d > 0.0);
            if (ok) {
                field = float(d);
                return;
            }
        }
        // Both a value that is no number and a number out of range end up here.
        const std::string range = zeroAllowed ? "from 0 to " : "above 0 up to ";
        Mend(key, "should be seconds " + range + json(AdSettings::kMaxSeconds).dump(), json(field).dump());
    }

private:
    const json* Find(const char* key) const {
        // A key set to JSON null is found, so it is warned about as a wrong type and not treated
        // as missing.
        auto it = object_.find(key);
        return it == object_.end() ? nullptr : &*it;
    }
    void Mend(const char* key, const std::string& wanted, const std::string& kept) const {
        engine::Log::Warning(source_ + ": " + key + " " + wanted + " but is " + engine::DumpJson(object_.at(key)) +
                             "; using " + kept);
    }

    const json& object_;
    const std::string& source_;
};

}  // namespace

float LoadRetry::Failed(double now) {
    float wait = kFirstSeconds;
    // The waits run 2, 4, 8, 16, 32 and then 60, as 64 is cut down below. Stopping at the limit
    // also keeps the loop to five doublings however high the count climbs.
    for (int i = 0; i < failures && wait < kMaxSeconds; ++i) wait *= 2.f;
    if (wait > kMaxSeconds) wait = kMaxSeconds;
    ++failures;
    dueAt = now + double(wait);
    return wait;
}

AdSettings ParseAdSettings(const std::string& text, const std::string& source) {
    AdSettings settings;
    std::string error;
    const auto parsed = engine::ParseJsonText(text, false, error);
    if (!parsed || !parsed->is_object()) {
        engine::Log::Error(source + ": " +
                           (parsed ? std::string("not a JSON object") : "not valid JSON (" + error + ")") +
                           "; the ad layer uses its default settings");
        return settings;
    }
    const json& doc = *parsed;
    static const char* const kKnown[] = {"interstitialAdUnitId",  "rewardedAdUnitId",       "loadDelaySeconds",
                                         "interstitialAvailable", "rewardedVideoAvailable", "rewardedVideoSeconds"};
    // An unknown key changes nothing, but the warning shows up a misspelt field that would
    // otherwise keep its default without a word.
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        bool known = false;
        for (const char* k : kKnown) known = known || it.key() == k;
        if (!known) engine::Log::Warning(source + ": unknown field '" + it.key() + "'; ignored");
    }
    Reader r(doc, source);
    r.Text("interstitialAdUnitId", settings.interstitialAdUnitId);
    r.Text("rewardedAdUnitId", settings.rewardedAdUnitId);
    r.Seconds("loadDelaySeconds", settings.loadDelaySeconds, true);
    r.Flag("interstitialAvailable", settings.interstitialAvailable);
    r.Flag("rewardedVideoAvailable", settings.rewardedVideoAvailable);
    r.Seconds("rewardedVideoSeconds", settings.rewardedVideoSeconds, false);
    return settings;
}

AdSettings LoadAdSettings() {
    std::string why;
    auto text = engine::Resources::LoadText(AdSettings::kPath, &why);
    if (!text) {
        engine::Log::Warning(std::string("Ads: ") + engine::Resources::FullPath(AdSettings::kPath) + " " + why +
                             "; the ad layer uses its default settings");
        return {};
    }
    return ParseAdSettings(*text, AdSettings::kPath);
}
