/*
 * Maps C++ types to their stream form at compile time. A concept or a container template picks the
 * StoredType specialisation, which names the type, describes a member of it, writes it and reads
 * it back; containers call the StoredType of their elements, so forms nest. Primitives, strings,
 * enums and struct records are written where they stand. Class records, collections and arrays
 * leave a reference and are written later through a captured C++ reference, so the source objects
 * must stay alive and unchanged until the writer finishes. Reading stops at the first failure and
 * leaves the reason in the binder.
 */
#pragma once

#include "framework/storage/NrbfBinder.h"
#include "framework/storage/NrbfWriter.h"
#include "framework/storage/StoredArray.h"

#include <array>
#include <bit>
#include <concepts>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace Kavri {

// Only declared here, because StoredClass.h includes this header. Code that uses a record's table
// needs that header as well.
template <typename R>
class StoredClass;

// How one C++ type is stored: its platform type name and library, how a member of it is
// described, how its value is written and read back. Specialised below for every kind the save
// files use; records (types with a static Stored() table), enums (with a StoredEnumName hook)
// and the standard containers are covered.
template <typename V>
struct StoredType;

// Lets the storage construct records whose constructors are private (befriend this class).
class StoredAccess {
public:
    template <typename T>
    static T Make() {
        return T{};
    }
};

// The return type must match exactly: a Stored() that returns the table by value does not qualify.
template <typename T>
concept Storable = requires {
    { T::Stored() } -> std::same_as<const StoredClass<T>&>;
};

// Matches exact types only, so char, for one, has no stored form, though it is an integer of one
// byte.
template <typename V>
concept StoredPrimitive = std::same_as<V, bool> || std::same_as<V, float> ||
    std::same_as<V, double> || std::same_as<V, std::int8_t> || std::same_as<V, std::uint8_t> ||
    std::same_as<V, std::int16_t> || std::same_as<V, std::uint16_t> ||
    std::same_as<V, std::int32_t> || std::same_as<V, std::uint32_t> ||
    std::same_as<V, std::int64_t> || std::same_as<V, std::uint64_t>;

// An enum is stored under the name its StoredEnumName hook gives, found next to the enum:
//   constexpr std::string_view StoredEnumName(EMiniGame) { return "Pemlo.EMiniGame"; }
// and in the app's library unless a StoredEnumLibrary hook names another.
template <typename E>
concept StoredEnum = std::is_enum_v<E> && requires(E e) {
    { StoredEnumName(e) } -> std::convertible_to<std::string_view>;
};

// A type without a specialisation leaves StoredType incomplete, which makes this false instead of
// an error. Only the outer type is looked at: a vector passes whatever its element is, and an
// element without a form stops the build later, when the bodies are instantiated.
template <typename V>
concept StoredValue = requires {
    { StoredType<V>::MemberType() } -> std::same_as<NrbfMemberType>;
};

template <StoredPrimitive V>
constexpr NrbfPrimitive PrimitiveCodeOf() {
    // The order of the branches matters. is_signed_v is true for float, which by its size of 4
    // would come out as Int32, and bool counts as unsigned, which by its size of 1 would come out
    // as Byte.
    if constexpr (std::same_as<V, bool>) {
        return NrbfPrimitive::Boolean;
    } else if constexpr (std::same_as<V, float>) {
        return NrbfPrimitive::Single;
    } else if constexpr (std::same_as<V, double>) {
        return NrbfPrimitive::Double;
    } else if constexpr (std::is_signed_v<V>) {
        return sizeof(V) == 1   ? NrbfPrimitive::SByte
               : sizeof(V) == 2 ? NrbfPrimitive::Int16
               : sizeof(V) == 4 ? NrbfPrimitive::Int32
                                : NrbfPrimitive::Int64;
    } else {
        return sizeof(V) == 1   ? NrbfPrimitive::Byte
               : sizeof(V) == 2 ? NrbfPrimitive::UInt16
               : sizeof(V) == 4 ? NrbfPrimitive::UInt32
                                : NrbfPrimitive::UInt64;
    }
}

