#include "app/core/gate/ParentsGateMenu.h"

#include "app/core/gate/ParentsGateEvents.h"
#include "app/core/gate/SO_AppMenus.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "framework/effects/ShakeEffect.h"
#include "framework/events/EventManager.h"
#include "framework/menus/SO_Menu.h"

#include <chrono>
#include <ctime>

namespace Pemlo {

ENGINE_REGISTER(ParentsGateMenu)

namespace {

ParentsGateMenu::ParentsAreaOpener& Opener() {
    static ParentsGateMenu::ParentsAreaOpener opener;
    return opener;
}

bool MenusInTransition() {
    auto menus = Kavri::SO_Menu::GetInstance();
    return menus && menus->isMenuTransitionInProgress();
}

// Waits for the menu stack to be still, then opens the parents' area. It runs on the runtime
// object, since the gate that asks for it is being destroyed.
engine::Routine OpenWhenMenusAreStill(EMenuTabToOpen tab) {
    auto moving = [] { return MenusInTransition(); };
    co_await engine::WaitWhile(moving);
    if (Opener()) {
        Opener()(tab);
    }
}

} // namespace

void ParentsGateMenu::Show() {
    SO_AppMenus::EnsureListed();
    ATweenMenu::Show();
}

ParentsGateMenu* ParentsGateMenu::Init(EMenuTabToOpen tabToOpen) {
    m_menuTabToOpen = tabToOpen;
    return this;
}

void ParentsGateMenu::SetParentsAreaOpener(ParentsAreaOpener opener) {
    Opener() = std::move(opener);
}

int ParentsGateMenu::CurrentYear() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    return local.tm_year + 1900;
}

void ParentsGateMenu::OnCreated() {
    ATweenMenu::OnCreated();
    m_numDigitList.clear();
    for (std::size_t i = 0; i < m_inputNums.size(); ++i) {
        if (m_inputNums[i].numText) {
            m_inputNums[i].numText->SetText("");
        }
        if (m_inputNums[i].pawTransform) {
            m_inputNums[i].pawTransform->GetGameObject().SetActive(true);
        }
    }
}

void ParentsGateMenu::OnEnabled() {
    ATweenMenu::OnEnabled();
    // The gate lives in the persistent menu group, so it listens on the persistent table.
    Kavri::EventManager::AddDontDestroyListener(this, &ParentsGateMenu::OnNumpadPressed);
}

void ParentsGateMenu::OnDisabled() {
    Kavri::EventManager::RemoveDontDestroyListener(this, &ParentsGateMenu::OnNumpadPressed);
    ATweenMenu::OnDisabled();
}

void ParentsGateMenu::OnNumpadPressed(const EventParentGate_NumpadPressed& evt) {
    InputNumber(evt.number);
}

void ParentsGateMenu::InputNumber(int number) {
    // Nothing is typed while the pad shakes or once the gate is on its way out.
    if (m_isShaking || m_isParent || GetGameObject().IsDestroyPending()) {
        return;
    }
    if (number == -1) {
        DeleteLastDigit();
        return;
    }
    if (number < 0 || number > 9) {
        engine::Log::WarningF("ParentsGateMenu: {} is no digit; the pad sends 0 to 9 or -1",
                              number);
        return;
    }
    if (static_cast<int>(m_numDigitList.size()) >= m_maxDigit) {
        return;
    }
    const std::size_t position = m_numDigitList.size();
    m_numDigitList.push_back(SNumVal{true, number});
    ShowDigit(position, number);
    if (static_cast<int>(m_numDigitList.size()) < m_maxDigit) {
        return;
    }
    m_isParent = CheckIsParent();
    if (m_isParent) {
        StartRoutine(HideWhenMenusAreStill());
    } else {
        Fail();
    }
}

void ParentsGateMenu::ShowDigit(std::size_t position, int digit) {
    if (position >= m_inputNums.size()) {
        return;
    }
    SInputNum& slot = m_inputNums[position];
    if (slot.numText) {
        slot.numText->SetText(digit < 0 ? std::string() : std::to_string(digit));
    }
    if (slot.pawTransform) {
        slot.pawTransform->GetGameObject().SetActive(digit < 0);
    }
}

