/*
 * Converts fields to and from JSON and copies them between objects, with the code for each field
 * type chosen at compile time. A FieldTraits specialisation supplies TypeName, Read, Write and
 * Copy, and those for lists, maps and records hand their parts on to further FieldTraits or to the
 * record functions, so nested types work to any depth. Read reports problems to a ReadContext that
 * is shared down the recursion and carries on, so one pass can gather several errors. Copy passes
 * along a CopyContext, which lets references at any depth be redirected from originals to copies.
 */
#pragma once

#include "engine/core/ContentRef.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector2Int.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

// Declarations are enough here because the templates touch these classes only when instantiated.
// Code that uses a Ref<T> or std::shared_ptr<T> field needs the full definition of T by then, for
// StaticType and the dynamic casts.
class Asset;
class AssetSource;
class GameObject;
class Component;

// One row of an enum's name table. The name is a borrowed pointer, so it must be non-null and
// outlive the table; string literals satisfy both.
template <typename E>
struct EnumEntry {
    E value;
    const char* name;
};

// Everything a field reader needs: where it is (for messages), how to resolve references and
// assets of the document being read.
class ReadContext {
public:
    std::string file;
    // Borrowed, not owned: the source has to outlive the read.
    const AssetSource* source = nullptr;
    // Object or component with the given document id, or null.
    std::function<Object*(std::string_view id)> resolveId;
    // Loads an asset of the given type by its name in the document's source.
    std::function<std::shared_ptr<Asset>(const TypeInfo& type, std::string_view name,
                                         std::string& error)>
        loadAsset;

    void Error(std::string_view message);
    // Readers return nothing and signal failure only by adding here, so a caller has to check
    // HasErrors after reading before it relies on the result.
    const std::vector<std::string>& Errors() const { return m_errors; }
    bool HasErrors() const { return !m_errors.empty(); }
    std::string Path() const;

    // Keeps one path segment in place for as long as it lives. Scopes must end in reverse order of
    // creation, because the destructor pops whatever segment is last; local variables in nested
    // blocks guarantee that. Reading {"a": [1, "x"]} as a map of integer lists has the segments
    // "a" and "1" in place when "x" is refused.
    class Scope {
    public:
        Scope(ReadContext& context, std::string segment) : m_context(context) {
            m_context.m_path.push_back(std::move(segment));
        }
        ~Scope() { m_context.m_path.pop_back(); }
        // A copy would pop a second time and remove a segment belonging to an outer reader.
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        ReadContext& m_context;
    };
    // Keep the result in a named variable: a discarded Scope is destroyed at the end of the
    // statement, and its segment is gone before the nested read starts. Returning it works without
    // a copy constructor because the object is built directly in the caller's variable.
    Scope Push(std::string segment) { return Scope(*this, std::move(segment)); }
    Scope Push(std::size_t index) { return Scope(*this, std::to_string(index)); }

private:
    std::vector<std::string> m_path;
    std::vector<std::string> m_errors;
};

// Maps originals to copies while a tree is instantiated.
class CopyContext {
public:
    // Has to hold the copied tree's objects and components before any reference field is copied. A
    // missing entry raises no error: Map answers the original, and the copy would quietly refer
    // back into the source tree.
    std::unordered_map<const Object*, Object*> remap;

    // The copy of `original` when it lies inside the copied tree, else `original` itself.
    Object* Map(Object* original) const {
        // One lookup serves both outcomes and never inserts, unlike operator[], which would add a
        // null entry for an object outside the tree.
        auto it = remap.find(original);
        return it == remap.end() ? original : it->second;
    }
};

