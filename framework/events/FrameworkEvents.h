/*
 * Defines notices that listeners tell apart by class alone; only the scene change carries data, a
 * scene name that is empty by default.
 */
#pragma once

#include "framework/events/Event.h"

#include <string>

namespace Kavri {

// The framework's own notices.
class EventSceneChange : public Event {
public:
    explicit EventSceneChange(std::string name = "") : sceneName(std::move(name)) {}
    std::string sceneName;
};

class EventOnMenuOpen : public Event {};
class EventOnMenuClose : public Event {};
class EventLoadingPanel_OnOpened : public Event {};
class EventLoadingPanel_OnClosed : public Event {};

} // namespace Kavri
