#pragma once

#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

namespace engine {

// Children one below the other from the top (or the bottom, reversed).
class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
    ENGINE_OBJECT(VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup,
                  "engine::VerticalLayoutGroup")
public:
    VerticalLayoutGroup() = default;

protected:
    bool IsVertical() const override { return true; }
};

} // namespace engine
