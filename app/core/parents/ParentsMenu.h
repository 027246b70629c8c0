#pragma once

#include "app/core/gate/EMenuTabToOpen.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "framework/menus/ATweenMenu.h"

#include <vector>

namespace Pemlo {

// The parents' area, reached only through the parental gate. One page per tab; exactly one page
// is shown at a time and its title takes the selected colour. Built from its template each time
// the gate opens it and destroyed when closed, so every tab starts from the save record.
class ParentsMenu : public Kavri::ATweenMenu<ParentsMenu> {
    ENGINE_OBJECT(ParentsMenu, Kavri::ATweenMenu<ParentsMenu>, "Pemlo::ParentsMenu")
public:
    struct STabData {
        ENGINE_RECORD(STabData, "Pemlo::ParentsMenu::STabData")
        // The tab's page.
        engine::Ref<engine::Transform> tab;
        // The text of the tab's title button.
        engine::Ref<engine::Text> m_tabTitleText;
        ENGINE_FIELDS(tab, m_tabTitleText)
    };

    ParentsMenu() = default;

    // Opens the area (the app's menu list joins the stack first).
    static void Show();
    // Called by the gate after Show: P_GAME and P_VIDEO switch to the first page carrying the
    // games or the videos tab; any other target, or a missing page, keeps the first tab.
    ParentsMenu* Init(EMenuTabToOpen tabToOpen);
    // Shows the page `tab` (its transform, or its object as documents name it) and hides every
    // other page. The title buttons of the template call it.
    void OnTabSwitch(engine::Object* tab);

    // The page now shown; null when none is.
    engine::Transform* currentTab() const;
    const std::vector<STabData>& tabDatas() const { return m_tabDatas; }
    const engine::Color& selectedTabColor() const { return m_selectedTabColor; }
    const engine::Color& deselectedTabColor() const { return m_deselectedTabColor; }

    void OnCreated() override;

    // The menu's canvas group: download rows switch its interactable flag around a press.
    engine::Ref<engine::CanvasGroup> panelInteractivity;

private:
    template <typename TabClass>
    engine::Transform* FirstPageWith() const;

    // The first entry is the tab shown when the menu opens.
    std::vector<STabData> m_tabDatas;
    engine::Color m_selectedTabColor{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color m_deselectedTabColor{0.5f, 0.5f, 0.5f, 1.0f};

    ENGINE_FIELDS(m_tabDatas, m_selectedTabColor, m_deselectedTabColor)
    ENGINE_METHODS(OnTabSwitch)
};

} // namespace Pemlo
