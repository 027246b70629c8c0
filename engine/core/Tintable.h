#pragma once

#include "engine/math/Color.h"

namespace engine {

// Something with a colour that animations and tweens may drive (sprites, images, text).
class ITintable {
public:
    virtual ~ITintable() = default;
    virtual Color TintColor() const = 0;
    virtual void SetTintColor(const Color& color) = 0;
};

// Something with an alpha that fades (canvas groups).
class IFadable {
public:
    virtual ~IFadable() = default;
    virtual float Alpha() const = 0;
    virtual void SetAlpha(float alpha) = 0;
};

} // namespace engine