std::string_view PrimitiveTypeName(NrbfPrimitive primitive);

// The form used inside the double brackets of generic names. It recurses through TypeName, so a
// list of lists carries the full name of the inner list, library included.
template <typename V>
std::string QualifiedTypeName() {
    return StoredType<V>::TypeName() + ", " + StoredType<V>::Library();
}

// An optional string counts too, because string records and nulls can stand side by side in the
// same string array.
template <typename V>
inline constexpr bool kIsStoredString =
    std::same_as<V, std::string> || std::same_as<V, std::optional<std::string>>;

// How a member holding an array of T is described.
template <typename T>
NrbfMemberType ArrayMemberType() {
    NrbfMemberType type;
    // Must agree with the record WriteArrayRecord picks for the same T: primitive, string or
    // class-valued array.
    if constexpr (StoredPrimitive<T>) {
        type.binaryType = NrbfBinaryType::PrimitiveArray;
        type.primitive = PrimitiveCodeOf<T>();
    } else if constexpr (kIsStoredString<T>) {
        type.binaryType = NrbfBinaryType::StringArray;
    } else {
        type = NrbfClassMemberType(StoredType<T>::TypeName() + "[]", StoredType<T>::Library());
    }
    return type;
}

// An array record of `length` elements: the items, then default values (nulls) to fill it.
template <typename T, typename Range>
void WriteArrayRecord(NrbfWriter& writer, std::int32_t id, const Range& items, std::size_t length) {
    // The length must be at least the number of items. Lists pass their capacity here, while plain
    // arrays and sets pass their exact size.
    const std::size_t count = items.size();
    const auto recordLength = static_cast<std::int32_t>(length);
    if constexpr (StoredPrimitive<T>) {
        writer.BeginArraySinglePrimitive(id, PrimitiveCodeOf<T>(), recordLength);
        for (const T item : items) {
            StoredType<T>::Write(writer, item);
        }
        // A primitive array holds bare values with no record types, so a null record cannot stand
        // in it and the filler has to be a zero value of full width.
        for (std::size_t i = count; i < length; ++i) {
            StoredType<T>::Write(writer, T{});
        }
    } else {
        if constexpr (kIsStoredString<T>) {
            writer.BeginArraySingleString(id, recordLength);
        } else {
            writer.BeginBinaryArray(id, recordLength, StoredType<T>::MemberType());
        }
        // Bound by reference on purpose: for class records and collections, Write keeps the
        // address of the item and uses it after this loop has ended. A copy made here would be
        // gone by then.
        for (const T& item : items) {
            StoredType<T>::Write(writer, item);
        }
        // With 5 items and a length of 8, one run of 3 nulls closes the array. An exact length
        // gives a count of 0, which writes nothing.
        writer.WriteNulls(static_cast<std::int64_t>(length - count));
    }
}

// Reads `count` elements of an array (all of them when count is nothing) into `sink`.
template <typename T, typename Sink>
bool ReadArrayElements(NrbfBinder& binder, const NrbfValue& value, std::optional<std::size_t> count,
                       Sink&& sink) {
    const std::string expected = StoredType<T>::TypeName() + "[]";
    auto array = binder.OpenArray(value, expected);
    if (!array) {
        return false;
    }
    // Checked before the first element is read, so a wrong count fails without passing anything to
    // the sink.
    if (count && *count > array->Length()) {
        return binder.Fail("a collection counts more items than its array holds");
    }
    // A list of 3 items in an array of 4 reads just the first 3, so its filler never reaches the
    // element's Read, which could refuse a null.
    const std::size_t wanted = count.value_or(array->Length());
    for (std::size_t i = 0; i < wanted; ++i) {
        NrbfValue element;
        if (!array->Next(element)) {
            return false;
        }
        // A new item for each element, because the sink may move from it and a reader may leave
        // some members at their defaults.
        T item = StoredAccess::Make<T>();
        if (!StoredType<T>::Read(binder, element, item)) {
            return false;
        }
        sink(std::move(item));
    }
    return true;
}

