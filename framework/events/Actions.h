#pragma once

#include <cstring>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Kavri {

// Identity of a callback: the object it is bound to and the operation, so the same listener
// given twice is recognised and a removal finds it.
struct CallbackKey {
    const void* target = nullptr;
    unsigned char operation[16] = {};
    std::size_t operationSize = 0;

    template <typename Member>
    static CallbackKey Of(const void* target, Member member) {
        static_assert(sizeof(Member) <= sizeof(operation));
        CallbackKey key;
        key.target = target;
        std::memcpy(key.operation, &member, sizeof(Member));
        key.operationSize = sizeof(Member);
        return key;
    }
    static CallbackKey OfPointer(const void* target) {
        CallbackKey key;
        key.target = target;
        return key;
    }
    bool operator==(const CallbackKey& other) const {
        return target == other.target && operationSize == other.operationSize &&
               std::memcmp(operation, other.operation, operationSize) == 0;
    }
};

// A multicast callback: a value replaced as a whole on every add or remove, so an invocation
// under way calls the members it began with.
template <typename... Args>
class Action {
public:
    using Function = std::function<void(Args...)>;

    // Adds a member even when an equal key is present (the framework's lists add each once).
    void Add(CallbackKey key, Function function) {
        auto next =
            std::make_shared<std::vector<Entry>>(m_entries ? *m_entries : std::vector<Entry>{});
        next->push_back(Entry{key, std::move(function)});
        m_entries = std::move(next);
    }
    void Add(Function function) { Add(CallbackKey{}, std::move(function)); }
    // Removes the last member with this key.
    void Remove(const CallbackKey& key) {
        if (!m_entries) {
            return;
        }
        auto next = std::make_shared<std::vector<Entry>>(*m_entries);
        for (auto it = next->rbegin(); it != next->rend(); ++it) {
            if (it->key == key) {
                next->erase(std::next(it).base());
                break;
            }
        }
        m_entries = std::move(next);
    }
    bool Contains(const CallbackKey& key) const {
        if (m_entries) {
            for (const auto& entry : *m_entries) {
                if (entry.key == key) {
                    return true;
                }
            }
        }
        return false;
    }
    void Clear() { m_entries.reset(); }
    std::size_t Count() const { return m_entries ? m_entries->size() : 0; }

    void Invoke(Args... args) const {
        const auto snapshot = m_entries;
        if (!snapshot) {
            return;
        }
        for (const auto& entry : *snapshot) {
            entry.function(args...);
        }
    }

private:
    struct Entry {
        CallbackKey key;
        Function function;
    };
    std::shared_ptr<const std::vector<Entry>> m_entries;
};

using VoidAction = Action<>;
using BoolAction = Action<bool>;

} // namespace Kavri
