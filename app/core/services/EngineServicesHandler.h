#pragma once

#include "framework/runtime/Singleton.h"

#include <functional>

namespace Pemlo {

// The engine's online services and the first analytics service's consent switch.
class EngineServicesHandler : public Kavri::Singleton<EngineServicesHandler> {
public:
    // True after a successful start, false before and after a failed one.
    bool isInitialized() const { return m_isInitialized; }
    // Calls back once with whether the services started.
    void InitEngineServices(std::function<void(bool)> initFinishCallback);
    // Stops collection and stores the refused consent; a refusal of the service changes nothing.
    void OptOut();
    void OpenPrivacyURL();

protected:
    void Initialize() override {}
    void UnInitialize() override {}

private:
    bool m_isInitialized = false;
};

} // namespace Pemlo
