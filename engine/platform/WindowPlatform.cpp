#include "engine/platform/Platform.h"

namespace engine {

// On a desktop the machine's screen is a window, opened while the game sets itself up; the
// browser build links WebPlatform.cpp instead of this file.
std::unique_ptr<Platform> CreateWindowPlatform(const std::string& title, int width, int height) {
    return StartSdlPlatform(title, width, height);
}

}  // namespace engine
