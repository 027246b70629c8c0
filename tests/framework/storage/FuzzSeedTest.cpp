// The fuzz target's seed corpus (fuzz/corpus): streams of every record form. With
// PEMLO_WRITE_FUZZ_SEEDS=1 in the environment this test writes them afresh.
#include "framework/storage/NrbfReader.h"
#include "tests/framework/storage/HandmadeStream.h"
#include "tests/framework/storage/StorageTestRecords.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace StorageTests {
namespace {

// The folder is reached from the source tree and not from the working folder, so the test finds it
// wherever it is run.
const std::filesystem::path kCorpus =
    std::filesystem::path(PEMLO_SOURCE_DATA_DIR) / ".." / "fuzz" / "corpus" / "nrbf_reader_fuzz";

std::map<std::string, std::vector<std::uint8_t>> Seeds() {
    // Nested records three levels deep: 3 holds 2 and 0, and 2 holds 1.
    Chain chain{3, {{2, {{1, {}}}}, {0, {}}}};
    return {{"all_kinds.nrbf", Kavri::NrbfSerializer::Write(FullRecord())},
            {"all_kinds_empty.nrbf", Kavri::NrbfSerializer::Write(AllKinds{})},
            {"chain.nrbf", Kavri::NrbfSerializer::Write(chain)},
            {"sticker.nrbf", Kavri::NrbfSerializer::Write(MakeSticker(1))},
            {"handmade.nrbf", HandmadeStream()}};
}

TEST(FuzzSeeds, CommittedSeedsAreReadableStreams) {
    const char* write = std::getenv("PEMLO_WRITE_FUZZ_SEEDS");
    // getenv returns null for an unset variable, and building a string from null is undefined, so
    // the pointer is tested first.
    if (write != nullptr && std::string(write) == "1") {
        std::filesystem::create_directories(kCorpus);
        for (const auto& [name, bytes] : Seeds()) {
            std::ofstream(kCorpus / name, std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.data()),
                       static_cast<std::streamsize>(bytes.size()));
        }
    }
    // Also runs after a write, so fresh seeds are read back at once. Only the names and
    // readability count here; the bytes may differ from what the writer gives today.
    for (const auto& [name, bytes] : Seeds()) {
        std::ifstream file(kCorpus / name, std::ios::binary);
        ASSERT_TRUE(file) << "missing seed " << name;
        // The extra parentheses around the first iterator keep this from being parsed as a
        // function declaration.
        const std::vector<std::uint8_t> seed((std::istreambuf_iterator<char>(file)),
                                             std::istreambuf_iterator<char>());
        std::string error;
        EXPECT_TRUE(Kavri::NrbfReader::Parse(seed, error)) << name << ": " << error;
    }
}

} // namespace
} // namespace StorageTests
