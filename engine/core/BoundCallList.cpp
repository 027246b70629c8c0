/*
 * Stores calls that data binds to objects by method name, next to listeners that code adds at run
 * time, and runs both. Read resolves each method when the data is loaded, and Invoke looks it up
 * again before calling. Write and Copy handle only the bound calls; listeners are neither saved
 * nor copied. Bound calls run first, in list order, followed by the listeners in the order they
 * were added.
 */
#include "engine/core/BoundCallList.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// The object (the target, or one of its game object's components) that has `method`.
Object* FindMethodTarget(Object* target, std::string_view method, const MethodInfo** info,
                         const TypeInfo** owner) {
    if (!target) {
        return nullptr;
    }
    // The target itself wins over its components, and among components the first with the method
    // wins. On success info and owner describe the match; owner is the type whose fromObject the
    // caller needs to convert the returned object.
    if ((*info = target->GetType().FindMethod(method, owner))) {
        return target;
    }
    GameObject* object = dynamic_cast<GameObject*>(target);
    if (!object) {
        return nullptr;
    }
    for (std::size_t i = 0; i < object->ComponentCount(); ++i) {
        Component* component = object->ComponentAt(i);
        if ((*info = component->GetType().FindMethod(method, owner))) {
            return component;
        }
    }
    return nullptr;
}

// Checks the JSON kind against what the method takes before converting. A break means the wrong
// kind and leads to the shared error at the end; the other failures report their own.
bool ReadArgument(const Json& value, MethodArgKind kind, MethodArg& out, ReadContext& context) {
    switch (kind) {
    case MethodArgKind::None:
        context.Error("this method takes no argument");
        return false;
    case MethodArgKind::Bool:
        if (!value.is_boolean()) {
            break;
        }
        out.value = value.get<bool>();
        return true;
    case MethodArgKind::Int:
        // A value written as 2.0 is refused here, whereas the Float case below accepts a whole
        // number such as 2.
        if (!value.is_number_integer()) {
            break;
        }
        {
            int v = 0;
            FieldTraits<int>::Read(value, v, context);
            out.value = v;
        }
        return true;
    case MethodArgKind::Float:
        if (!value.is_number()) {
            break;
        }
        // A value such as 1e300 is a valid JSON number but beyond a float's range, so it gets its
        // own message.
        if (const std::optional<float> number = FiniteNumber<float>(value)) {
            out.value = *number;
            return true;
        }
        context.Error("number " + value.dump() + " does not fit a float");
        return false;
    case MethodArgKind::String:
        if (!value.is_string()) {
            break;
        }
        out.value = value.get<std::string>();
        return true;
    case MethodArgKind::Object: {
        Object* target = nullptr;
        ReadReference(value, Object::StaticType(), target, context);
        out.value = Ref<Object>(target);
        // An explicit null is a valid argument; a null target from any other value means the
        // reference did not resolve.
        return target != nullptr || value.is_null();
    }
    }
    context.Error(std::string("the argument has the wrong type: ") + JsonKindName(value));
    return false;
}

} // namespace

void BoundCallList::Invoke() const {
    // Copies, so a call may change the list.
    const auto calls = m_calls;
    // A listener removed by an earlier call still runs this time, and one added during the run
    // waits for the next Invoke.
    const auto listeners = m_listeners;
    for (const auto& call : calls) {
        const MethodInfo* info = nullptr;
        const TypeInfo* owner = nullptr;
        Object* target = FindMethodTarget(call.target.Get(), call.method, &info, &owner);
        if (!target) {
            // A call whose target is empty is skipped silently; the warning is for a live target
            // without the method.
            if (call.target) {
                Log::WarningF("Bound call {} has no such method on its target", call.method);
            }
            continue;
        }
        // The method may belong to a base class, so the object is first converted to the owner
        // type that declares it.
        info->invoke(owner->fromObject(target), call.argument);
    }
    for (const auto& [id, listener] : listeners) {
        listener();
    }
}

int BoundCallList::AddListener(std::function<void()> listener) {
    // Ids count up and are not reused after removal, so an old id can't remove a newer listener.
    const int id = m_nextId++;
    m_listeners.emplace_back(id, std::move(listener));
    return id;
}

