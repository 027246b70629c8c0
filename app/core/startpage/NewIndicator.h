#pragma once

#include "framework/ui/ARectTransform.h"

namespace Pemlo {

// The "new" mark a list entry wears; kept for templates that carry it, nothing calls it yet.
class NewIndicator : public Kavri::ARectTransform {
    ENGINE_OBJECT(NewIndicator, Kavri::ARectTransform, "Pemlo::NewIndicator")
public:
    NewIndicator() = default;

    void OnCreated() override { ARectTransform::OnCreated(); }
    NewIndicator* Init() { return this; }
};

} // namespace Pemlo
