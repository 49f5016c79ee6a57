#pragma once
#include <string>

#include <nlohmann/json.hpp>

#include "game/data/Level.h"
#include "game/data/LoadReport.h"

// One level object of a world or level file, field by field: a missing field keeps its
// new-asset value, a field of the wrong type falls back to it, a value out of range is
// clamped (or reset where no nearest value makes sense), and each mend is reported
// against `where` (the file, and the entry when it sits inline in a world).
Level ParseLevel(const nlohmann::json& object, const std::string& where, const LevelLimits& limits, LoadReport& report);
