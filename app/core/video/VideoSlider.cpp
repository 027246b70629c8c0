#include "app/core/video/VideoSlider.h"

#include "app/core/video/VideoPlayerCanvas.h"
#include "engine/core/GameObject.h"

namespace Pemlo {

ENGINE_REGISTER(VideoSlider)

engine::Slider* VideoSlider::slider() {
    if (!m_slider) {
        m_slider = engine::Ref<engine::Slider>(GetGameObject().GetComponent<engine::Slider>());
    }
    return m_slider.Get();
}

void VideoSlider::OnPointerDown(engine::PointerEventData&) {
    // Hidden controls take no seek: that touch is the tap that brings them back.
    if (m_videoPlayerCanvas && slider() && slider()->IsInteractable()) {
        m_videoPlayerCanvas->setEnableVideoControls(false);
    }
}

void VideoSlider::OnPointerUp(engine::PointerEventData&) {
    if (!m_videoPlayerCanvas || !slider() || !slider()->IsInteractable()) {
        return;
    }
    m_videoPlayerCanvas->SeekFromSlider(slider()->Value());
}

} // namespace Pemlo
