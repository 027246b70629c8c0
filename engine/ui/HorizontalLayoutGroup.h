#pragma once

#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

namespace engine {

// Children side by side from the left (or the right, reversed).
class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
    ENGINE_OBJECT(HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup,
                  "engine::HorizontalLayoutGroup")
public:
    HorizontalLayoutGroup() = default;

protected:
    bool IsVertical() const override { return false; }
};

} // namespace engine
