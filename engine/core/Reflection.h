/*
 * Turns class declarations into run-time TypeInfo records that can read, write and copy fields and
 * call methods by name. The object and record macros give a class a StaticType function, whose
 * first call has TypeDescriber build the record. TypeDescriber then passes a TypeBuilder to the
 * class's own DeclareFields and DeclareMethods, which the list macros generate. TypeBuilder wraps
 * each member pointer in a lambda taking void pointers, so the pointers handed to these lambdas
 * must point to exactly the described class. ENGINE_REGISTER makes that first call during static
 * initialization if nothing else has done so.
 */
#pragma once

// Class declarations for reflection. Usage, in a class body:
//
//   class Spinner : public engine::Component {
//       ENGINE_OBJECT(Spinner, engine::Component, "Pemlo::Spinner")
//   public:
//       void Spin(float speed);
//   private:
//       float m_speed = 90.0f;
//       engine::Ref<engine::Transform> m_pivot;
//       ENGINE_FIELDS(m_speed, m_pivot)
//       ENGINE_METHODS(Spin)
//   };
//
// and in the source file `ENGINE_REGISTER(Spinner)` so documents can name the class.
// Plain records use ENGINE_RECORD(Name, "Full::Name") and ENGINE_FIELDS the same way.
// Enumerations that data names by value: ENGINE_ENUM(EMode, A, B, C) next to the enum
// (ENGINE_NESTED_ENUM inside a class for a nested enum).

#include "engine/core/FieldTraits.h"
#include "engine/core/MethodArg.h"
#include "engine/core/Object.h"
#include "engine/core/TypeInfo.h"

#include <type_traits>

// Kept apart from the macro name it follows, so that the call forms only on a later rescan.
#define ENGINE_PP_PARENS ()
// Four nested levels of four calls reach the innermost macro 4 * 4 * 4 * 4 = 256 times. The
// rescans drive the loop below, so they also limit how long a list can be.
#define ENGINE_PP_EXPAND(...)                                                                      \
    ENGINE_PP_EXPAND4(ENGINE_PP_EXPAND4(ENGINE_PP_EXPAND4(ENGINE_PP_EXPAND4(__VA_ARGS__))))
#define ENGINE_PP_EXPAND4(...)                                                                     \
    ENGINE_PP_EXPAND3(ENGINE_PP_EXPAND3(ENGINE_PP_EXPAND3(ENGINE_PP_EXPAND3(__VA_ARGS__))))
#define ENGINE_PP_EXPAND3(...)                                                                     \
    ENGINE_PP_EXPAND2(ENGINE_PP_EXPAND2(ENGINE_PP_EXPAND2(ENGINE_PP_EXPAND2(__VA_ARGS__))))
#define ENGINE_PP_EXPAND2(...)                                                                     \
    ENGINE_PP_EXPAND1(ENGINE_PP_EXPAND1(ENGINE_PP_EXPAND1(ENGINE_PP_EXPAND1(__VA_ARGS__))))
#define ENGINE_PP_EXPAND1(...) __VA_ARGS__
// An empty list expands to nothing, which lets the list macros be used without arguments.
#define ENGINE_PP_FOR_EACH(macro, ...)                                                             \
    __VA_OPT__(ENGINE_PP_EXPAND(ENGINE_PP_FOR_EACH_HELPER(macro, __VA_ARGS__)))
// Handles one item, then leaves a postponed call for the rest. For items a and b the first pass
// gives macro(a) and a pending call with b; the next rescan turns that into macro(b), and with
// nothing left __VA_OPT__ ends the loop. A direct call to itself would not expand, as the
// preprocessor blocks recursion.
#define ENGINE_PP_FOR_EACH_HELPER(macro, a1, ...)                                                  \
    macro(a1) __VA_OPT__(ENGINE_PP_FOR_EACH_AGAIN ENGINE_PP_PARENS(macro, __VA_ARGS__))
#define ENGINE_PP_FOR_EACH_AGAIN() ENGINE_PP_FOR_EACH_HELPER
// Pasting takes two steps because operands of ## are not expanded first; in one step __LINE__
// would be pasted as that word instead of its number.
#define ENGINE_PP_CAT_(a, b) a##b
#define ENGINE_PP_CAT(a, b) ENGINE_PP_CAT_(a, b)

