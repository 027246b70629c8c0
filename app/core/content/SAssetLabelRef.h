#pragma once

#include <string>

namespace Pemlo {

// A label's state at the last check.
struct SAssetLabelRef {
    SAssetLabelRef() = default;
    SAssetLabelRef(bool isLoaded_, std::string totalSize_)
        : isLoaded(isLoaded_), totalSize(std::move(totalSize_)) {}
    // Nothing left to download (a size that could not be asked counts as not loaded).
    bool isLoaded = false;
    // What is left to download, as display text ("" when the size could not be asked).
    std::string totalSize;
};

} // namespace Pemlo