void ParentsGateMenu::DeleteLastDigit() {
    for (std::size_t i = m_numDigitList.size(); i-- > 0;) {
        if (m_numDigitList[i].isFilled) {
            m_numDigitList.erase(m_numDigitList.begin() + static_cast<std::ptrdiff_t>(i));
            ShowDigit(i, -1);
            return;
        }
    }
}

bool ParentsGateMenu::CheckIsParent() const {
    if (static_cast<int>(m_numDigitList.size()) != m_maxDigit) {
        return false;
    }
    int year = 0;
    for (const SNumVal& digit : m_numDigitList) {
        year = year * 10 + digit.num;
    }
    const int age = CurrentYear() - year;
    return m_parentMininumYear <= age && age <= m_parentMaximumYear;
}

void ParentsGateMenu::Fail() {
    m_isShaking = true;
    Kavri::EventManager::AddEvent(EventParentGate_EnableNumpad(false));
    engine::Transform* target = m_tweenTarget ? m_tweenTarget.Get() : &GetTransform();
    auto* shake = target->GetGameObject().GetComponent<ShakeEffect>();
    if (!shake) {
        shake = target->GetGameObject().AddComponent<ShakeEffect>();
    }
    engine::Ref<ParentsGateMenu> self(this);
    engine::Ref<engine::Transform> pad(target);
    const engine::Vector3 home = target->LocalPosition();
    shake->Shake([self, pad, home] {
        // The shake may end after the gate was closed: then there is no pad to give back.
        ParentsGateMenu* gate = self.Get();
        if (!gate || gate->GetGameObject().IsDestroyPending()) {
            return;
        }
        // The shake moves in world space; put the pad back exactly, as a rounding error in
        // depth would take it off the canvas plane (the UI camera's far plane) and out of reach.
        if (pad) {
            pad->SetLocalPosition(home);
        }
        gate->m_isShaking = false;
        gate->DeleteLastDigit();
        Kavri::EventManager::AddEvent(EventParentGate_EnableNumpad(true));
    });
}

engine::Routine ParentsGateMenu::HideWhenMenusAreStill() {
    // A year typed during the gate's own show would otherwise be dropped by the menu lock and
    // leave the gate open with a full display.
    auto moving = [] { return MenusInTransition(); };
    co_await engine::WaitWhile(moving);
    Hide();
}

void ParentsGateMenu::OpenParentsArea(EMenuTabToOpen tab) {
    if (!Opener()) {
        engine::Log::WarningF("ParentsGateMenu: passed, but nothing opens the parents' area "
                              "(tab {}); the parents' area sets SetParentsAreaOpener",
                              static_cast<int>(tab));
        return;
    }
    auto menus = Kavri::SO_Menu::GetInstance();
    if (!menus) {
        return;
    }
    // Destruction is deferred to the end of the frame: open from the runtime object once the
    // menu stack is still, not from inside the destruction pass.
    menus->StartRoutine(OpenWhenMenusAreStill(tab));
}

void ParentsGateMenu::OnDestroyed() {
    const bool sendEvent = m_menuTabToOpen == EMenuTabToOpen::SEND_EVENT;
    // A gate that goes with the app's end has nobody left to tell.
    const engine::App* app = engine::App::Current();
    if (!app || app->IsShuttingDown()) {
        ATweenMenu::OnDestroyed();
        return;
    }
    if (m_isParent) {
        if (sendEvent) {
            Kavri::EventManager::AddEvent(EventParentsGateClosed());
        } else {
            OpenParentsArea(m_menuTabToOpen);
        }
    }
    if (sendEvent) {
        Kavri::EventManager::AddEvent(EventParentsGateCancelSendEvent());
    }
    ATweenMenu::OnDestroyed();
}

} // namespace Pemlo
