#pragma once

#include "framework/events/EventManager.h"

#include <fmt/format.h>

#include <string>
#include <vector>

namespace Kavri::test {

// Counts the events of one class (and keeps copies) through a persistent listener while it
// lives. Make it after the harness and drop it before.
template <typename E>
class EventCounter {
public:
    EventCounter() {
        EventManager::AddDontDestroyListener(GenericEventAction<E>::FromFunction(
            this, [this](const E& evt) { heard.push_back(evt); }));
    }
    ~EventCounter() {
        EventManager::RemoveDontDestroyListener(GenericEventAction<E>::FromFunction(this, {}));
    }
    EventCounter(const EventCounter&) = delete;
    EventCounter& operator=(const EventCounter&) = delete;

    int count() const { return static_cast<int>(heard.size()); }
    std::vector<E> heard;
};

// A full-screen UI object of a template document: camera-space canvas, raycaster, canvas
// group (id "group"), then the given components.
inline std::string CanvasTemplate(const std::string& name, const std::string& components,
                                  const std::string& children = "") {
    return fmt::format(
        R"({{ "object": {{ "name": "{}", "layer": "UI",
  "rectTransform": {{ "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] }},
  "components": [
    {{ "class": "engine::Canvas", "fields": {{ "m_renderMode": "ScreenSpaceCamera" }} }},
    {{ "class": "engine::GraphicRaycaster" }},
    {{ "class": "engine::CanvasGroup", "id": "group" }}{}{}
  ],
  "children": [{}] }} }})",
        name, components.empty() ? "" : ",\n    ", components, children);
}

} // namespace Kavri::test
