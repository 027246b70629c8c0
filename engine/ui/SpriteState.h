#pragma once

#include "engine/core/Reflection.h"
#include "engine/render/Sprite.h"

#include <memory>

namespace engine {

// The sprites of a selectable's sprite-swap transition; none keeps the image's own sprite.
struct SpriteState {
    ENGINE_RECORD(SpriteState, "engine::SpriteState")
    std::shared_ptr<Sprite> highlightedSprite;
    std::shared_ptr<Sprite> pressedSprite;
    std::shared_ptr<Sprite> disabledSprite;
    ENGINE_FIELDS(highlightedSprite, pressedSprite, disabledSprite)
};

} // namespace engine
