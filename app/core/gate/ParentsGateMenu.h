#pragma once

#include "app/core/gate/EMenuTabToOpen.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "framework/menus/ATweenMenu.h"

#include <functional>
#include <vector>

namespace Pemlo {

class EventParentGate_NumpadPressed;

// The parental gate: a grown-up types a four-digit birth year on the pad; the gate passes when
// the age it gives lies in [m_parentMininumYear, m_parentMaximumYear]. A fresh menu each time
// (its template is destroyed when closed); what a pass opens happens when it is destroyed, so
// closing by the back action opens nothing.
class ParentsGateMenu : public Kavri::ATweenMenu<ParentsGateMenu> {
    ENGINE_OBJECT(ParentsGateMenu, Kavri::ATweenMenu<ParentsGateMenu>, "Pemlo::ParentsGateMenu")
public:
    // One digit position of the display.
    struct SInputNum {
        ENGINE_RECORD(SInputNum, "Pemlo::ParentsGateMenu::SInputNum")
        engine::Ref<engine::Text> numText;
        // The paw mark shown while the position is empty.
        engine::Ref<engine::Transform> pawTransform;
        ENGINE_FIELDS(numText, pawTransform)
    };
    struct SNumVal {
        bool isFilled = false;
        int num = 0;
    };
    // Opens the parents' area on a tab once a gate has passed. The parents' area sets it; the
    // gate only decides when.
    using ParentsAreaOpener = std::function<void(EMenuTabToOpen)>;

    static constexpr int m_maxDigit = 4;

    ParentsGateMenu() = default;

    // Opens the gate and plays its show (nothing while another menu transition runs).
    static void Show();
    // Callers Show the gate first, then set its target on the instance.
    ParentsGateMenu* Init(EMenuTabToOpen tabToOpen);
    void InputNumber(int number);
    bool CheckIsParent() const;

    static void SetParentsAreaOpener(ParentsAreaOpener opener);
    // The current local calendar year.
    static int CurrentYear();

    const std::vector<SNumVal>& typedDigits() const { return m_numDigitList; }
    bool isParent() const { return m_isParent; }
    EMenuTabToOpen menuTabToOpen() const { return m_menuTabToOpen; }
    int youngestAge() const { return m_parentMininumYear; }
    int oldestAge() const { return m_parentMaximumYear; }

    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;

private:
    void OnNumpadPressed(const EventParentGate_NumpadPressed& evt);
    void ShowDigit(std::size_t position, int digit);
    void DeleteLastDigit();
    void Fail();
    engine::Routine HideWhenMenusAreStill();
    static void OpenParentsArea(EMenuTabToOpen tab);

    // Ages in years, both accepted.
    int m_parentMininumYear = 18;
    int m_parentMaximumYear = 100;
    std::vector<SInputNum> m_inputNums;
    // The pad panel that shakes on a wrong year.
    engine::Ref<engine::Transform> m_tweenTarget;

    // Runtime state.
    std::vector<SNumVal> m_numDigitList;
    bool m_isParent = false;
    bool m_isShaking = false;
    EMenuTabToOpen m_menuTabToOpen = EMenuTabToOpen::NONE;

    ENGINE_FIELDS(m_parentMininumYear, m_parentMaximumYear, m_inputNums, m_tweenTarget)
};

} // namespace Pemlo