// An unknown id removes nothing, so removing twice is harmless.
void BoundCallList::RemoveListener(int id) {
    std::erase_if(m_listeners, [id](const auto& entry) { return entry.first == id; });
}

// Bound calls from data stay; only listeners added by code go.
void BoundCallList::RemoveAllListeners() {
    m_listeners.clear();
}

// Builds a new list and swaps it in at the end. A value that is no array leaves the old calls
// untouched, while a malformed entry is reported and left out and the rest are still read.
void FieldTraits<BoundCallList>::Read(const Json& value, BoundCallList& out, ReadContext& context) {
    if (!value.is_array()) {
        context.Error(std::string("expected a list of calls, got ") + JsonKindName(value));
        return;
    }
    std::vector<BoundCall> calls;
    for (std::size_t i = 0; i < value.size(); ++i) {
        auto scope = context.Push(i);
        const Json& entry = value[i];
        if (!entry.is_object() || !entry.contains("target") || !entry.contains("method") ||
            !entry["method"].is_string()) {
            context.Error(
                "a call is { \"target\": \"#id\", \"method\": \"Name\", \"argument\": ... }");
            continue;
        }
        for (auto it = entry.begin(); it != entry.end(); ++it) {
            if (it.key() != "target" && it.key() != "method" && it.key() != "argument") {
                // Reported, but the call itself is still read and kept.
                context.Error("unknown key '" + it.key() + "' of a call");
            }
        }
        BoundCall call;
        call.method = entry["method"].get<std::string>();
        Object* target = nullptr;
        {
            // The inner block ends the "target" scope, so later errors are not reported under that
            // key.
            auto targetScope = context.Push("target");
            ReadReference(entry["target"], Object::StaticType(), target, context);
        }
        const MethodInfo* info = nullptr;
        const TypeInfo* owner = nullptr;
        Object* holder = FindMethodTarget(target, call.method, &info, &owner);
        // Only a resolved target without the method drops the call. With a null target the call is
        // kept, its argument is not read, and Invoke skips it.
        if (target && !holder) {
            auto methodScope = context.Push("method");
            context.Error("no method '" + call.method + "' that data may call on " +
                          target->GetType().fullName);
            continue;
        }
        // Stores the object that has the method. If the data names a game object and one of its
        // components matched, the component is kept, and Write later refers to that component.
        call.target = Ref<Object>(holder);
        if (info) {
            if (auto argument = entry.find("argument"); argument != entry.end()) {
                auto argScope = context.Push("argument");
                ReadArgument(*argument, info->argKind, call.argument, context);
            } else if (info->argKind != MethodArgKind::None) {
                context.Error("method '" + call.method + "' needs an argument");
            }
        }
        calls.push_back(std::move(call));
    }
    out.m_calls = std::move(calls);
}

Json FieldTraits<BoundCallList>::Write(const BoundCallList& list) {
    Json result = Json::array();
    for (const auto& call : list.m_calls) {
        Json entry;
        entry["target"] = WriteReference(call.target.Get());
        entry["method"] = call.method;
        std::visit(
            [&entry](const auto& v) {
                using V = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<V, Ref<Object>>) {
                    entry["argument"] = WriteReference(v.Get());
                } else if constexpr (!std::is_same_v<V, std::monostate>) {
                    // Plain values are written as they are. A call without an argument holds
                    // monostate and gets no "argument" key, which Read accepts for methods that
                    // take none.
                    entry["argument"] = v;
                }
            },
            call.argument.value);
        result.push_back(entry);
    }
    return result;
}

// Replaces the target's calls and passes each object reference, both the call's target and an
// object argument, through the context's mapping, so that a copied call can point at the copied
// objects. The target keeps its own listeners. Source and target must be different lists, since
// the target is cleared first.
void FieldTraits<BoundCallList>::Copy(const BoundCallList& source, BoundCallList& target,
                                      CopyContext& context) {
    target.m_calls.clear();
    for (const auto& call : source.m_calls) {
        BoundCall copy = call;
        copy.target = Ref<Object>(context.Map(call.target.Get()));
        if (auto* ref = std::get_if<Ref<Object>>(&call.argument.value)) {
            copy.argument.value = Ref<Object>(context.Map(ref->Get()));
        }
        target.m_calls.push_back(std::move(copy));
    }
}

} // namespace engine
