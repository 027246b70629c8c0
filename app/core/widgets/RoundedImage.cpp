/*
 * Draws a white rounded square in code and sets it as a sliced sprite on the object's image.
 * Sprites are shared per radius through a static cache, so images with equal corners use one
 * texture. The slice border equals the radius, which keeps the quarter circles out of the
 * stretched part.
 */
#include "app/core/widgets/RoundedImage.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Vector4.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace Pemlo {

ENGINE_REGISTER(RoundedImage)

std::shared_ptr<engine::Sprite> RoundedImage::SpriteFor(int radius) {
    radius = std::clamp(radius, 1, kMaxRadius);
    // Weak entries: the sprites go with the last image that uses them (and with the app).
    static std::map<int, std::weak_ptr<engine::Sprite>> cache;
    if (auto sprite = cache[radius].lock()) {
        return sprite;
    }
    // Four quarter circles around a 2-pixel centre that the slicing stretches.
    const int size = radius * 2 + 2;
    auto texture = engine::Texture2D::Create(size, size, "RoundedImage");
    if (!texture) {
        return nullptr;
    }
    const float r = static_cast<float>(radius);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Distance from the nearest corner's circle centre, pixel centres at +0.5.
            const float px = static_cast<float>(x) + 0.5f;
            const float py = static_cast<float>(y) + 0.5f;
            // Clamping finds the nearest circle centre. For radius 40 the size is 82 and centres
            // lie between 40 and 42, so pixels beside the middle measure straight to the edge.
            const float cx = std::clamp(px, r, static_cast<float>(size) - r);
            const float cy = std::clamp(py, r, static_cast<float>(size) - r);
            const float distance = std::hypot(px - cx, py - cy);
            // The half-pixel shift gives a one-pixel soft rim: alpha is 1 up to half a pixel
            // inside the radius and 0 from half a pixel outside.
            const float alpha = std::clamp(r - distance + 0.5f, 0.0f, 1.0f);
            texture->SetPixel(x, y, engine::Color(1.0f, 1.0f, 1.0f, alpha));
        }
    }
    texture->Apply();
    auto sprite = engine::Sprite::Create(texture);
    cache[radius] = sprite;
    return sprite;
}

void RoundedImage::OnCreated() {
    ARectTransform::OnCreated();
    auto* image = GetGameObject().GetComponent<engine::Image>();
    if (!image) {
        engine::Log::WarningF("{}: RoundedImage needs an engine::Image on the same object",
                              GetGameObject().Name());
        return;
    }
    // Clamped here as well as in SpriteFor, because the border below must match the radius
    // actually drawn.
    const int radius = std::clamp(m_cornerRadius, 1, kMaxRadius);
    image->SetSprite(SpriteFor(radius));
    image->SetType(engine::ImageType::Sliced);
    const auto border = static_cast<float>(radius);
    image->SetBorder(engine::Vector4(border, border, border, border));
}

} // namespace Pemlo