const char* JsonKindName(const Json& value);
// Turns a referenced object into the wanted class: a component of that class on a game
// object, the game object of a component, or the object itself. Null when impossible.
Object* AdaptReference(Object* target, const TypeInfo& wanted);
// Reads all declared fields of `type` from a JSON object into `self`.
void ReadRecordFields(const TypeInfo& type, void* self, const Json& value, ReadContext& context);
Json WriteRecordFields(const TypeInfo& type, const void* self);
void CopyRecordFields(const TypeInfo& type, const void* source, void* target, CopyContext& context);
bool ReadNumberArray(const Json& value, std::size_t minCount, std::size_t maxCount, float* out,
                     std::size_t& count, ReadContext& context);

// Declared without a body, so a field whose type matches no specialisation fails to compile
// instead of being skipped at run time. The second parameter exists for the enable_if conditions
// below.
template <typename T, typename = void>
struct FieldTraits;

// Plain assignment, for types that hold no reference into the copied tree. A type that may contain
// a Ref needs its own Copy, or its references would bypass the remapping.
template <typename T>
struct DefaultCopy {
    static void Copy(const T& source, T& target, CopyContext&) { target = source; }
};

template <>
struct FieldTraits<bool> : DefaultCopy<bool> {
    static std::string TypeName() { return "bool"; }
    static void Read(const Json& value, bool& out, ReadContext& context) {
        // Numbers are not taken as booleans: 0 and 1 are errors. As in the other scalar readers,
        // an error leaves `out` at its previous value.
        if (!value.is_boolean()) {
            context.Error(std::string("expected bool, got ") + JsonKindName(value));
            return;
        }
        out = value.get<bool>();
    }
    static Json Write(bool value) { return value; }
};

// Covers the character types as well, so a char field is stored as a number and not as text.
template <typename T>
struct FieldTraits<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>>
    : DefaultCopy<T> {
    static std::string TypeName() { return "integer"; }
    static void Read(const Json& value, T& out, ReadContext& context) {
        // The parser stores non-negative integers as unsigned, and the library's is_number_integer
        // is true for those too. Testing unsigned first keeps values above the int64 maximum
        // intact. A number written as 3.0 is floating point, matches neither branch and is
        // refused.
        if (value.is_number_unsigned()) {
            auto v = value.get<std::uint64_t>();
            // Checked before the cast, which would otherwise wrap: 300 for a uint8_t exceeds 255
            // and is reported, where a bare cast would store 44.
            if (v > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) {
                context.Error("integer " + std::to_string(v) + " is out of range");
                return;
            }
            out = static_cast<T>(v);
        } else if (value.is_number_integer()) {
            auto v = value.get<std::int64_t>();
            // The v > 0 test guards the unsigned comparison: -5 cast to uint64 becomes a huge
            // number and would be refused for an int8_t that can hold it. For that type -129 fails
            // the lower bound of -128, and for unsigned types every negative value fails against
            // 0. Positive values can arrive here when the JSON was built in code from a signed
            // integer.
            if (v < static_cast<std::int64_t>(std::numeric_limits<T>::min()) ||
                (v > 0 && static_cast<std::uint64_t>(v) >
                              static_cast<std::uint64_t>(std::numeric_limits<T>::max()))) {
                context.Error("integer " + std::to_string(v) + " is out of range");
                return;
            }
            out = static_cast<T>(v);
        } else {
            context.Error(std::string("expected integer, got ") + JsonKindName(value));
        }
    }
    static Json Write(T value) { return value; }
};

// A JSON number as T, or nothing when T cannot hold it: converting a double past a float's
// range is undefined, and the parser already refuses what a double cannot hold.
template <typename T>
std::optional<T> FiniteNumber(const Json& value) {
    const double number = value.get<double>();
    // isfinite is needed beside the range test because NaN compares false with everything and
    // would pass it. For a float, 1e39 exceeds about 3.4e38 and gives nullopt, while 0.1 is
    // accepted and rounded to the nearest float.
    if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<T>::max()) {
        return std::nullopt;
    }
    return static_cast<T>(number);
}

