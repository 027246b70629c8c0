/*
 * Validates and builds sprites, and derives their geometry from the pixel rectangle. The shorter
 * Create fills in the whole texture and a centred pivot, then hands over to the full one, which
 * does the checking. LocalBounds works in world units about the pivot, while UvRect works in
 * fractions of the texture, so pixels per unit affects only the former.
 */
#include "engine/render/Sprite.h"

#include "engine/core/Log.h"

#include <cmath>

namespace engine {

namespace {

// Rectangles computed in float may miss the texture edge by a rounding error.
constexpr float kEdgeTolerance = 0.01f;

} // namespace

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, const Rect& rect,
                                       Vector2 pivot, float pixelsPerUnit, std::string* error) {
    // The first failing check sets the message, and an empty message means success. The texture
    // test must come first because later branches read its size.
    std::string message;
    if (!texture) {
        message = "no texture";
    } else if (!(rect.width > 0.0f) || !(rect.height > 0.0f)) {
        // The negated comparisons also catch NaN, which a plain "<= 0" would let through.
        message = fmt::format("empty rectangle {}x{}", rect.width, rect.height);
    } else if (rect.x < -kEdgeTolerance || rect.y < -kEdgeTolerance ||
               rect.xMax() > texture->Width() + kEdgeTolerance ||
               rect.yMax() > texture->Height() + kEdgeTolerance) {
        message = fmt::format("rectangle ({}, {}, {}, {}) is not inside the {}x{} texture '{}'",
                              rect.x, rect.y, rect.width, rect.height, texture->Width(),
                              texture->Height(), texture->Name());
    } else if (!(pixelsPerUnit > 0.0f) || !std::isfinite(pixelsPerUnit)) {
        message = fmt::format("pixels per unit {} is not positive", pixelsPerUnit);
    } else if (!std::isfinite(pivot.x) || !std::isfinite(pivot.y)) {
        message = "pivot is not finite";
    }
    if (!message.empty()) {
        Log::ErrorF("[Render] cannot make a sprite: {}", message);
        if (error) {
            *error = message;
        }
        return nullptr;
    }
    auto sprite = std::make_shared<Sprite>();
    // The name is read before the pointer is moved away on the next line.
    sprite->SetName(texture->Name());
    sprite->m_texture = std::move(texture);
    sprite->m_rect = rect;
    sprite->m_pivot = pivot;
    sprite->m_pixelsPerUnit = pixelsPerUnit;
    return sprite;
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, float pixelsPerUnit) {
    if (!texture) {
        // Sends the null on to the full Create so that the failure is logged in the same way.
        return Create(nullptr, Rect());
    }
    const Rect whole(0.0f, 0.0f, static_cast<float>(texture->Width()),
                     static_cast<float>(texture->Height()));
    return Create(std::move(texture), whole, {0.5f, 0.5f}, pixelsPerUnit);
}

Bounds Sprite::LocalBounds() const {
    const Vector2 size = Size();
    // The offset from pivot to centre: a 2x1 sprite with pivot (0, 0) has its centre at (1, 0.5)
    // and spans 0..2 by 0..1.
    const Vector3 center((0.5f - m_pivot.x) * size.x, (0.5f - m_pivot.y) * size.y, 0.0f);
    return Bounds(center, Vector3(size.x, size.y, 0.0f));
}

Rect Sprite::UvRect() const {
    if (!m_texture || m_texture->Width() <= 0 || m_texture->Height() <= 0) {
        return {};
    }
    const float w = static_cast<float>(m_texture->Width());
    const float h = static_cast<float>(m_texture->Height());
    // A 64 pixel wide rectangle at x 64 in a 256 pixel texture gives x 0.25 and width 0.25.
    return {m_rect.x / w, m_rect.y / h, m_rect.width / w, m_rect.height / h};
}

} // namespace engine