// A stored null where the C++ type cannot hold one: refused, so a later write never stores a
// record or collection that was not there. Members that may be null are declared std::optional.
inline bool RefuseNull(NrbfBinder& binder, std::string_view what) {
    return binder.Fail(std::string("a null ") + std::string(what) +
                       " where this member cannot hold one (declare it std::optional)");
}

// Writes a member reference and, later, an empty class record (the collections' comparers).
void ScheduleEmptyClass(NrbfWriter& writer, std::string comparerName);

template <typename K>
std::string ComparerName() {
    // Enums compare through the general object comparer; everything else is equatable.
    const char* family = StoredEnum<K> ? "System.Collections.Generic.ObjectEqualityComparer`1[["
                                       : "System.Collections.Generic.GenericEqualityComparer`1[[";
    // The key type is named with its library inside the brackets, as in the collection's own name,
    // so the comparer and the collection agree on K.
    return family + QualifiedTypeName<K>() + "]]";
}

// Values are written bare, without a record type or id. The reader knows their width only from the
// member type or array header written before them, so Write and MemberType have to change
// together.
template <StoredPrimitive V>
struct StoredType<V> {
    static std::string TypeName() { return std::string(PrimitiveTypeName(PrimitiveCodeOf<V>())); }
    static std::string Library() { return std::string(kNrbfSystemLibrary); }
    static NrbfMemberType MemberType() {
        return {NrbfBinaryType::Primitive, PrimitiveCodeOf<V>(), {}, {}};
    }
    static void Write(NrbfWriter& writer, V value) {
        // The bit pattern is kept as it is. A plain conversion to an integer would turn 1.5 into
        // 1.
        if constexpr (std::same_as<V, float>) {
            writer.WriteLittleEndian(std::bit_cast<std::uint32_t>(value), 4);
        } else if constexpr (std::same_as<V, double>) {
            writer.WriteLittleEndian(std::bit_cast<std::uint64_t>(value), 8);
        } else {
            // Widening repeats the sign bit, and the writer then keeps the low sizeof(V) bytes: an
            // int16 of -2 becomes FE FF.
            writer.WriteLittleEndian(static_cast<std::uint64_t>(value), sizeof(V));
        }
    }
    static bool Read(NrbfBinder& binder, const NrbfValue& value, V& out) {
        if constexpr (std::same_as<V, bool>) {
            return binder.ReadBool(value, out);
        } else if constexpr (std::is_floating_point_v<V>) {
            return binder.ReadReal(value, out);
        } else {
            return binder.ReadInteger(value, out);
        }
    }
};

template <StoredEnum E>
struct StoredType<E> {
    using Underlying = std::underlying_type_t<E>;
    static_assert(StoredPrimitive<Underlying>, "an enum's underlying type must be a plain integer");

