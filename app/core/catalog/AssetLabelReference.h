#pragma once

#include "engine/core/Reflection.h"

#include <string>

namespace Pemlo {

// A content label as the catalogue names it: the label string of a pack in the content catalogue.
struct AssetLabelReference {
    ENGINE_RECORD(AssetLabelReference, "Pemlo::AssetLabelReference")
    std::string labelString;
    ENGINE_FIELDS(labelString)

    bool operator==(const AssetLabelReference&) const = default;
};

} // namespace Pemlo
