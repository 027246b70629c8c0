/*
 * Keeps one process-wide map from full class name to type description, and answers questions about
 * a single description by walking its base chain. The lookups by name start at the class itself
 * and go towards its root, so a declaration in a subclass hides one of the same name in a base;
 * ForEachField visits the chain the other way round. The map holds pointers to the descriptions,
 * so a registered TypeInfo has to stay alive and in place.
 */
#include "engine/core/TypeInfo.h"

#include "engine/core/Log.h"

#include <map>

namespace engine {
namespace {

// Built on first use, so registrations made during static initialisation work in whatever order
// they run. std::less<> lets Find search by string_view without making a string.
std::map<std::string, const TypeInfo*, std::less<>>& Registry() {
    static std::map<std::string, const TypeInfo*, std::less<>> registry;
    return registry;
}

} // namespace

// "engine::Transform" gives "Transform"; a name without "::" comes back whole.
std::string SimpleTypeName(std::string_view fullName) {
    auto pos = fullName.rfind("::");
    return std::string(pos == std::string_view::npos ? fullName : fullName.substr(pos + 2));
}

bool TypeInfo::IsA(const TypeInfo& other) const {
    for (const TypeInfo* type = this; type; type = type->base) {
        if (type == &other) {
            return true;
        }
    }
    return false;
}

const TypeInfo* TypeInfo::FieldOwner(std::string_view name) const {
    for (const TypeInfo* type = this; type; type = type->base) {
        for (const auto& field : type->fields) {
            if (field.name == name) {
                return type;
            }
        }
    }
    return nullptr;
}

const FieldInfo* TypeInfo::FindField(std::string_view name) const {
    for (const TypeInfo* type = this; type; type = type->base) {
        for (const auto& field : type->fields) {
            if (field.name == name) {
                return &field;
            }
        }
    }
    return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view name, const TypeInfo** owner) const {
    for (const TypeInfo* type = this; type; type = type->base) {
        for (const auto& method : type->methods) {
            if (method.name == name) {
                if (owner) {
                    *owner = type;
                }
                return &method;
            }
        }
    }
    return nullptr;
}

void TypeInfo::ForEachField(
    const std::function<void(const TypeInfo&, const FieldInfo&)>& fn) const {
    std::vector<const TypeInfo*> chain;
    for (const TypeInfo* type = this; type; type = type->base) {
        chain.push_back(type);
    }
    // The chain was collected from the class up to its root, so it is read backwards to put base
    // fields first.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        for (const auto& field : (*it)->fields) {
            fn(**it, field);
        }
    }
}

bool TypeRegistry::Register(const TypeInfo& type) {
    // emplace leaves an existing entry alone, so the first registration of a name wins.
    // Registering the same object again counts as success.
    auto [it, inserted] = Registry().emplace(type.fullName, &type);
    if (!inserted && it->second != &type) {
        Log::ErrorF("Two classes are registered under the name {}", type.fullName);
        return false;
    }
    return true;
}

const TypeInfo* TypeRegistry::Find(std::string_view fullName) {
    auto it = Registry().find(fullName);
    return it == Registry().end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::All() {
    std::vector<const TypeInfo*> all;
    for (const auto& [name, type] : Registry()) {
        all.push_back(type);
    }
    return all;
}

} // namespace engine