    // The zero value only serves to pick the hook by its type, so a hook's answer should not
    // depend on its argument.
    static std::string TypeName() { return std::string(StoredEnumName(E{})); }
    static std::string Library() {
        // The choice is made at compile time: a StoredEnumLibrary hook must be visible for E, or
        // the app's library is used.
        if constexpr (requires(E e) { StoredEnumLibrary(e); }) {
            return std::string(StoredEnumLibrary(E{}));
        } else {
            return std::string(kNrbfAppLibrary);
        }
    }
    static NrbfMemberType MemberType() { return NrbfClassMemberType(TypeName(), Library()); }
    // Boxed, in place, with its one member value__.
    static void Write(NrbfWriter& writer, E value) {
        // Each boxed value gets its own negative id. The first of an enum carries the full
        // metadata; later ones are a ClassWithId record that points to it, followed by the number.
        writer.BeginClass(writer.NewValueTypeId(), TypeName(), Library(),
                          {NrbfMemberInfo{"value__", StoredType<Underlying>::MemberType()}});
        StoredType<Underlying>::Write(writer, static_cast<Underlying>(value));
    }
    // Either the boxed form or the bare underlying integer.
    static bool Read(NrbfBinder& binder, const NrbfValue& value, E& out) {
        Underlying number{};
        if (std::holds_alternative<NrbfPrimitiveValue>(value)) {
            if (!StoredType<Underlying>::Read(binder, value, number)) {
                return false;
            }
            // The number is not matched against the enumerators, so the result can be a value that
            // has no name in E.
            out = static_cast<E>(number);
            return true;
        }
        const std::string name = TypeName();
        auto view = binder.OpenClass(value, name);
        if (!view || !binder.ExpectClass(*view, name)) {
            return false;
        }
        const NrbfValue* boxed = view->Find("value__");
        if (boxed == nullptr) {
            return binder.Fail(name + " holds no value__");
        }
        if (!StoredType<Underlying>::Read(binder, *boxed, number)) {
            return false;
        }
        out = static_cast<E>(number);
        return true;
    }
};

template <Storable R>
struct StoredType<R> {
    static std::string TypeName() { return std::string(R::Stored().Name()); }
    static std::string Library() { return std::string(R::Stored().Library()); }
    static NrbfMemberType MemberType() { return NrbfClassMemberType(TypeName(), Library()); }
    // A struct is written here and now under a negative id. A class leaves a reference, and each
    // call schedules a new object: writing the same record twice stores it twice.
    static void Write(NrbfWriter& writer, const R& record) {
        if (R::Stored().IsStruct()) {
            R::Stored().WriteRecord(writer, writer.NewValueTypeId(), record);
        } else {
            // Keeps the address of the record, not a copy, so never pass a temporary: the closure
            // runs only when the writer drains its queue.
            writer.Schedule([&record](NrbfWriter& later, std::int32_t id) {
                R::Stored().WriteRecord(later, id, record);
            });
        }
    }
    static bool Read(NrbfBinder& binder, const NrbfValue& value, R& out) {
        // Tested here so that a null gets its own message before the table tries to open it as a
        // class.
        if (NrbfBinder::IsNull(value)) {
            return RefuseNull(binder, "record");
        }
        return R::Stored().ReadRecord(binder, value, out);
    }
};

template <>
struct StoredType<std::string> {
    static std::string TypeName() { return "System.String"; }
    static std::string Library() { return std::string(kNrbfSystemLibrary); }
    static NrbfMemberType MemberType() { return {NrbfBinaryType::String, {}, {}, {}}; }
    // Equal strings are not shared: each call writes the text again under a new id.
    static void Write(NrbfWriter& writer, const std::string& value) { writer.WriteString(value); }
    // A null string reads as empty; use std::optional<std::string> to keep the difference.
    static bool Read(NrbfBinder& binder, const NrbfValue& value, std::string& out) {
        std::optional<std::string> text;
        if (!binder.ReadString(value, text)) {
            return false;
        }
        out = text ? std::move(*text) : std::string();
        return true;
    }
};

// Null for members of reference kind: strings, records, collections and arrays.
template <typename V>
struct StoredType<std::optional<V>> {
    static_assert(!StoredPrimitive<V> && !StoredEnum<V>, "primitives and enums cannot be null");

    // Name, library and description are those of V, so changing a member between V and optional V
    // leaves its described type as it was. Only the handling of null differs.
    static std::string TypeName() { return StoredType<V>::TypeName(); }
    static std::string Library() { return StoredType<V>::Library(); }
    static NrbfMemberType MemberType() { return StoredType<V>::MemberType(); }
    static void Write(NrbfWriter& writer, const std::optional<V>& value) {
        if (value) {
            StoredType<V>::Write(writer, *value);
        } else {
            writer.WriteNull();
        }
    }
    static bool Read(NrbfBinder& binder, const NrbfValue& value, std::optional<V>& out) {
        if (NrbfBinder::IsNull(value)) {
            out.reset();
            return true;
        }
        // Read into a separate object, so a failure leaves the old value of out in place.
        V inner = StoredAccess::Make<V>();
        if (!StoredType<V>::Read(binder, value, inner)) {
            return false;
        }
        out = std::move(inner);
        return true;
    }
};

