#pragma once

#include "framework/panels/ALoadingPanel.h"

namespace Kavri {

// The framework demo's notice panel.
class DemoPanel : public ALoadingPanel<DemoPanel> {
    ENGINE_OBJECT(DemoPanel, ALoadingPanel<DemoPanel>, "Kavri::DemoPanel")
public:
    static void Show() { Open(); }
    static void Hide() { Close(); }
};

} // namespace Kavri
