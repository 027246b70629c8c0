#pragma once

#include <memory>

namespace engine {

class Sprite;

// Something whose picture an animation clip may swap (sprite renderers, images); null clears it.
class ISpriteSwappable {
public:
    virtual ~ISpriteSwappable() = default;
    virtual void SwapSprite(const std::shared_ptr<Sprite>& sprite) = 0;
};

} // namespace engine
