/*
 * Keeps a sprite covering the main camera's view. Fitting measures the view in world units,
 * derives one scale for both axes and moves the object in front of the camera. It runs at
 * creation, then in a late frame only when the screen size differs from the remembered one.
 */
#include "app/core/startpage/WorldCoverFit.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"

#include <algorithm>

namespace Pemlo {

ENGINE_REGISTER(WorldCoverFit)

float WorldCoverFit::CoverScale(float spriteWidth, float spriteHeight, float viewWidth,
                                float viewHeight) {
    if (spriteWidth <= 0.0f || spriteHeight <= 0.0f) {
        return 1.0f;
    }
    // The larger ratio covers both axes: a 20 x 10 sprite in a 16 x 12 view has ratios 0.8 and
    // 1.2, and 1.2 makes it 24 x 12.
    return std::max(viewWidth / spriteWidth, viewHeight / spriteHeight);
}

void WorldCoverFit::OnCreated() {
    Component::OnCreated();
    Fit();
}

void WorldCoverFit::OnLateFrame() {
    Component::OnLateFrame();
    if (engine::Screen::Width() != m_fittedWidth || engine::Screen::Height() != m_fittedHeight) {
        Fit();
    }
}

void WorldCoverFit::Fit() {
    m_fittedWidth = engine::Screen::Width();
    m_fittedHeight = engine::Screen::Height();
    const engine::Camera* camera = engine::Camera::Main();
    const auto* renderer = GetGameObject().GetComponent<engine::SpriteRenderer>();
    // The height check also guards the division below.
    if (!camera || !renderer || !renderer->GetSprite() || m_fittedHeight <= 0) {
        return;
    }
    // The orthographic size is half the view's height: 5 gives a view 10 units high.
    const float viewHeight = camera->OrthographicSize() * 2.0f;
    const float viewWidth =
        viewHeight * static_cast<float>(m_fittedWidth) / static_cast<float>(m_fittedHeight);
    const engine::Vector2 size = renderer->GetSprite()->Size();
    const float scale = CoverScale(size.x, size.y, viewWidth, viewHeight);
    GetTransform().SetLocalScale({scale, scale, 1.0f});
    const engine::Vector3 eye = camera->GetTransform().Position();
    const engine::Vector3 at = GetTransform().Position();
    // Keeps the object's own z, so its depth among the other sprites doesn't change.
    GetTransform().SetPosition({eye.x, eye.y, at.z});
}

} // namespace Pemlo
