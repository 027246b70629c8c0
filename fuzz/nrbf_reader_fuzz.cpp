// Feeds arbitrary bytes to the save-file reader and binds what parses to records of every member
// kind. Whatever reads must write and read again.
#include "framework/storage/NrbfSerializer.h"
#include "tests/framework/storage/HandmadeStream.h"
#include "tests/framework/storage/StorageTestRecords.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace {

template <typename T>
void ReadWriteRead(std::span<const std::uint8_t> bytes) {
    std::string error;
    const std::optional<T> record = Kavri::NrbfSerializer::Read<T>(bytes, error);
    if (!record) {
        return;
    }
    const std::vector<std::uint8_t> again = Kavri::NrbfSerializer::Write(*record);
    if (!Kavri::NrbfSerializer::Read<T>(again, error)) {
        __builtin_trap();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    std::string error;
    if (!Kavri::NrbfReader::Parse(bytes, error)) {
        return 0;
    }
    ReadWriteRead<StorageTests::AllKinds>(bytes);
    ReadWriteRead<StorageTests::Chain>(bytes);
    ReadWriteRead<StorageTests::Sticker>(bytes);
    ReadWriteRead<StorageTests::Handmade>(bytes);
    return 0;
}
