#pragma once

#include "framework/events/Event.h"

namespace Pemlo::SpotTheDifference {

// Raised for every difference found; `index` is how many had been found before it.
class EventSpotDifference : public Kavri::Event {
public:
    explicit EventSpotDifference(int index) : index(index) {}
    int index = 0;
};

} // namespace Pemlo::SpotTheDifference
