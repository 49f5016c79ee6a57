#include "engine/render/ImageIO.h"

#include "engine/core/Log.h"

#ifdef __EMSCRIPTEN__

namespace engine {

// A page's files live in its own memory, where nobody could open a picture written there; the
// page's screenshots come from the browser. So the browser build carries no PNG library.
bool SavePng(const Image&, const std::string& path) {
    Log::Error("SavePng: the browser build writes no picture files (" + path + ")");
    return false;
}

std::optional<Image> LoadPng(const std::string& path) {
    Log::Error("LoadPng: the browser build reads no picture files (" + path + ")");
    return std::nullopt;
}

}  // namespace engine

#else

#include <png.h>

#include <cstring>

namespace engine {

// libpng's simplified interface: one call each way, straight RGBA in memory.
bool SavePng(const Image& image, const std::string& path) {
    if (image.width <= 0 || image.height <= 0 || image.rgba.size() != size_t(image.width) * size_t(image.height) * 4) {
        Log::Error("SavePng: empty or malformed image for " + path);
        return false;
    }
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = png_uint_32(image.width);
    png.height = png_uint_32(image.height);
    png.format = PNG_FORMAT_RGBA;
    if (!png_image_write_to_file(&png, path.c_str(), 0, image.rgba.data(), 0, nullptr)) {
        Log::Error("SavePng: cannot write " + path + ": " + png.message);
        png_image_free(&png);
        return false;
    }
    return true;
}

std::optional<Image> LoadPng(const std::string& path) {
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str())) {
        Log::Error("LoadPng: cannot read " + path + ": " + png.message);
        png_image_free(&png);
        return std::nullopt;
    }
    png.format = PNG_FORMAT_RGBA;
    Image img(int(png.width), int(png.height));
    if (!png_image_finish_read(&png, nullptr, img.rgba.data(), 0, nullptr)) {
        Log::Error("LoadPng: cannot read " + path + ": " + png.message);
        png_image_free(&png);
        return std::nullopt;
    }
    return img;
}

}  // namespace engine

#endif
