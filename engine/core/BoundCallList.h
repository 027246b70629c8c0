#pragma once

#include "engine/core/FieldTraits.h"
#include "engine/core/MethodArg.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

// One call stored in data: a target in the same document, a registered method, an argument.
struct BoundCall {
    Ref<Object> target;
    std::string method;
    MethodArg argument;
};

// A list of calls from data plus listeners added by code (button actions, animation events).
class BoundCallList {
public:
    void Invoke() const;
    int AddListener(std::function<void()> listener);
    void RemoveListener(int id);
    void RemoveAllListeners();
    void AddCall(BoundCall call) { m_calls.push_back(std::move(call)); }
    const std::vector<BoundCall>& Calls() const { return m_calls; }
    std::size_t ListenerCount() const { return m_listeners.size(); }

private:
    friend struct FieldTraits<BoundCallList>;

    std::vector<BoundCall> m_calls;
    std::vector<std::pair<int, std::function<void()>>> m_listeners;
    int m_nextId = 1;
};

template <>
struct FieldTraits<BoundCallList> {
    static std::string TypeName() { return "call list"; }
    static void Read(const Json& value, BoundCallList& out, ReadContext& context);
    static Json Write(const BoundCallList& list);
    // Stored calls are copied with their targets remapped; code listeners are not copied.
    static void Copy(const BoundCallList& source, BoundCallList& target, CopyContext& context);
};

} // namespace engine