template <typename T>
struct FieldTraits<T, std::enable_if_t<std::is_floating_point_v<T>>> : DefaultCopy<T> {
    static std::string TypeName() { return "number"; }
    static void Read(const Json& value, T& out, ReadContext& context) {
        // Integers count as numbers too, so 2 is valid for a float field.
        if (!value.is_number()) {
            context.Error(std::string("expected number, got ") + JsonKindName(value));
            return;
        }
        const std::optional<T> number = FiniteNumber<T>(value);
        if (!number) {
            context.Error("number " + value.dump() + " does not fit a " +
                          (sizeof(T) == sizeof(float) ? "float" : "double"));
            return;
        }
        out = *number;
    }
    static Json Write(T value) { return value; }
};

template <>
struct FieldTraits<std::string> : DefaultCopy<std::string> {
    static std::string TypeName() { return "string"; }
    static void Read(const Json& value, std::string& out, ReadContext& context) {
        if (!value.is_string()) {
            context.Error(std::string("expected string, got ") + JsonKindName(value));
            return;
        }
        out = value.get<std::string>();
    }
    static Json Write(const std::string& value) { return value; }
};

template <typename T>
struct FieldTraits<T, std::enable_if_t<std::is_enum_v<T>>> : DefaultCopy<T> {
    static std::string TypeName() { return "enum"; }
    static void Read(const Json& value, T& out, ReadContext& context) {
        if (!value.is_string()) {
            context.Error(std::string("expected enum value name, got ") + JsonKindName(value));
            return;
        }
        const auto name = value.get<std::string>();
        // The T{} argument only selects the overload for this enum; its value carries no meaning.
        // The overload is found through the enum's own namespace, so it belongs there. Names must
        // match exactly, including case.
        for (const auto& entry : EngineEnumEntries(T{})) {
            if (name == entry.name) {
                out = entry.value;
                return;
            }
        }
        context.Error("unknown enum value '" + name + "'");
    }
    static Json Write(T value) {
        // The first matching entry wins, so when two names share a value, both can be read but the
        // earlier one is written.
        for (const auto& entry : EngineEnumEntries(T{})) {
            if (entry.value == value) {
                return entry.name;
            }
        }
        return static_cast<std::int64_t>(value);
    }
};

template <>
struct FieldTraits<Vector2> : DefaultCopy<Vector2> {
    static std::string TypeName() { return "Vector2"; }
    static void Read(const Json& value, Vector2& out, ReadContext& context);
    static Json Write(const Vector2& v) { return Json::array({v.x, v.y}); }
};
template <>
struct FieldTraits<Vector3> : DefaultCopy<Vector3> {
    static std::string TypeName() { return "Vector3"; }
    static void Read(const Json& value, Vector3& out, ReadContext& context);
    static Json Write(const Vector3& v) { return Json::array({v.x, v.y, v.z}); }
};
template <>
struct FieldTraits<Vector4> : DefaultCopy<Vector4> {
    static std::string TypeName() { return "Vector4"; }
    static void Read(const Json& value, Vector4& out, ReadContext& context);
    static Json Write(const Vector4& v) { return Json::array({v.x, v.y, v.z, v.w}); }
};
template <>
struct FieldTraits<Vector2Int> : DefaultCopy<Vector2Int> {
    static std::string TypeName() { return "Vector2Int"; }
    static void Read(const Json& value, Vector2Int& out, ReadContext& context);
    static Json Write(const Vector2Int& v) { return Json::array({v.x, v.y}); }
};
template <>
struct FieldTraits<Quaternion> : DefaultCopy<Quaternion> {
    static std::string TypeName() { return "Quaternion"; }
    static void Read(const Json& value, Quaternion& out, ReadContext& context);
    static Json Write(const Quaternion& q);
};
template <>
struct FieldTraits<Color> : DefaultCopy<Color> {
    static std::string TypeName() { return "Color"; }
    static void Read(const Json& value, Color& out, ReadContext& context);
    // Components are identified by position alone, so the order here must stay in step with Read
    // and with existing documents.
    static Json Write(const Color& c) { return Json::array({c.r, c.g, c.b, c.a}); }
};
template <>
struct FieldTraits<Rect> : DefaultCopy<Rect> {
    static std::string TypeName() { return "Rect"; }
    static void Read(const Json& value, Rect& out, ReadContext& context);
    // Position followed by size, not two corners: a rectangle at (10, 20) that is 30 wide and 40
    // high becomes [10, 20, 30, 40].
    static Json Write(const Rect& r) { return Json::array({r.x, r.y, r.width, r.height}); }
};
template <>
struct FieldTraits<AnimationCurve> : DefaultCopy<AnimationCurve> {
    static std::string TypeName() { return "AnimationCurve"; }
    static void Read(const Json& value, AnimationCurve& out, ReadContext& context);
    static Json Write(const AnimationCurve& curve);
};
// Copied by plain assignment, without going through CopyContext::Map.
template <>
struct FieldTraits<ContentRef> : DefaultCopy<ContentRef> {
    static std::string TypeName() { return "ContentRef"; }
    static void Read(const Json& value, ContentRef& out, ReadContext& context);
    static Json Write(const ContentRef& ref);
};

