#pragma once

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

namespace Pemlo {

// What happens when a dropdown's list opens and closes.
class ADropdownOpenEvent : public engine::Component {
    ENGINE_OBJECT(ADropdownOpenEvent, engine::Component, "Pemlo::ADropdownOpenEvent")
public:
    virtual void OnOpen() = 0;
    virtual void OnClose() = 0;

    void OpenEvent() { OnOpen(); }
    void CloseEvent() { OnClose(); }
};

} // namespace Pemlo