// List<T>: members _items (the backing array, longer than the list), _size and _version.
template <typename T, typename A>
struct StoredType<std::vector<T, A>> {
    using List = std::vector<T, A>;

    static std::string TypeName() {
        return "System.Collections.Generic.List`1[[" + QualifiedTypeName<T>() + "]]";
    }
    static std::string Library() { return std::string(kNrbfSystemLibrary); }
    static NrbfMemberType MemberType() { return NrbfClassMemberType(TypeName(), Library()); }
    static void Write(NrbfWriter& writer, const List& list) {
        // Captures the list by address; the body is written when its turn in the queue comes.
        writer.Schedule(
            [&list](NrbfWriter& later, std::int32_t id) { WriteRecord(later, id, list); });
    }
    static void WriteRecord(NrbfWriter& writer, std::int32_t id, const List& list) {
        // The three values below must follow in the order declared here: the reference to the
        // array, the size and the version.
        writer.BeginClass(id, TypeName(), Library(),
                          {NrbfMemberInfo{"_items", ArrayMemberType<T>()},
                           NrbfMemberInfo{"_size", StoredType<std::int32_t>::MemberType()},
                           NrbfMemberInfo{"_version", StoredType<std::int32_t>::MemberType()}});
        // The capacity becomes the length of the _items array, so it must never be less than the
        // size.
        const auto capacity = static_cast<std::size_t>(NrbfListCapacity(list.size()));
        // Schedule writes the reference at once, which fills the place of _items, and the array
        // itself follows later.
        writer.Schedule([&list, capacity](NrbfWriter& later, std::int32_t arrayId) {
            WriteArrayRecord<T>(later, arrayId, list, capacity);
        });
        writer.WriteInt32(static_cast<std::int32_t>(list.size()));
        // The version is given the same number as the size. Read does not look at it.
        writer.WriteInt32(static_cast<std::int32_t>(list.size()));
    }
    static bool Read(NrbfBinder& binder, const NrbfValue& value, List& out) {
        // Cleared first, so a refused null leaves an empty list and old items never mix with new
        // ones.
        out.clear();
        if (NrbfBinder::IsNull(value)) {
            return RefuseNull(binder, "list");
        }
        const std::string name = TypeName();
        auto view = binder.OpenClass(value, name);
        if (!view || !binder.ExpectGenericClass(*view, name)) {
            return false;
        }
        // Members are found by name, so their order in the stream does not matter when reading.
        const NrbfValue* size = view->Find("_size");
        const NrbfValue* items = view->Find("_items");
        if (size == nullptr || items == nullptr) {
            return binder.Fail("a list lacks _items or _size");
        }
        std::int32_t count = 0;
        if (!StoredType<std::int32_t>::Read(binder, *size, count)) {
            return false;
        }
        // Must come before the cast to an unsigned size, where -1 would turn into a huge count.
        if (count < 0) {
            return binder.Fail("a list has a negative size");
        }
        // An empty list may come without a backing array. With a positive size the array has to be
        // there.
        if (count == 0 && NrbfBinder::IsNull(*items)) {
            return true;
        }
        return ReadArrayElements<T>(binder, *items, static_cast<std::size_t>(count),
                                    [&out](T&& item) { out.push_back(std::move(item)); });
    }
};