template <typename E>
struct FieldTraits<std::vector<E>> {
    // Names nest with the type: a list of string-keyed float maps reads "list of map of number".
    static std::string TypeName() { return "list of " + FieldTraits<E>::TypeName(); }
    static void Read(const Json& value, std::vector<E>& out, ReadContext& context) {
        if (!value.is_array()) {
            context.Error(std::string("expected list, got ") + JsonKindName(value));
            return;
        }
        // Elements start value-initialised, so E must be default constructible. A bad element
        // keeps that initial value while the rest are still read: [1, "x", 3] as integers gives 1,
        // 0, 3 and one error.
        std::vector<E> result(value.size());
        for (std::size_t i = 0; i < value.size(); ++i) {
            auto scope = context.Push(i);
            FieldTraits<E>::Read(value[i], result[i], context);
        }
        // Replaces the old list as a whole, even when some elements failed; only a value that is
        // not an array leaves it untouched.
        out = std::move(result);
    }
    static Json Write(const std::vector<E>& values) {
        Json result = Json::array();
        for (const auto& v : values) {
            result.push_back(FieldTraits<E>::Write(v));
        }
        return result;
    }
    // Goes element by element instead of assigning the vector, so that references inside a list
    // are remapped to the copies.
    static void Copy(const std::vector<E>& source, std::vector<E>& target, CopyContext& context) {
        target.resize(source.size());
        for (std::size_t i = 0; i < source.size(); ++i) {
            FieldTraits<E>::Copy(source[i], target[i], context);
        }
    }
};

template <typename V>
struct FieldTraits<std::map<std::string, V>> {
    static std::string TypeName() { return "map of " + FieldTraits<V>::TypeName(); }
    static void Read(const Json& value, std::map<std::string, V>& out, ReadContext& context) {
        if (!value.is_object()) {
            context.Error(std::string("expected object, got ") + JsonKindName(value));
            return;
        }
        std::map<std::string, V> result;
        for (auto it = value.begin(); it != value.end(); ++it) {
            // The key becomes the path segment, so an error names the entry it came from.
            auto scope = context.Push(it.key());
            // operator[] creates the entry before its value is read, so a key with a bad value
            // stays in the map with a default value.
            FieldTraits<V>::Read(it.value(), result[it.key()], context);
        }
        out = std::move(result);
    }
    static Json Write(const std::map<std::string, V>& values) {
        Json result = Json::object();
        for (const auto& [k, v] : values) {
            result[k] = FieldTraits<V>::Write(v);
        }
        return result;
    }
    static void Copy(const std::map<std::string, V>& source, std::map<std::string, V>& target,
                     CopyContext& context) {
        // Removes keys the target had and the source lacks. Source and target must be different
        // maps, since clearing would empty both.
        target.clear();
        for (const auto& [k, v] : source) {
            FieldTraits<V>::Copy(v, target[k], context);
        }
    }
};

