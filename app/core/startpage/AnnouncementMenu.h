#pragma once

#include "app/core/startpage/SAnnouncementUpdate.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/services/localization/LocalizedText.h"
#include "engine/ui/ScrollSnap.h"
#include "framework/menus/ATweenMenu.h"

#include <set>
#include <string>
#include <vector>

namespace Pemlo {

// The start page's news: the pages of the active announcement in a snapping scroll view, with
// a page indicator. Built from its template each time it opens (and destroyed when closed);
// with no active announcement it opens empty.
class AnnouncementMenu : public Kavri::ATweenMenu<AnnouncementMenu> {
    ENGINE_OBJECT(AnnouncementMenu, Kavri::ATweenMenu<AnnouncementMenu>, "Pemlo::AnnouncementMenu")
public:
    AnnouncementMenu() = default;

    void OnCreated() override;

    // The pages of `announcement` that `language` hides: the first availability entry of that
    // exact language; indexes outside the page list are dropped with a warning.
    static std::set<int> HiddenPages(const SAnnouncementUpdate& announcement,
                                     const std::string& language);
    // The page objects built, in the order they stand.
    const std::vector<engine::Ref<engine::GameObject>>& pages() const { return m_pages; }
    engine::GameObject* pagination() const { return m_pagination.Get(); }

private:
    void Build(const SAnnouncementUpdate& announcement);

    engine::Ref<engine::LocalizedText> m_titleLocalize;
    engine::Ref<engine::ScrollSnap> m_snapScrollView;
    engine::Ref<engine::Transform> m_spawnContent;
    engine::Ref<engine::Transform> m_spawnPagination;
    ENGINE_FIELDS(m_titleLocalize, m_snapScrollView, m_spawnContent, m_spawnPagination)

    // Runtime state.
    std::vector<engine::Ref<engine::GameObject>> m_pages;
    engine::Ref<engine::GameObject> m_pagination;
};

} // namespace Pemlo
