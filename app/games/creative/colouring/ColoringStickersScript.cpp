/*
 * Keeps a sticker object and its saved record in step. Init takes a record, or makes one from the
 * object, and puts its scale and turn on the transform. UpdateStickersData copies the transform
 * back, so after a sticker is moved, scaled or turned the record is stale until that call is made.
 */
#include "app/games/creative/colouring/ColoringStickersScript.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/render/SpriteRenderer.h"

namespace Pemlo::ColoringGame {

ENGINE_REGISTER(ColoringStickersScript)

void ColoringStickersScript::OnCreated() {
    Component::OnCreated();
    m_renderer =
        engine::Ref<engine::SpriteRenderer>(GetGameObject().GetComponent<engine::SpriteRenderer>());
}

engine::SpriteRenderer* ColoringStickersScript::renderer() {
    // Looked up again while the reference is empty, so Init can measure the sticker even if
    // OnCreated has not filled it. The result may still be null.
    if (!m_renderer) {
        m_renderer = engine::Ref<engine::SpriteRenderer>(
            GetGameObject().GetComponent<engine::SpriteRenderer>());
    }
    return m_renderer.Get();
}

void ColoringStickersScript::Init(int stickerIndex, const ColoringStickersData* stickerData) {
    m_stickerIndex = stickerIndex;
    m_stickersData = stickerData ? *stickerData : ColoringStickersData(*this);
    // The index passed in wins over the one in a loaded record.
    m_stickersData.stickerIndex = stickerIndex;
    engine::Transform& transform = GetGameObject().GetTransform();
    transform.SetLocalScale(
        {m_stickersData.scales[0], m_stickersData.scales[1], m_stickersData.scales[2]});
    transform.SetLocalRotation(engine::Quaternion::Euler(0.0f, 0.0f, m_stickersData.rotationAngle));
    // Measured last, because world bounds depend on the scale and turn just set.
    UpdateStickerExtents();
}

void ColoringStickersScript::UpdateStickerExtents() {
    if (engine::SpriteRenderer* sprite = renderer()) {
        m_stickerYExtents = sprite->WorldBounds().extents.y;
    }
}

void ColoringStickersScript::UpdateStickersData() {
    const engine::Transform& transform = GetGameObject().GetTransform();
    const engine::Vector3 position = transform.Position();
    const engine::Vector3 scale = transform.LocalScale();
    m_stickersData.positions = {position.x, position.y, position.z};
    m_stickersData.scales = {scale.x, scale.y, scale.z};
    m_stickersData.rotationAngle = transform.LocalEulerAngles().z;
}

} // namespace Pemlo::ColoringGame
