#pragma once
#include <optional>
#include <string>

#include "engine/render/Image.h"

namespace engine {

// PNG files through SDL2_image. Both log what went wrong on failure.
bool SavePng(const Image& image, const std::string& path);
std::optional<Image> LoadPng(const std::string& path);

}  // namespace engine
