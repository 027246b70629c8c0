/*
 * Sample records for storage tests, each with memberwise equality and a Stored() table that ties
 * stored names to its C++ members. A test fills a record, passes it through the serializer, which
 * works from the table, and compares the result with ==. A new field therefore belongs in the
 * struct, in the table and in FullRecord: left out of the table it comes back as its default, and
 * left at its default in FullRecord that loss goes unnoticed.
 */
#pragma once

#include "framework/storage/NrbfSerializer.h"

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

// Records with every member kind the storage supports, for the storage tests and the fuzz target.
namespace StorageTests {

// The jump to 16 makes LAST differ from its position in the list, so storing a position instead of
// the value would show.
enum class EKind : std::int32_t { NONE = 0, FIRST = 1, SECOND = 2, LAST = 16 };
// The parameter has no name because only its type matters: it selects the overload for this enum.
constexpr std::string_view StoredEnumName(EKind) {
    return "Pemlo.EKind";
}

// A value type: written in place.
struct SPoint {
    float x = 0.0f;
    float y = 0.0f;

    bool operator==(const SPoint&) const = default;
    // The table is a function-local static: built at the first call, then shared by reference for
    // the rest of the program.
    static const Kavri::StoredClass<SPoint>& Stored() {
        static const Kavri::StoredClass<SPoint> stored(
            "Pemlo.SPoint", {Kavri::Member("x", &SPoint::x), Kavri::Member("y", &SPoint::y)},
            Kavri::StoredForm::Struct);
        return stored;
    }
};

// MakeSticker fills this by position, so the order of the fields matters there as well as in the
// text of the table.
struct Sticker {
    std::int32_t stickerIndex = 0;
    Kavri::StoredArray<float> positions;
    Kavri::StoredArray<float> scales;
    float rotationAngle = 0.0f;

    bool operator==(const Sticker&) const = default;
    static const Kavri::StoredClass<Sticker>& Stored() {
        // The stored class name is a string of its own, unrelated to the C++ name, so renaming the
        // struct does not change it. No StoredForm is passed, unlike for SPoint, so the default
        // form applies.
        static const Kavri::StoredClass<Sticker> stored(
            "Pemlo.ColoringGame.ColoringStickersData",
            {Kavri::Member("stickerIndex", &Sticker::stickerIndex),
             Kavri::Member("positions", &Sticker::positions),
             Kavri::Member("scales", &Sticker::scales),
             Kavri::Member("rotationAngle", &Sticker::rotationAngle)});
        return stored;
    }
};

struct AllKinds {
    // Here, in `volume` and in `language` the default is not zero or empty, so a reader that skips
    // the member leaves a visible trace.
    bool flag = true;
    std::int8_t tiny = 0;
    std::uint8_t small = 0;
    std::int16_t shortNumber = 0;
    std::uint16_t shortUnsigned = 0;
    std::int32_t count = 0;
    std::uint32_t countUnsigned = 0;
    std::int64_t total = 0;
    std::uint64_t totalUnsigned = 0;
    float volume = 0.7f;
    double ratio = 0.0;
    std::string language = "English";
    std::optional<std::string> credential;
    EKind kind = EKind::NONE;
    Sticker sticker;
    SPoint point;
    // FullRecord leaves this and `absent` unset, so a full round trip also covers a null record
    // and a null array.
    std::optional<Sticker> missing;
    std::vector<std::int32_t> numbers;
    // std::vector<bool> packs its elements and hands out proxies instead of bool references, so
    // code written for ordinary vectors may not fit it.
    std::vector<bool> bits;
    std::vector<std::string> words;
    std::vector<Sticker> stickers;
    std::vector<EKind> kinds;
    std::vector<SPoint> points;
    std::map<EKind, std::int64_t> sizes;
    std::map<std::int32_t, std::vector<Sticker>> sheets;
    std::unordered_map<std::string, double> named;
    std::set<EKind> seen;
    std::unordered_set<std::int32_t> indexes;
    std::set<std::string> tags;
    Kavri::StoredArray<float> weights;
    Kavri::StoredArray<std::string> labels;
    Kavri::StoredArray<Sticker> stickerArray;
    // The braces zero the three elements; without them a plain `AllKinds record;` would leave them
    // indeterminate.
    std::array<std::int32_t, 3> highScore{};
    std::optional<Kavri::StoredArray<std::int32_t>> absent;

