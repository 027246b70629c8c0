/*
 * Moves a background strip once, by the difference between the main camera's orthographic size and
 * the reference size held by its scaler.
 */
#include "app/core/carousel/CarouselBGTopDownAdjustor.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace Pemlo {

ENGINE_REGISTER(CarouselBGTopDownAdjustor)

void CarouselBGTopDownAdjustor::OnCreated() {
    Component::OnCreated();
    m_camera = engine::Ref<engine::Camera>(engine::Camera::Main());
    m_aspectRatioScaler = engine::Ref<AspectRatioScaler>(
        m_camera ? m_camera->GetGameObject().GetComponent<AspectRatioScaler>() : nullptr);
    // A missing camera ends here too, since the scaler is then null.
    if (!m_aspectRatioScaler) {
        return;
    }
    const float ortho = m_camera->OrthographicSize();
    const float reference = m_aspectRatioScaler->defaultOrthoSize();
    if ((ortho < reference && m_ignoreSmallerOrthoSize) ||
        (ortho > reference && m_ignoreLargerOrthoSize)) {
        return;
    }
    engine::Vector3 position = GetTransform().Position();
    // With a reference of 5 and a size of 6, the top goes to y = 1 and the ground to y = -1.
    position.y = m_isTop ? ortho - reference : reference - ortho;
    GetTransform().SetPosition(position);
}

} // namespace Pemlo
