/*
 * Puts records through NrbfSerializer::Write and Read and checks that what comes out equals what
 * went in, at ordinary, default, extreme, long and deeply nested values. RoundTrip does both
 * halves for types with a public default constructor, and the tests that look at the error text or
 * use a private constructor call Read themselves. Refusals are covered too: a member table with a
 * repeated name throws when it is built, while a stream nested too deeply makes Read return
 * nothing and fill in the error.
 */
#include "framework/storage/NrbfSerializer.h"
#include "tests/framework/storage/StorageTestRecords.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace StorageTests {
namespace {

using Kavri::NrbfSerializer;

// A failed read is recorded as a failure but does not stop the test: the caller gets T{} and goes
// on comparing. For a default record that comparison would still pass, so the check on `back` is
// the one that catches it.
template <typename T>
T RoundTrip(const T& record) {
    std::string error;
    const std::vector<std::uint8_t> bytes = NrbfSerializer::Write(record);
    std::optional<T> back = NrbfSerializer::Read<T>(bytes, error);
    EXPECT_TRUE(back) << error;
    return back.value_or(T{});
}

TEST(NrbfRoundTrip, EveryMemberKindComesBack) {
    const AllKinds record = FullRecord();
    EXPECT_EQ(RoundTrip(record), record);
}

TEST(NrbfRoundTrip, DefaultRecordWithEmptyCollectionsComesBack) {
    EXPECT_EQ(RoundTrip(AllKinds{}), AllKinds{});
}

TEST(NrbfRoundTrip, ReadingResetsCollectionsAndNullsOverDefaults) {
    AllKinds stored;
    stored.language = "";
    stored.credential.reset();
    const std::vector<std::uint8_t> bytes = NrbfSerializer::Write(stored);
    std::string error;
    const auto back = NrbfSerializer::Read<AllKinds>(bytes, error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->language, "");
    EXPECT_FALSE(back->credential);
}

// NaN is unequal to itself, so comparing whole records would fail here even after a perfect round
// trip. The members are therefore compared one by one, and the NaN with isnan.
TEST(NrbfRoundTrip, ExtremeNumbersKeepTheirBits) {
    AllKinds record;
    record.tiny = std::numeric_limits<std::int8_t>::min();
    record.count = std::numeric_limits<std::int32_t>::min();
    record.total = std::numeric_limits<std::int64_t>::min();
    record.totalUnsigned = std::numeric_limits<std::uint64_t>::max();
    record.volume = -std::numeric_limits<float>::infinity();
    record.ratio = std::numeric_limits<double>::denorm_min();
    record.weights = {std::numeric_limits<float>::quiet_NaN()};
    const AllKinds back = RoundTrip(record);
    EXPECT_EQ(back.tiny, record.tiny);
    EXPECT_EQ(back.count, record.count);
    EXPECT_EQ(back.total, record.total);
    EXPECT_EQ(back.totalUnsigned, record.totalUnsigned);
    EXPECT_EQ(back.volume, record.volume);
    EXPECT_EQ(back.ratio, record.ratio);
    ASSERT_EQ(back.weights.size(), 1U);
    EXPECT_TRUE(std::isnan(back.weights[0]));
}

TEST(NrbfRoundTrip, LongTextsAndManyItemsCrossTheLengthEncodings) {
    AllKinds record;
    // Lengths are stored in groups of seven bits, so 128 needs two bytes and 16384 three. 20000 is
    // written as A0 9C 01.
    record.language = std::string(20000, 'x');
    for (int i = 0; i < 600; ++i) {
        record.stickers.push_back(MakeSticker(i));
        record.indexes.insert(i * 7);
    }
    EXPECT_EQ(RoundTrip(record), record);
}

// Like the save record: made only through its own accessors, members private.
class Singleton {
public:
    static Singleton Made(std::int32_t value) {
        Singleton made;
        made.m_value = value;
        return made;
    }
    std::int32_t Value() const { return m_value; }
    static const Kavri::StoredClass<Singleton>& Stored() {
        // The table has to be built inside the class, because &Singleton::m_value names a private
        // member.
        static const Kavri::StoredClass<Singleton> stored(
            "Pemlo.Singleton", {Kavri::Property("value", &Singleton::m_value)});
        return stored;
    }

private:
    // Gives StoredAccess the private constructor and field, which code outside the class cannot
    // reach.
    friend class Kavri::StoredAccess;
    Singleton() = default;
    std::int32_t m_value = 0;
};

TEST(NrbfRoundTrip, RecordsWithPrivateConstructorsAndMembersComeBack) {
    std::string error;
    const auto back =
        NrbfSerializer::Read<Singleton>(NrbfSerializer::Write(Singleton::Made(77)), error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->Value(), 77);
}

TEST(NrbfRoundTrip, ATableNamingAMemberTwiceIsRejected) {
    struct Twice {
        std::int32_t a = 0;
        std::int32_t b = 0;
    };
    EXPECT_THROW(Kavri::StoredClass<Twice>(
                     "Pemlo.Twice", {Kavri::Member("a", &Twice::a), Kavri::Member("a", &Twice::b)}),
                 std::invalid_argument);
}

// Gives depth + 1 records, one inside the other: MakeChain(2) holds the values 2, 1 and 0, and the
// last has an empty `next`.
Chain MakeChain(int depth) {
    Chain chain{depth, {}};
    if (depth > 0) {
        chain.next.push_back(MakeChain(depth - 1));
    }
    return chain;
}

TEST(NrbfRoundTrip, NestedRecordsWithinTheDepthLimitComeBack) {
    const Chain chain = MakeChain(15);
    EXPECT_EQ(RoundTrip(chain), chain);
}

TEST(NrbfRoundTrip, NestingBeyondTheDepthLimitIsRefused) {
    // Writing sets no limit of its own here; the refusal is expected from Read. The chain is 41
    // records deep, fewer than the 64 in the message, so levels other than the records themselves
    // must count as well.
    const std::vector<std::uint8_t> bytes = NrbfSerializer::Write(MakeChain(40));
    std::string error;
    EXPECT_FALSE(NrbfSerializer::Read<Chain>(bytes, error));
    EXPECT_NE(error.find("nest deeper than 64"), std::string::npos) << error;
}

} // namespace
} // namespace StorageTests
