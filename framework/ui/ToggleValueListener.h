#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Toggle.h"

#include <functional>

namespace Kavri {

// One value-changed listener on a toggle, removed again by Stop (when the toggle still exists).
class ToggleValueListener {
public:
    void Listen(engine::Toggle& toggle, std::function<void(bool)> listener) {
        Stop();
        m_toggle = &toggle;
        m_id = toggle.AddValueChangedListener(std::move(listener));
    }
    void Stop() {
        if (m_toggle && m_id != 0) {
            m_toggle->RemoveValueChangedListener(m_id);
        }
        m_toggle.Reset();
        m_id = 0;
    }

private:
    engine::Ref<engine::Toggle> m_toggle;
    int m_id = 0;
};

} // namespace Kavri
