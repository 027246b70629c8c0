#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "framework/ui/ARectTransform.h"

namespace Pemlo {

// The app's version on the start page ("V1.0.0"): white over every world but winter's bright
// snow, where the template's own colour stays.
class VersionDisplay : public Kavri::ARectTransform {
    ENGINE_OBJECT(VersionDisplay, Kavri::ARectTransform, "Pemlo::VersionDisplay")
public:
    VersionDisplay() = default;

    void OnEnabled() override;

private:
    engine::Text* text();

    // Runtime: the text on this object, found on first use.
    engine::Ref<engine::Text> m_text;
};

} // namespace Pemlo
