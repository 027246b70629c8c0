#pragma once

#include "engine/core/Template.h"
#include "framework/ui/ARectTransform.h"

#include <memory>
#include <utility>

namespace Pemlo {

// One page of the video library: a thumbnail for each available video of its index range.
class VideoPage : public Kavri::ARectTransform {
    ENGINE_OBJECT(VideoPage, Kavri::ARectTransform, "Pemlo::VideoPage")
public:
    // First and last playlist index of the page (both included) in the current language.
    VideoPage* Init(int first, int last);

    std::pair<int, int> videoIndexRange() const { return m_videoIndexRange; }

private:
    std::shared_ptr<engine::Template> m_videoThumbnailPrefab;
    ENGINE_FIELDS(m_videoThumbnailPrefab)

    // Runtime.
    std::pair<int, int> m_videoIndexRange{0, -1};
};

} // namespace Pemlo
