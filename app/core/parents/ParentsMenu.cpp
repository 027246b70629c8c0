/*
 * Sets up the tabbed parents' area and moves between its pages. At startup a hook hands
 * OpenParentsArea to the gate; when called, it shows the menu, whose OnCreated activates the first
 * page, and then Init may switch to the page asked for. Init and the title buttons both go through
 * OnTabSwitch, which turns page objects on and off. No field stores the current page, so
 * currentTab reads it from the objects' active flags.
 */
#include "app/core/parents/ParentsMenu.h"

#include "app/core/gate/ParentsGateMenu.h"
#include "app/core/gate/SO_AppMenus.h"
#include "app/core/parents/TabMiniGames.h"
#include "app/core/parents/TabVideos.h"
#include "engine/core/GameObject.h"
#include "engine/core/Startup.h"

namespace Pemlo {

ENGINE_REGISTER(ParentsMenu)

namespace {
void OpenParentsArea(EMenuTabToOpen tab) {
    ParentsMenu::Show();
    if (ParentsMenu* menu = ParentsMenu::GetInstance()) {
        menu->Init(tab);
    }
}
} // namespace

// The gate decides when the parents' area opens; this is what it opens.
ENGINE_STARTUP_HOOK(engine::StartupPhase::BeforeSceneLoad, "Pemlo::ParentsMenu",
                    [] { ParentsGateMenu::SetParentsAreaOpener(OpenParentsArea); })

void ParentsMenu::Show() {
    SO_AppMenus::EnsureListed();
    ATweenMenu::Show();
}

void ParentsMenu::OnCreated() {
    ATweenMenu::OnCreated();
    for (std::size_t i = 0; i < m_tabDatas.size(); ++i) {
        const STabData& data = m_tabDatas[i];
        if (data.tab) {
            data.tab->GetGameObject().SetActive(i == 0);
        }
        if (data.m_tabTitleText) {
            data.m_tabTitleText->SetColor(i == 0 ? m_selectedTabColor : m_deselectedTabColor);
        }
    }
    panelInteractivity =
        engine::Ref<engine::CanvasGroup>(GetGameObject().GetComponent<engine::CanvasGroup>());
}

// A page is known by the tab component on its object, not by its place in the list, so reordering
// the pages does not break Init.
template <typename TabClass>
engine::Transform* ParentsMenu::FirstPageWith() const {
    for (const STabData& data : m_tabDatas) {
        if (data.tab && data.tab->GetGameObject().GetComponent<TabClass>()) {
            return data.tab.Get();
        }
    }
    return nullptr;
}

ParentsMenu* ParentsMenu::Init(EMenuTabToOpen tabToOpen) {
    engine::Transform* page = nullptr;
    if (tabToOpen == EMenuTabToOpen::P_GAME) {
        page = FirstPageWith<TabMiniGames>();
    } else if (tabToOpen == EMenuTabToOpen::P_VIDEO) {
        page = FirstPageWith<TabVideos>();
    }
    if (page) {
        OnTabSwitch(page);
    }
    return this;
}

void ParentsMenu::OnTabSwitch(engine::Object* page) {
    // Takes a transform or a game object; anything else, null included, leaves `tab` null and the
    // shown page as it is.
    engine::Transform* tab = dynamic_cast<engine::Transform*>(page);
    if (auto* object = dynamic_cast<engine::GameObject*>(page)) {
        tab = &object->GetTransform();
    }
    if (!tab) {
        return;
    }
    // Hide first, so the page that closes saves or drops its rows before the next one opens.
    for (const STabData& data : m_tabDatas) {
        // The chosen page is skipped, so pressing the title of the page already shown does not
        // close it and drop its rows.
        if (data.tab && data.tab.Get() != tab) {
            data.tab->GetGameObject().SetActive(false);
        }
        if (data.m_tabTitleText) {
            data.m_tabTitleText->SetColor(data.tab.Get() == tab ? m_selectedTabColor
                                                                : m_deselectedTabColor);
        }
    }
    tab->GetGameObject().SetActive(true);
}

engine::Transform* ParentsMenu::currentTab() const {
    for (const STabData& data : m_tabDatas) {
        if (data.tab && data.tab->GetGameObject().ActiveSelf()) {
            return data.tab.Get();
        }
    }
    return nullptr;
}

} // namespace Pemlo
