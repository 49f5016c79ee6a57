#include "engine/platform/Platform.h"

namespace engine {

// On a desktop the machine's screen is a window; the browser build links WebPlatform.cpp
// instead of this file.
std::unique_ptr<Platform> CreateWindowPlatform(const std::string& title, int width, int height) {
    return CreateSdlPlatform(title, width, height);
}

}  // namespace engine
