/*
 * Refuses every address with a logged warning, so callers can tell nothing opened.
 */
#include "engine/platform/Platform.h"

#include "engine/core/Log.h"

namespace engine {

bool Platform::OpenUrl(const std::string& url) {
    Log::Warning("Platform: nothing here opens addresses; not opened: " + url);
    return false;
}

}  // namespace engine
