#pragma once

#include "engine/core/Ref.h"
#include "framework/ui/ACanvas.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace Kavri {

// Gives a canvas that is opened again the front place: its sorting order goes up by one and
// its object becomes the last child of its parent (re-activated around the move).
void RaiseCanvasToFront(ACanvas& canvas);

// The stack of open menus or panels, top last. Entries are weak: a destroyed one reads as
// null until it is dropped.
template <typename T>
class CanvasStack {
public:
    static constexpr int kFirstSortingOrder = 2;

    bool Empty() const { return m_entries.empty(); }
    std::size_t Count() const { return m_entries.size(); }
    bool Contains(const T* item) const {
        return item && std::find(m_entries.begin(), m_entries.end(), item) != m_entries.end();
    }
    // The top entry's target; null when the stack is empty or the top was destroyed.
    T* Top() const { return m_entries.empty() ? nullptr : m_entries.back().Get(); }
    bool TopIsStale() const { return !m_entries.empty() && !m_entries.back(); }
    // From the top down.
    T* At(std::size_t fromTop) const { return m_entries[m_entries.size() - 1 - fromTop].Get(); }

    void Push(T& item) { m_entries.emplace_back(&item); }
    engine::Ref<T> Pop() {
        engine::Ref<T> top = m_entries.back();
        m_entries.pop_back();
        return top;
    }
    void Clear() { m_entries.clear(); }
    // Answers how many destroyed entries were dropped.
    std::size_t DropStale() {
        const auto before = m_entries.size();
        std::erase_if(m_entries, [](const engine::Ref<T>& entry) { return !entry; });
        return before - m_entries.size();
    }
    // An entry opened again leaves its place (the others keep their order) and comes to the
    // front; the caller pushes it back on top.
    void TakeOutForTop(T& item) {
        std::erase_if(m_entries, [&item](const engine::Ref<T>& entry) { return entry == &item; });
        RaiseCanvasToFront(item);
    }

private:
    std::vector<engine::Ref<T>> m_entries;
};

} // namespace Kavri
