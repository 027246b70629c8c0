#pragma once

#include "app/core/startpage/SVideoAnnouncementLocalizedData.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

#include <vector>

namespace Pemlo {

// An announcement page about new videos: its images show the thumbnails of the current
// language's new videos, image i the i-th thumbnail. Images left without a thumbnail are hidden.
class AnnouncementNewVideoCustomDisplay : public engine::Component {
    ENGINE_OBJECT(AnnouncementNewVideoCustomDisplay, engine::Component,
                  "Pemlo::AnnouncementNewVideoCustomDisplay")
public:
    AnnouncementNewVideoCustomDisplay() = default;

    void OnEnabled() override;

private:
    std::vector<SVideoAnnouncementLocalizedData> m_videoAnnouncementLocalizedDatas;
    std::vector<engine::Ref<engine::Image>> m_images;
    ENGINE_FIELDS(m_videoAnnouncementLocalizedDatas, m_images)
};

} // namespace Pemlo
