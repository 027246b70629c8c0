#pragma once

#include "engine/core/Reflection.h"
#include "engine/render/Sprite.h"

#include <memory>
#include <string>

namespace engine {

// One entry of a dropdown: a text and an optional picture.
struct DropdownOption {
    ENGINE_RECORD(DropdownOption, "engine::DropdownOption")
    std::string text;
    std::shared_ptr<Sprite> image;
    ENGINE_FIELDS(text, image)
};

} // namespace engine