// T[]: an array of exactly the stored length.
template <typename T>
struct StoredType<StoredArray<T>> {
    static std::string TypeName() { return StoredType<T>::TypeName() + "[]"; }
    static std::string Library() { return StoredType<T>::Library(); }
    // Described as the array itself, with no wrapping class as a list has, so the member holds a
    // direct reference to the array record.
    static NrbfMemberType MemberType() { return ArrayMemberType<T>(); }
    static void Write(NrbfWriter& writer, const StoredArray<T>& array) {
        writer.Schedule([&array](NrbfWriter& later, std::int32_t id) {
            // Length and item count are equal, so no filler is written.
            WriteArrayRecord<T>(later, id, array, array.size());
        });
    }
    static bool Read(NrbfBinder& binder, const NrbfValue& value, StoredArray<T>& out) {
        out.clear();
        if (NrbfBinder::IsNull(value)) {
            return RefuseNull(binder, "array");
        }
        return ReadArrayElements<T>(binder, value, std::nullopt,
                                    [&out](T&& item) { out.push_back(std::move(item)); });
    }
};

// T[] of a fixed length; a stored array of another length is refused.
template <typename T, std::size_t N>
struct StoredType<std::array<T, N>> {
    // Uses the same names and description as StoredArray, so the two can stand in for each other
    // as long as the length is N.
    static std::string TypeName() { return StoredType<T>::TypeName() + "[]"; }
    static std::string Library() { return StoredType<T>::Library(); }
    static NrbfMemberType MemberType() { return ArrayMemberType<T>(); }
    static void Write(NrbfWriter& writer, const std::array<T, N>& array) {
        writer.Schedule([&array](NrbfWriter& later, std::int32_t id) {
            WriteArrayRecord<T>(later, id, array, N);
        });
    }
    static bool Read(NrbfBinder& binder, const NrbfValue& value, std::array<T, N>& out) {
        // Puts every slot back to its default before reading, so out is changed even when the read
        // then fails.
        out = {};
        if (NrbfBinder::IsNull(value)) {
            return RefuseNull(binder, "array");
        }
        std::size_t filled = 0;
        if (!ReadArrayElements<T>(binder, value, std::nullopt, [&](T&& item) {
                // Extra items are counted but not stored. With N at 3 and 5 stored items, three
                // are kept, filled ends at 5 and the check below refuses the array; a shorter one
                // is caught by the same check.
                if (filled < N) {
                    out[filled] = std::move(item);
                }
                ++filled;
            })) {
            return false;
        }
        if (filled != N) {
            return binder.Fail("an array has another length than this member's");
        }
        return true;
    }
};