// The static local is set once, on the first call, so the record exists whenever another static
// initializer asks for it. The friend declaration lets TypeDescriber reach field and method lists
// in a private section. The macro leaves the class in private access.
#define ENGINE_OBJECT(ClassName, BaseName, FullName)                                               \
public:                                                                                            \
    using Self = ClassName;                                                                        \
    using Super = BaseName;                                                                        \
    static const ::engine::TypeInfo& StaticType() {                                                \
        static const ::engine::TypeInfo& info =                                                    \
            ::engine::TypeDescriber<ClassName>::DescribeObject(FullName);                          \
        return info;                                                                               \
    }                                                                                              \
    const ::engine::TypeInfo& GetType() const override {                                           \
        return StaticType();                                                                       \
    }                                                                                              \
                                                                                                   \
private:                                                                                           \
    friend struct ::engine::TypeDescriber<ClassName>;

// For plain values: there is no Super and no virtual GetType, so a record gains no base link or
// vtable from it. Access stays public after the macro.
#define ENGINE_RECORD(ClassName, FullName)                                                         \
public:                                                                                            \
    using Self = ClassName;                                                                        \
    static const ::engine::TypeInfo& StaticType() {                                                \
        static const ::engine::TypeInfo& info =                                                    \
            ::engine::TypeDescriber<ClassName>::DescribeRecord(FullName);                          \
        return info;                                                                               \
    }                                                                                              \
    friend struct ::engine::TypeDescriber<ClassName>;

// The stored name is the member's spelling, such as "m_speed", so renaming the member renames the
// field. A class that needs other names can write DeclareFields by hand.
#define ENGINE_FIELD_ENTRY(member) builder.Field(#member, &Self::member);
// Self must already be declared, so this goes after ENGINE_OBJECT or ENGINE_RECORD, and once per
// class. FieldsOwner records which class wrote the list, because derived classes inherit both
// names.
#define ENGINE_FIELDS(...)                                                                         \
    using FieldsOwner = Self;                                                                      \
    static void DeclareFields([[maybe_unused]] ::engine::TypeBuilder<Self>& builder) {             \
        ENGINE_PP_FOR_EACH(ENGINE_FIELD_ENTRY, __VA_ARGS__)                                        \
    }

// The member must fit one of the TypeBuilder::Method overloads: non-const, returning void, with at
// most one parameter.
#define ENGINE_METHOD_ENTRY(member) builder.Method(#member, &Self::member);
#define ENGINE_METHODS(...)                                                                        \
    using MethodsOwner = Self;                                                                     \
    static void DeclareMethods([[maybe_unused]] ::engine::TypeBuilder<Self>& builder) {            \
        ENGINE_PP_FOR_EACH(ENGINE_METHOD_ENTRY, __VA_ARGS__)                                       \
    }

// The line number in the variable's name allows several registrations in one source file, each on
// its own line.
#define ENGINE_REGISTER(ClassName)                                                                 \
    namespace {                                                                                    \
    [[maybe_unused]] const bool ENGINE_PP_CAT(kEngineRegistered_, __LINE__) =                      \
        ::engine::TypeRegistry::Register(ClassName::StaticType());                                 \
    }

// Uses the alias EngineEnumType because the loop passes each entry only the value, not the enum's
// name.
#define ENGINE_ENUM_ENTRY(value) ::engine::EnumEntry<EngineEnumType>{EngineEnumType::value, #value},
// The unnamed parameter only selects the overload for the enum type. At least one value is needed,
// since the array takes its size from the list.
#define ENGINE_ENUM(EnumName, ...)                                                                 \
    inline std::span<const ::engine::EnumEntry<EnumName>> EngineEnumEntries(EnumName) {            \
        using EngineEnumType = EnumName;                                                           \
        static const ::engine::EnumEntry<EnumName> entries[] = {                                   \
            ENGINE_PP_FOR_EACH(ENGINE_ENUM_ENTRY, __VA_ARGS__)};                                   \
        return entries;                                                                            \
    }
// A friend defined in the class body is still a non-member function, found through its argument's
// type, so the nested enum works with the same call as a free one.
#define ENGINE_NESTED_ENUM(EnumName, ...)                                                          \
    friend std::span<const ::engine::EnumEntry<EnumName>> EngineEnumEntries(EnumName) {            \
        using EngineEnumType = EnumName;                                                           \
        static const ::engine::EnumEntry<EnumName> entries[] = {                                   \
            ENGINE_PP_FOR_EACH(ENGINE_ENUM_ENTRY, __VA_ARGS__)};                                   \
        return entries;                                                                            \
    }

