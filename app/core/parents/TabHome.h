#pragma once

#include "app/core/parents/ATab.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace Pemlo {

// The home page with its "about" texts; the about buttons show one text at a time.
class TabHome : public ATab {
    ENGINE_OBJECT(TabHome, ATab, "Pemlo::TabHome")
public:
    TabHome() = default;

    // Shows or hides an object of the tab; nothing for none.
    static void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
        if (object) {
            object->SetActive(shown);
        }
    }

    // The about text now shown, or none.
    engine::Ref<engine::GameObject> selectedTextGO;

protected:
    void OnTabOpened() override {}
    void OnTabClosed() override {}
};

} // namespace Pemlo