// Dictionary<K,V>: Version, Comparer, HashSize and, once anything was added, KeyValuePairs.
template <typename Map, typename K, typename V>
struct StoredDictionary {
    // The type of one entry. The writer's array header and the reader's checks both take the name
    // from here, so they cannot drift apart.
    static std::string PairName() {
        return "System.Collections.Generic.KeyValuePair`2[[" + QualifiedTypeName<K>() + "],[" +
               QualifiedTypeName<V>() + "]]";
    }
    static std::string TypeName() {
        return "System.Collections.Generic.Dictionary`2[[" + QualifiedTypeName<K>() + "],[" +
               QualifiedTypeName<V>() + "]]";
    }
    static std::string Library() { return std::string(kNrbfSystemLibrary); }
    static NrbfMemberType MemberType() { return NrbfClassMemberType(TypeName(), Library()); }
    static void Write(NrbfWriter& writer, const Map& map) {
        writer.Schedule(
            [&map](NrbfWriter& later, std::int32_t id) { WriteRecord(later, id, map); });
    }
    static void WriteRecord(NrbfWriter& writer, std::int32_t id, const Map& map) {
        const NrbfMemberType int32Type = StoredType<std::int32_t>::MemberType();
        std::vector<NrbfMemberInfo> members = {
            {"Version", int32Type},
            {"Comparer", NrbfClassMemberType(ComparerName<K>(), kNrbfSystemLibrary)},
            {"HashSize", int32Type}};
        // An empty map has three members and a filled one four. BeginClass compares the member
        // lists, so it does not reuse the metadata of one for the other.
        if (!map.empty()) {
            members.push_back({"KeyValuePairs", NrbfClassMemberType(PairName() + "[]", Library())});
        }
        writer.BeginClass(id, TypeName(), Library(), members);
        // From here the values follow the order of the member list: version, comparer, hash size
        // and, for a filled map, the pairs. The version is given the number of entries; Read
        // ignores it along with the comparer and hash size.
        writer.WriteInt32(static_cast<std::int32_t>(map.size()));
        ScheduleEmptyClass(writer, ComparerName<K>());
        writer.WriteInt32(NrbfHashSize(map.size()));
        if (!map.empty()) {
            writer.Schedule([&map](NrbfWriter& later, std::int32_t arrayId) {
                WritePairs(later, arrayId, map);
            });
        }
    }
    static void WritePairs(NrbfWriter& writer, std::int32_t id, const Map& map) {
        const std::string pairName = PairName();
        writer.BeginBinaryArray(id, static_cast<std::int32_t>(map.size()),
                                NrbfClassMemberType(pairName, Library()));
        // Built once for all pairs. As the list stays equal, the second and later pairs normally
        // refer back to the first one's metadata.
        const std::vector<NrbfMemberInfo> pairMembers = {{"key", StoredType<K>::MemberType()},
                                                         {"value", StoredType<V>::MemberType()}};
        // The references point into the map's own nodes, which scheduled values rely on later.
        // Entries follow the map's iteration order, so a std::map writes them sorted, while equal
        // unordered maps may give different bytes.
        for (const auto& [key, value] : map) {
            writer.BeginClass(writer.NewValueTypeId(), pairName, Library(), pairMembers);
            StoredType<K>::Write(writer, key);
            StoredType<V>::Write(writer, value);
        }
    }
    static bool Read(NrbfBinder& binder, const NrbfValue& value, Map& out) {
        out.clear();
        if (NrbfBinder::IsNull(value)) {
            return RefuseNull(binder, "dictionary");
        }
        auto view = binder.OpenClass(value, TypeName());
        if (!view || !binder.ExpectGenericClass(*view, TypeName())) {
            return false;
        }
        const NrbfValue* pairs = view->Find("KeyValuePairs");
        // No pairs member, or a null one, is how an empty dictionary looks, so this is a success
        // with out left empty.
        if (pairs == nullptr || NrbfBinder::IsNull(*pairs)) {
            return true;
        }
        auto array = binder.OpenArray(*pairs, PairName() + "[]");
        if (!array) {
            return false;
        }
        for (std::uint32_t i = 0; i < array->Length(); ++i) {
            NrbfValue element;
            if (!array->Next(element) || !ReadPair(binder, element, out)) {
                return false;
            }
        }
        return true;
    }
    // Adds one entry to the map, or fails without adding it.
    static bool ReadPair(NrbfBinder& binder, const NrbfValue& element, Map& out) {
        auto pair = binder.OpenClass(element, PairName());
        if (!pair || !binder.ExpectGenericClass(*pair, PairName())) {
            return false;
        }
        const NrbfValue* key = pair->Find("key");
        const NrbfValue* value = pair->Find("value");
        // A null key is refused whatever K is. A null value is left to V: an optional takes it, a
        // string reads it as empty, and a record refuses it.
        if (key == nullptr || value == nullptr || NrbfBinder::IsNull(*key)) {
            return binder.Fail("a dictionary entry lacks its key or value");
        }
        K storedKey = StoredAccess::Make<K>();
        V storedValue = StoredAccess::Make<V>();
        if (!StoredType<K>::Read(binder, *key, storedKey) ||
            !StoredType<V>::Read(binder, *value, storedValue)) {
            return false;
        }
        // emplace keeps the first entry and reports the clash. Failing here stops the second value
        // from being dropped silently.
        if (!out.emplace(std::move(storedKey), std::move(storedValue)).second) {
            return binder.Fail("a dictionary holds the same key twice");
        }
        return true;
    }
};

