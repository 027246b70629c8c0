#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/ui/ScrollSnap.h"
#include "framework/ui/ARectTransform.h"

#include <memory>
#include <vector>

namespace Pemlo {

// The video library's paged view: one page per group of thumbnails in the snapping scroll view
// on its object. `m_content` is the pages' parent and also the page background, hidden while a
// video plays.
class VideoScrollSnap : public Kavri::ARectTransform {
    ENGINE_OBJECT(VideoScrollSnap, Kavri::ARectTransform, "Pemlo::VideoScrollSnap")
public:
    // Splits the indexes 0 ... totalVideoNumber into pages of at most `maxVideoPerPage`,
    // leaving out `indicesToSkipList`; no page is empty. A count below 1 is taken as 1.
    static std::vector<std::vector<int>> VideoPageSplit(int maxVideoPerPage, int totalVideoNumber,
                                                        const std::vector<int>& indicesToSkipList);

    // Shows the background and builds the pages of the current language.
    VideoScrollSnap* Init();
    void EnableBackground(bool enable);
    // Builds one page per group of the current language's available videos under `m_content`.
    void BuildPages();

    int maxVideoPerPage() const { return m_maxVideoPerPage; }
    engine::Transform* content() const { return m_content.Get(); }
    engine::ScrollSnap* scrollSnap();

private:
    int m_maxVideoPerPage = 6;
    engine::Ref<engine::Transform> m_content;
    std::shared_ptr<engine::Template> m_videoPagePrefab;
    // Not read: the page placement comes from the scroll view.
    float m_anchoredPositionHorizontal = 0.0f;
    // A dot per page under the scroll view's pagination transform (optional).
    std::shared_ptr<engine::Template> m_paginationDotPrefab;
    ENGINE_FIELDS(m_maxVideoPerPage, m_content, m_videoPagePrefab, m_anchoredPositionHorizontal,
                  m_paginationDotPrefab)

    // Runtime: cached on first use.
    engine::Ref<engine::ScrollSnap> m_scrollSnap;
};

} // namespace Pemlo
