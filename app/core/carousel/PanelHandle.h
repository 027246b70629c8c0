#pragma once

#include "app/core/carousel/ClickableUI.h"
#include "app/core/carousel/IClickListener.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace Pemlo {

// One carousel panel: its collider matches its picture, and a tap on it (only ever made when
// it is centred) is passed on once no menu is open.
class PanelHandle : public engine::Component, public IClickListener {
    ENGINE_OBJECT(PanelHandle, engine::Component, "Pemlo::PanelHandle")
public:
    static constexpr const char* _CLICKABLE_TAG = ClickableUI::_CLICKABLE_TAG;

    PanelHandle() = default;

    int id() const override { return m_id; }
    void setId(int id) override { m_id = id; }
    void OnClick() override;
    bool canClick() const { return m_canClick; }

    void OnCreated() override;

private:
    engine::Routine ClickWhenNoMenu();

    int m_id = 0;
    // False from an accepted tap until the menus are gone and the tap is passed on.
    bool m_canClick = true;
    ClickableUI m_clickableUI;
};

} // namespace Pemlo
