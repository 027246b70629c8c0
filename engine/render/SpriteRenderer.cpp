/*
 * Turns a sprite and an optional material into textured quads for a camera's draw list. Submit
 * picks the textures and tint, places the sprite's local corners with the transform's matrix, and
 * adds one quad, plus a second when the material has a mask. Submit only reads the material; it is
 * GetMaterial that swaps the shared one for a private copy.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Color32.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"

#include <array>

namespace engine {

ENGINE_REGISTER(SpriteRenderer)

void SpriteRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    m_material = std::move(material);
    // Clearing the flag makes the next GetMaterial clone again, so the material passed in is not
    // edited through this renderer.
    m_ownsMaterial = false;
}

// Clones at most once per material set; later calls return the same copy, and edits to it show up
// in Submit.
std::shared_ptr<Material> SpriteRenderer::GetMaterial() {
    if (!m_ownsMaterial) {
        m_material = m_material ? m_material->Clone() : Material::Create();
        m_ownsMaterial = true;
    }
    return m_material;
}

Bounds SpriteRenderer::LocalBounds() const {
    return m_sprite ? m_sprite->LocalBounds() : Bounds();
}

Bounds SpriteRenderer::WorldBounds() const {
    const Transform& transform = GetTransform();
    if (!m_sprite) {
        // Without a sprite the box shrinks to a point at the transform, so callers still get a
        // position.
        return Bounds(transform.Position(), Vector3::Zero());
    }
    const Bounds local = m_sprite->LocalBounds();
    const Vector3 lo = local.Min();
    const Vector3 hi = local.Max();
    const Matrix4x4& toWorld = transform.LocalToWorldMatrix();
    // All four corners are needed once the transform is turned. A 2x2 quad rotated by 45 degrees
    // puts two opposite corners on one line, and only the other two give the box its width of
    // about 2.83. The sprite is flat, hence z 0.
    Bounds world(toWorld.MultiplyPoint3x4(lo), Vector3::Zero());
    world.Encapsulate(toWorld.MultiplyPoint3x4(Vector3(hi.x, lo.y, 0.0f)));
    world.Encapsulate(toWorld.MultiplyPoint3x4(Vector3(hi.x, hi.y, 0.0f)));
    world.Encapsulate(toWorld.MultiplyPoint3x4(Vector3(lo.x, hi.y, 0.0f)));
    return world;
}

void SpriteRenderer::Submit(const Camera& camera, DrawList& list) {
    if (!m_sprite) {
        return;
    }
    std::shared_ptr<Texture> picture = m_sprite->GetTexture();
    std::shared_ptr<Texture> mask;
    Color tint = m_color;
    if (m_material) {
        // A material without a main texture keeps the sprite's own picture but still applies its
        // colour.
        if (auto main = m_material->MainTexture()) {
            picture = std::move(main);
        }
        mask = m_material->MaskTexture();
        tint = tint * m_material->GetColor();
    }
    const Bounds local = m_sprite->LocalBounds();
    const Vector3 lo = local.Min();
    const Vector3 hi = local.Max();
    // Mirroring about the pivot is a negative scale of the local quad.
    const float sx = m_flipX ? -1.0f : 1.0f;
    const float sy = m_flipY ? -1.0f : 1.0f;
    // The coordinates come from the sprite's rectangle even when the material replaces the
    // picture, so the same fraction of that texture is shown.
    const Rect uv = m_sprite->UvRect();
    const Matrix4x4& toWorld = GetTransform().LocalToWorldMatrix();
    const Color32 color = Color32::FromColor(tint);
    // Corners run bottom-left, bottom-right, top-right, top-left. Flipping moves the positions but
    // leaves the texture coordinates alone, which is what mirrors the picture: with lo.x -1 and sx
    // -1, the left edge of the image lands at x 1.
    std::array<DrawVertex, 4> corners = {
        DrawVertex{toWorld.MultiplyPoint3x4(Vector3(lo.x * sx, lo.y * sy, 0.0f)),
                   color,
                   {uv.xMin(), uv.yMin()}},
        DrawVertex{toWorld.MultiplyPoint3x4(Vector3(hi.x * sx, lo.y * sy, 0.0f)),
                   color,
                   {uv.xMax(), uv.yMin()}},
        DrawVertex{toWorld.MultiplyPoint3x4(Vector3(hi.x * sx, hi.y * sy, 0.0f)),
                   color,
                   {uv.xMax(), uv.yMax()}},
        DrawVertex{toWorld.MultiplyPoint3x4(Vector3(lo.x * sx, hi.y * sy, 0.0f)),
                   color,
                   {uv.xMin(), uv.yMax()}},
    };
    const SortKey key = MakeSortKey(camera);
    // Picture and mask share one key, and equal keys keep submission order, so the picture has to
    // be added first for the mask to lie on top.
    list.AddQuad(key, std::move(picture), corners);
    if (mask) {
        // The line art is not tinted by the paint colour; only the alpha fades it.
        const Color32 maskColor = Color32::FromColor(Color(1.0f, 1.0f, 1.0f, tint.a));
        for (DrawVertex& corner : corners) {
            corner.color = maskColor;
        }
        list.AddQuad(key, std::move(mask), corners);
    }
}

} // namespace engine