namespace engine {

template <typename T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : m_info(info) {}

    template <typename F>
    TypeBuilder& Field(std::string name, F T::*member) {
        FieldInfo field;
        field.name = std::move(name);
        field.typeName = &FieldTraits<F>::TypeName;
        // The lambda captures only the member pointer; the object comes in with each call.
        // FieldTraits is picked from the member's type at compile time.
        field.read = [member](void* self, const Json& value, ReadContext& context) {
            FieldTraits<F>::Read(value, static_cast<T*>(self)->*member, context);
        };
        field.write = [member](const void* self) {
            return FieldTraits<F>::Write(static_cast<const T*>(self)->*member);
        };
        field.copy = [member](const void* source, void* target, CopyContext& context) {
            FieldTraits<F>::Copy(static_cast<const T*>(source)->*member,
                                 static_cast<T*>(target)->*member, context);
        };
        m_info.fields.push_back(std::move(field));
        return *this;
    }

    TypeBuilder& Method(std::string name, void (T::*method)()) {
        return AddMethod(
            std::move(name), MethodArgKind::None,
            [method](void* self, const MethodArg&) { (static_cast<T*>(self)->*method)(); });
    }

    template <typename A>
    TypeBuilder& Method(std::string name, void (T::*method)(A)) {
        using Arg = std::remove_cvref_t<A>;
        return AddMethod(std::move(name), MethodArgTraits<Arg>::kKind,
                         [method](void* self, const MethodArg& arg) {
                             (static_cast<T*>(self)->*method)(MethodArgTraits<Arg>::From(arg));
                         });
    }

private:
    TypeBuilder& AddMethod(std::string name, MethodArgKind kind,
                           std::function<void(void*, const MethodArg&)> invoke) {
        m_info.methods.push_back(MethodInfo{std::move(name), kind, std::move(invoke)});
        return *this;
    }

    TypeInfo& m_info;
};

std::string SimpleTypeName(std::string_view fullName);

template <typename T>
struct TypeDescriber {
    static const TypeInfo& DescribeObject(std::string_view fullName) {
        auto* info = new TypeInfo(); // lives for the whole process, like the class itself
        info->fullName = std::string(fullName);
        info->simpleName = SimpleTypeName(fullName);
        info->isObject = true;
        // Describes the base first if it has no record yet, and so on up the chain.
        info->base = &T::Super::StaticType();
        // Also true for a concrete class without an accessible default constructor, so here it
        // means that the class cannot be created by name.
        info->isAbstract = std::is_abstract_v<T> || !std::is_default_constructible_v<T>;
        // The branch is dropped at compile time for such classes, as make_unique<T>() would not
        // compile for them.
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
            info->create = []() -> std::unique_ptr<Object> { return std::make_unique<T>(); };
        }
        // With several base classes the Object part may lie at another address than the T, so the
        // pointer is adjusted here before field and method lambdas use it. The cast is unchecked:
        // the object must really be a T.
        info->fromObject = [](Object* object) -> void* { return static_cast<T*>(object); };
        info->fromConstObject = [](const Object* object) -> const void* {
            return static_cast<const T*>(object);
        };
        info->cppType = &typeid(T);
        info->frameHooks = FrameHooksOf<T>();
        Declare(*info);
        return *info;
    }

    static const TypeInfo& DescribeRecord(std::string_view fullName) {
        auto* info = new TypeInfo();
        info->fullName = std::string(fullName);
        info->simpleName = SimpleTypeName(fullName);
        info->isAbstract = false;
        Declare(*info);
        return *info;
    }

private:
    static void Declare(TypeInfo& info) {
        TypeBuilder<T> builder(info);
        if constexpr (requires { typename T::FieldsOwner; }) {
            // A derived class without its own list inherits the base's FieldsOwner, which then
            // differs from T. Its fields are not declared again; they stay in the base's record,
            // reached through info.base.
            if constexpr (std::is_same_v<typename T::FieldsOwner, T>) {
                T::DeclareFields(builder);
            }
        }
        if constexpr (requires { typename T::MethodsOwner; }) {
            if constexpr (std::is_same_v<typename T::MethodsOwner, T>) {
                T::DeclareMethods(builder);
            }
        }
    }
};

} // namespace engine
