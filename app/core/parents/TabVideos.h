#pragma once

#include "app/core/parents/ATab.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"

#include <memory>
#include <vector>

namespace Pemlo {

class VideoDownloader;

// The videos tab: one download row per available video of the current language's playlist, in
// playlist order.
class TabVideos : public ATab {
    ENGINE_OBJECT(TabVideos, ATab, "Pemlo::TabVideos")
public:
    TabVideos() = default;

    std::vector<VideoDownloader*> Rows() const;

protected:
    void OnTabOpened() override;
    void OnTabClosed() override;

private:
    engine::Ref<engine::Transform> m_spawnTransform;
    std::shared_ptr<engine::Template> m_videoDownloader;

    ENGINE_FIELDS(m_spawnTransform, m_videoDownloader)
};

} // namespace Pemlo
