/*
 * Converts a record that has a Stored() table to stream bytes and back. Writing gives the writer a
 * callback for the root's body; reading first parses the bytes into a graph, then binds its root
 * node to a new record.
 */
#pragma once

#include "framework/storage/NrbfReader.h"
#include "framework/storage/StoredClass.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Kavri {

// Whole records to and from the save-file stream form.
class NrbfSerializer {
public:
    template <Storable T>
    static std::vector<std::uint8_t> Write(const T& record) {
        NrbfWriter writer;
        // Capturing the record by reference works because Finish runs the root and the scheduled
        // writers before it returns.
        return writer.Finish([&record](NrbfWriter& into, std::int32_t id) {
            T::Stored().WriteRecord(into, id, record);
        });
    }

    // On failure answers nothing and says why in `error`.
    template <Storable T>
    static std::optional<T> Read(std::span<const std::uint8_t> bytes, std::string& error) {
        std::optional<NrbfGraph> graph = NrbfReader::Parse(bytes, error);
        if (!graph) {
            return std::nullopt;
        }
        NrbfBinder binder(*graph);
        T record = StoredAccess::Make<T>();
        if (!T::Stored().ReadRecord(binder, NrbfNodeIndex{graph->root}, record)) {
            error = binder.Error();
            return std::nullopt;
        }
        return std::optional<T>(std::move(record));
    }
};

} // namespace Kavri