    // Compares field by field, and unordered containers without regard to order. A NaN in any
    // field makes a record unequal even to itself.
    bool operator==(const AllKinds&) const = default;
    static const Kavri::StoredClass<AllKinds>& Stored() {
        using Kavri::Member;
        using Kavri::Property;
        // Volume, language, credential and highScore are entered through Property and the others
        // through Member, so both ways of naming a member are exercised.
        static const Kavri::StoredClass<AllKinds> stored(
            "Pemlo.Tests.AllKinds", {Member("flag", &AllKinds::flag),
                                     Member("tiny", &AllKinds::tiny),
                                     Member("small", &AllKinds::small),
                                     Member("shortNumber", &AllKinds::shortNumber),
                                     Member("shortUnsigned", &AllKinds::shortUnsigned),
                                     Member("count", &AllKinds::count),
                                     Member("countUnsigned", &AllKinds::countUnsigned),
                                     Member("total", &AllKinds::total),
                                     Member("totalUnsigned", &AllKinds::totalUnsigned),
                                     Property("volume", &AllKinds::volume),
                                     Member("ratio", &AllKinds::ratio),
                                     Property("language", &AllKinds::language),
                                     Property("credential", &AllKinds::credential),
                                     Member("kind", &AllKinds::kind),
                                     Member("sticker", &AllKinds::sticker),
                                     Member("point", &AllKinds::point),
                                     Member("missing", &AllKinds::missing),
                                     Member("numbers", &AllKinds::numbers),
                                     Member("bits", &AllKinds::bits),
                                     Member("words", &AllKinds::words),
                                     Member("stickers", &AllKinds::stickers),
                                     Member("kinds", &AllKinds::kinds),
                                     Member("points", &AllKinds::points),
                                     Member("sizes", &AllKinds::sizes),
                                     Member("sheets", &AllKinds::sheets),
                                     Member("named", &AllKinds::named),
                                     Member("seen", &AllKinds::seen),
                                     Member("indexes", &AllKinds::indexes),
                                     Member("tags", &AllKinds::tags),
                                     Member("weights", &AllKinds::weights),
                                     Member("labels", &AllKinds::labels),
                                     Member("stickerArray", &AllKinds::stickerArray),
                                     Property("highScore", &AllKinds::highScore),
                                     Member("absent", &AllKinds::absent)});
        return stored;
    }
};

// A record type that holds itself, to reach any nesting depth.
struct Chain {
    std::int32_t value = 0;
    // A vector may be declared while Chain is still incomplete, which a direct Chain member could
    // not be. An empty one ends the nesting.
    std::vector<Chain> next;

    bool operator==(const Chain&) const = default;
    static const Kavri::StoredClass<Chain>& Stored() {
        static const Kavri::StoredClass<Chain> stored(
            "Pemlo.Tests.Chain",
            {Kavri::Member("value", &Chain::value), Kavri::Member("next", &Chain::next)});
        return stored;
    }
};

// Each index gives a different sticker, so items swapped or repeated in a list are noticed. Index
// 3 gives positions 3, 3.5 and -3 and a rotation of 30.
inline Sticker MakeSticker(std::int32_t index) {
    const auto f = static_cast<float>(index);
    return {index, {f, f + 0.5f, -f}, {1.0f, 1.25f, 1.0f}, f * 10.0f};
}

// Every member away from its default, with collections big enough to leave spare capacity.
inline AllKinds FullRecord() {
    AllKinds record;
    record.flag = false;
    record.tiny = -100;
    // From here several values fit only their exact type: 250 is past the int8 maximum of 127,
    // 60000 past 32767, 4000000000 past 2147483647 and 18000000000000000000 past the int64
    // maximum. Reading with the wrong sign or width would change them.
    record.small = 250;
    record.shortNumber = -30000;
    record.shortUnsigned = 60000;
    record.count = -123456;
    record.countUnsigned = 4000000000U;
    record.total = 9000000000000LL;
    record.totalUnsigned = 18000000000000000000ULL;
    record.volume = 0.3f;
    // One third has no exact binary form, so a detour through float would lose digits and break
    // the equality.
    record.ratio = 1.0 / 3.0;
    // In UTF-8 the ê takes two bytes, so these nine letters have a stored length of 10.
    record.language = "Português";
    record.credential = "id-42";
    record.kind = EKind::LAST;
    record.sticker = MakeSticker(3);
    record.point = {1.5f, -2.5f};
    record.numbers = {1, -2, 3, 4, 5};
    record.bits = {true, false, true};
    record.words = {"one", "", "three"};
    record.stickers = {MakeSticker(1), MakeSticker(2), MakeSticker(4)};
    record.kinds = {EKind::SECOND, EKind::FIRST, EKind::SECOND};
    record.points = {{1.0f, 2.0f}, {3.0f, 4.0f}};
    // Listed out of order on purpose of no effect: std::map sorts the keys by enum value to NONE,
    // FIRST, LAST.
    record.sizes = {{EKind::FIRST, 1536}, {EKind::LAST, 0}, {EKind::NONE, -1}};
    // Key 9 holds an empty list, which must come back as an entry and not vanish.
    record.sheets = {{0, {MakeSticker(5)}}, {7, {MakeSticker(6), MakeSticker(7)}}, {9, {}}};
    record.named = {{"pi", 3.14159}, {"zero", 0.0}};
    record.seen = {EKind::FIRST, EKind::LAST};
    record.indexes = {3, 1, 4, 15, 9, 26};
    record.tags = {"red", "blue"};
    record.weights = {0.25f, 0.5f};
    record.labels = {"a", "b"};
    record.stickerArray = {MakeSticker(8)};
    record.highScore = {80, 0, 12};
    return record;
}

} // namespace StorageTests