// Nested records declared with ENGINE_RECORD.
template <typename R>
    struct FieldTraits < R,
    std::enable_if_t < std::is_class_v<R>&& requires {
    // Selects classes that offer StaticType. Those derived from Object are excluded below, so an
    // object or component does not match as an inline record; Ref fields refer to them instead.
    R::StaticType();
} && !std::is_base_of_v < Object,
    R >>> {static std::string TypeName(){return R::StaticType().fullName;
} // namespace engine
static void Read(const Json& value, R& out, ReadContext& context) {
    // Starts from a fresh R, not from the current `out`. Whatever ReadRecordFields does not set
    // therefore ends with R's own initial value, and earlier contents of `out` are lost.
    R result{};
    ReadRecordFields(R::StaticType(), &result, value, context);
    out = std::move(result);
}
static Json Write(const R& value) {
    return WriteRecordFields(R::StaticType(), &value);
}
static void Copy(const R& source, R& target, CopyContext& context) {
    // Field by field, so that a Ref inside the record is remapped too; assigning the whole record
    // would keep it on the original.
    CopyRecordFields(R::StaticType(), &source, &target, context);
}
}
;

// Works on the base class so that one function serves every Ref<T>; the template casts the result
// to T.
void ReadReference(const Json& value, const TypeInfo& wanted, Object*& out, ReadContext& context);
Json WriteReference(const Object* target);

// References to objects and components in the same document: "#id" or null.
template <typename T>
struct FieldTraits<Ref<T>> {
    static std::string TypeName() { return "reference to " + T::StaticType().fullName; }
    static void Read(const Json& value, Ref<T>& out, ReadContext& context) {
        // Starts null because `out` is assigned in any case: a reference that yields no target
        // clears the field, where a scalar reader would keep the old value.
        Object* target = nullptr;
        ReadReference(value, T::StaticType(), target, context);
        out = Ref<T>(dynamic_cast<T*>(target));
    }
    static Json Write(const Ref<T>& ref) { return WriteReference(ref.Get()); }
    static void Copy(const Ref<T>& source, Ref<T>& target, CopyContext& context) {
        T* original = source.Get();
        // Map answers the copy for a target inside the tree and the original for one outside, so
        // links to the rest of the scene survive. An empty reference stays empty without a lookup.
        target = original ? Ref<T>(dynamic_cast<T*>(context.Map(original))) : Ref<T>();
    }
};

std::shared_ptr<Asset> ReadAssetReference(const Json& value, const TypeInfo& wanted,
                                          ReadContext& context);
Json WriteAssetReference(const Asset* asset);

// Asset references: the asset's name in the same source, shared by every user.
template <typename T>
struct FieldTraits<std::shared_ptr<T>, std::enable_if_t<std::is_base_of_v<Asset, T>>> {
    static std::string TypeName() { return "asset " + T::StaticType().fullName; }
    static void Read(const Json& value, std::shared_ptr<T>& out, ReadContext& context) {
        // The result shares ownership with the pointer that was returned. A null or an asset of
        // another class leaves the field null, replacing what it held.
        out = std::dynamic_pointer_cast<T>(ReadAssetReference(value, T::StaticType(), context));
    }
    static Json Write(const std::shared_ptr<T>& asset) { return WriteAssetReference(asset.get()); }
    static void Copy(const std::shared_ptr<T>& source, std::shared_ptr<T>& target, CopyContext&) {
        // Copies the pointer, not the asset: original and copy use the same instance, which lives
        // until its last user lets go. A change made to it through one shows in the other.
        target = source;
    }
};

} // namespace engine
