#pragma once

#include "engine/core/FrameHooks.h"

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <variant>
#include <vector>

namespace engine {

class Object;
class ReadContext;
class CopyContext;
template <typename T>
class Ref;

using Json = nlohmann::json;

// The optional argument of a method that data may call (button actions, animation events).
enum class MethodArgKind { None, Bool, Int, Float, String, Object };

struct FieldInfo {
    std::string name;
    // Called lazily: a field may refer to the class being described.
    std::string (*typeName)() = nullptr;
    // Reads a JSON value into the field of `self`; problems are reported to the context.
    std::function<void(void* self, const Json& value, ReadContext& context)> read;
    std::function<Json(const void* self)> write;
    // Copies the field from `source` into `target`, remapping references inside a copied tree.
    std::function<void(const void* source, void* target, CopyContext& context)> copy;
};

struct MethodArg;

struct MethodInfo {
    std::string name;
    MethodArgKind argKind = MethodArgKind::None;
    std::function<void(void* self, const MethodArg& arg)> invoke;
};

// What one declaration tells about a class: its full name, base, authored fields and the
// methods that data may call.
class TypeInfo {
public:
    std::string fullName;
    std::string simpleName;
    const TypeInfo* base = nullptr;
    bool isObject = false;
    bool isAbstract = true;
    // Makes a new instance; empty for abstract classes and records.
    std::function<std::unique_ptr<Object>()> create;
    // Turns an Object of this class (or a subclass) into a pointer to this class, as void*.
    void* (*fromObject)(Object*) = nullptr;
    const void* (*fromConstObject)(const Object*) = nullptr;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;
    // The C++ class described, and the frame hooks it overrides (components). An object whose
    // dynamic class is not exactly this one (a subclass without its own declaration) gets every
    // hook called.
    const std::type_info* cppType = nullptr;
    FrameHookMask frameHooks = kAllFrameHooks;

    bool IsA(const TypeInfo& other) const;
    const FieldInfo* FindField(std::string_view name) const;
    // The type in the chain that declares `name`, or null.
    const TypeInfo* FieldOwner(std::string_view name) const;
    const MethodInfo* FindMethod(std::string_view name, const TypeInfo** owner = nullptr) const;
    // Calls fn(ownerType, field) for every field, base classes first.
    void ForEachField(const std::function<void(const TypeInfo&, const FieldInfo&)>& fn) const;
};

// Classes that data may name, by full name ("Pemlo::MemoryGame::MemoryGameManager").
class TypeRegistry {
public:
    static bool Register(const TypeInfo& type);
    static const TypeInfo* Find(std::string_view fullName);
    static std::vector<const TypeInfo*> All();
};

template <typename T>
class TypeBuilder;

template <typename T>
struct TypeDescriber;

} // namespace engine
