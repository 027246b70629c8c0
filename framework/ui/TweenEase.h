/*
 * Lets an ease curve be stored in data as a name while code uses it as a plain engine::Ease. The
 * FieldTraits specialisation does the translation in both directions.
 */
#pragma once

#include "engine/core/FieldTraits.h"
#include "engine/math/Easing.h"

#include <string>

namespace Kavri {

// An ease curve as an authored field, written in data by its name ("OutExpo").
struct TweenEase {
    engine::Ease value = engine::Ease::Linear;

    constexpr TweenEase() = default;
    // Deliberately implicit, like the conversion back, so an Ease can be assigned or passed
    // without a cast.
    constexpr TweenEase(engine::Ease ease) : value(ease) {}
    constexpr operator engine::Ease() const { return value; }
};

} // namespace Kavri

namespace engine {

template <>
struct FieldTraits<Kavri::TweenEase> : DefaultCopy<Kavri::TweenEase> {
    static std::string TypeName() { return "ease"; }
    // On a value that is not a string, or an unknown name, reports an error and leaves out
    // untouched, so a default survives.
    static void Read(const Json& value, Kavri::TweenEase& out, ReadContext& context) {
        if (!value.is_string()) {
            context.Error(std::string("expected ease name, got ") + JsonKindName(value));
            return;
        }
        const auto name = value.get<std::string>();
        if (auto ease = EaseFromName(name)) {
            out.value = *ease;
            return;
        }
        context.Error("unknown ease '" + name + "'");
    }
    static Json Write(const Kavri::TweenEase& ease) { return EaseName(ease.value); }
};

} // namespace engine
