#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Slider.h"
#include "framework/ui/ARectTransform.h"

namespace Pemlo {

class VideoPlayerCanvas;

// The player's seek slider: while held it stops following the playback; on release the
// player seeks to its value.
class VideoSlider : public Kavri::ARectTransform,
                    public engine::IPointerDownHandler,
                    public engine::IPointerUpHandler {
    ENGINE_OBJECT(VideoSlider, Kavri::ARectTransform, "Pemlo::VideoSlider")
public:
    engine::Slider* slider();

    void OnPointerDown(engine::PointerEventData& data) override;
    void OnPointerUp(engine::PointerEventData& data) override;

private:
    engine::Ref<VideoPlayerCanvas> m_videoPlayerCanvas;
    ENGINE_FIELDS(m_videoPlayerCanvas)

    // Runtime: cached on first use.
    engine::Ref<engine::Slider> m_slider;
};

} // namespace Pemlo
