/*
 * Joins place and complaint into one line, logs it at its severity, then counts it and, if a sink
 * was given, appends the same text there.
 */
#include "game/data/LoadReport.h"

#include "engine/core/Log.h"

void LoadReport::Keep(const std::string& line) {
    ++count_;
    if (sink_) sink_->push_back(line);
}

void LoadReport::Warning(const std::string& where, const std::string& what) {
    const std::string line = where + ": " + what;
    engine::Log::Warning(line);
    Keep(line);
}

void LoadReport::Error(const std::string& where, const std::string& what) {
    const std::string line = where + ": " + what;
    engine::Log::Error(line);
    Keep(line);
}
