/*
 * Holds one loosely typed argument and converts it to a method's parameter type. MethodArgTraits
 * gives, for each supported type, the kind to report and a From that reads the variant, falling
 * back to a neutral value instead of throwing when the content does not fit.
 */
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"

#include <string>
#include <type_traits>
#include <variant>

namespace engine {

// The argument data passes to a registered method: nothing, a bool, an int, a float, a text or
// an object in the same document.
struct MethodArg {
    std::variant<std::monostate, bool, int, float, std::string, Ref<Object>> value;
};

// Left undefined, so a parameter type without a specialization fails to compile.
template <typename A>
struct MethodArgTraits;

template <>
struct MethodArgTraits<bool> {
    static constexpr MethodArgKind kKind = MethodArgKind::Bool;
    static bool From(const MethodArg& arg) {
        auto* v = std::get_if<bool>(&arg.value);
        return v ? *v : false;
    }
};

template <>
struct MethodArgTraits<int> {
    static constexpr MethodArgKind kKind = MethodArgKind::Int;
    static int From(const MethodArg& arg) {
        auto* v = std::get_if<int>(&arg.value);
        return v ? *v : 0;
    }
};

template <>
struct MethodArgTraits<float> {
    static constexpr MethodArgKind kKind = MethodArgKind::Float;
    // The one conversion between kinds: an int 2 is read as 2.0f. The reverse does not hold; a
    // float 2.5 asked for as int gives 0.
    static float From(const MethodArg& arg) {
        if (auto* v = std::get_if<float>(&arg.value)) {
            return *v;
        }
        if (auto* i = std::get_if<int>(&arg.value)) {
            return static_cast<float>(*i);
        }
        return 0.0f;
    }
};

template <>
struct MethodArgTraits<std::string> {
    static constexpr MethodArgKind kKind = MethodArgKind::String;
    static std::string From(const MethodArg& arg) {
        auto* v = std::get_if<std::string>(&arg.value);
        return v ? *v : std::string();
    }
};

template <typename T>
struct MethodArgTraits<T*> {
    static constexpr MethodArgKind kKind = MethodArgKind::Object;
    // Null if the argument holds no object or the object is not a T.
    static T* From(const MethodArg& arg) {
        auto* v = std::get_if<Ref<Object>>(&arg.value);
        return v ? dynamic_cast<T*>(v->Get()) : nullptr;
    }
};

} // namespace engine
