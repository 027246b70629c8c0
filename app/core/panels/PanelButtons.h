#pragma once

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace Pemlo {

// Calls `action` on the panel when the button is clicked. The button lives in the panel's own
// tree, so the listener goes with it; the panel is held weakly all the same.
template <typename P>
void WireButton(const engine::Ref<engine::Button>& button, P& panel, void (P::*action)(),
                const char* what) {
    engine::Button* live = button.Get();
    if (!live) {
        engine::Log::ErrorF("{} has no {}; give its template one", P::StaticType().fullName, what);
        return;
    }
    engine::Ref<P> self(&panel);
    live->OnClick().AddListener([self, action] {
        if (P* target = self.Get()) {
            (target->*action)();
        }
    });
}

inline void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* live = object.Get()) {
        live->SetActive(active);
    }
}

} // namespace Pemlo
