#pragma once

#include "engine/core/Log.h"

#include <exception>
#include <functional>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// Listeners by id. The list is a value replaced on every add or remove, so a delivery under
// way calls the listeners it began with; a listener that throws is logged and skipped.
template <typename Signature>
class CallbackList {
public:
    using Callback = std::function<Signature>;

    int Add(Callback callback) {
        auto next = std::make_shared<Entries>(*m_entries);
        const int id = m_nextId++;
        next->emplace_back(id, std::move(callback));
        m_entries = std::move(next);
        return id;
    }

    void Remove(int id) {
        auto next = std::make_shared<Entries>(*m_entries);
        std::erase_if(*next, [id](const auto& entry) { return entry.first == id; });
        m_entries = std::move(next);
    }

    void Clear() { m_entries = std::make_shared<const Entries>(); }
    bool Empty() const { return m_entries->empty(); }
    std::size_t Size() const { return m_entries->size(); }

    template <typename... Args>
    void Invoke(std::string_view label, Args&&... args) const {
        const std::shared_ptr<const Entries> snapshot = m_entries;
        for (const auto& entry : *snapshot) {
            try {
                entry.second(args...);
            } catch (const std::exception& e) {
                Log::ErrorF("{} listener failed: {}", label, e.what());
            }
        }
    }

private:
    using Entries = std::vector<std::pair<int, Callback>>;
    std::shared_ptr<const Entries> m_entries = std::make_shared<const Entries>();
    int m_nextId = 1;
};

} // namespace engine
