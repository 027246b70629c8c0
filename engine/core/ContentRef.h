#pragma once

#include <string>

namespace engine {

// An address of an asset in a content pack, loaded later through the content system.
struct ContentRef {
    std::string address;

    bool IsSet() const { return !address.empty(); }
    bool operator==(const ContentRef&) const = default;
};

} // namespace engine