// Ordered and unordered maps share one stored form, so a member can change from one to the other
// and still read the same files.
template <typename K, typename V, typename C, typename A>
struct StoredType<std::map<K, V, C, A>> : StoredDictionary<std::map<K, V, C, A>, K, V> {};
template <typename K, typename V, typename H, typename E, typename A>
struct StoredType<std::unordered_map<K, V, H, E, A>>
    : StoredDictionary<std::unordered_map<K, V, H, E, A>, K, V> {};

// HashSet<T>, from the System.Core library: Version, Comparer, Capacity and, once anything was
// added, Elements.
template <typename Set, typename T>
struct StoredHashSet {
    static std::string TypeName() {
        return "System.Collections.Generic.HashSet`1[[" + QualifiedTypeName<T>() + "]]";
    }
    // The set's library is not the one its comparer is named with below, so the two must be passed
    // separately.
    static std::string Library() { return std::string(kNrbfSystemCoreLibrary); }
    static NrbfMemberType MemberType() { return NrbfClassMemberType(TypeName(), Library()); }
    static void Write(NrbfWriter& writer, const Set& set) {
        writer.Schedule(
            [&set](NrbfWriter& later, std::int32_t id) { WriteRecord(later, id, set); });
    }
    static void WriteRecord(NrbfWriter& writer, std::int32_t id, const Set& set) {
        const NrbfMemberType int32Type = StoredType<std::int32_t>::MemberType();
        std::vector<NrbfMemberInfo> members = {
            {"Version", int32Type},
            {"Comparer", NrbfClassMemberType(ComparerName<T>(), kNrbfSystemLibrary)},
            {"Capacity", int32Type}};
        // As with dictionaries, the last member exists only when there is something to hold, so
        // empty and filled sets have separate metadata.
        if (!set.empty()) {
            members.push_back({"Elements", ArrayMemberType<T>()});
        }
        writer.BeginClass(id, TypeName(), Library(), members);
        // Values in the order of the member list: version, comparer, capacity and then, if
        // declared, the reference to the elements. Read uses only the elements.
        writer.WriteInt32(static_cast<std::int32_t>(set.size()));
        ScheduleEmptyClass(writer, ComparerName<T>());
        writer.WriteInt32(NrbfHashSize(set.size()));
        if (!set.empty()) {
            writer.Schedule([&set](NrbfWriter& later, std::int32_t arrayId) {
                // The elements form an array of exactly the set's size. The items are bound by
                // reference to the set's own nodes, which stay put until the array is written.
                WriteArrayRecord<T>(later, arrayId, set, set.size());
            });
        }
    }
    static bool Read(NrbfBinder& binder, const NrbfValue& value, Set& out) {
        out.clear();
        if (NrbfBinder::IsNull(value)) {
            return RefuseNull(binder, "set");
        }
        auto view = binder.OpenClass(value, TypeName());
        if (!view || !binder.ExpectGenericClass(*view, TypeName())) {
            return false;
        }
        const NrbfValue* elements = view->Find("Elements");
        if (elements == nullptr || NrbfBinder::IsNull(*elements)) {
            return true;
        }
        // insert drops an element that is already present, so repeated elements merge here,
        // whereas a repeated dictionary key is refused.
        return ReadArrayElements<T>(binder, *elements, std::nullopt,
                                    [&out](T&& item) { out.insert(std::move(item)); });
    }
};

// Both set kinds share the stored form too; they differ only in the order in which their elements
// are written.
template <typename T, typename C, typename A>
struct StoredType<std::set<T, C, A>> : StoredHashSet<std::set<T, C, A>, T> {};
template <typename T, typename H, typename E, typename A>
struct StoredType<std::unordered_set<T, H, E, A>>
    : StoredHashSet<std::unordered_set<T, H, E, A>, T> {};

} // namespace Kavri
