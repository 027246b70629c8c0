#pragma once

#include <string>

namespace Kavri {

// Base of every event; an event's payload is its public fields, set when it is made.
class Event {
public:
    virtual ~Event() = default;
};

} // namespace Kavri
