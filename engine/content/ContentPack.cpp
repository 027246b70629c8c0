/*
 * Opens a downloaded zip as a read-only asset source and checks it before handing it out. Open
 * lists the entries into m_files, reads the manifest through that list, then uses the manifest's
 * types to bound the size of each entry; any failure returns null with the error set. Afterwards
 * Exists and List answer from m_files alone, while Read goes back to the archive through
 * ReadEntry. That method also serves the manifest, so both get the same size and damage checks.
 */
#include "engine/content/ContentPack.h"

#include "engine/content/PackLimits.h"
#include "engine/core/Log.h"

#include <fmt/format.h>
#include <zip.h>

#include <set>

namespace engine {
namespace {

// The text belongs to the zip_error_t, so it is copied before zip_error_fini frees it.
std::string ZipErrorText(int code) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    return text;
}

} // namespace

std::shared_ptr<ContentPack> ContentPack::Open(const std::filesystem::path& file,
                                               std::string_view expectedLabel, std::string& error) {
    // Owned from the start, so each early return below closes the archive through the destructor.
    std::shared_ptr<ContentPack> pack(new ContentPack());
    pack->m_file = file;
    int code = 0;
    // ZIP_CHECKCONS makes libzip run extra consistency checks on the archive and fail the open
    // when they do not hold.
    pack->m_zip = zip_open(file.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!pack->m_zip) {
        error =
            fmt::format("{}: not a readable zip archive ({})", file.string(), ZipErrorText(code));
        return nullptr;
    }
    // The order matters: ReadManifest looks names up in the m_files that IndexEntries fills, and
    // CheckEntrySizes needs the types from the manifest.
    if (!pack->IndexEntries(error) || !pack->ReadManifest(expectedLabel, error) ||
        !pack->CheckEntrySizes(error)) {
        return nullptr;
    }
    return pack;
}

ContentPack::~ContentPack() {
    if (m_zip) {
        // Closes the archive without writing anything back, which is all a read-only pack needs.
        zip_discard(m_zip);
    }
}

bool ContentPack::IndexEntries(std::string& error) {
    const zip_int64_t count = zip_get_num_entries(m_zip, 0);
    // A negative count means an error and is caught before the cast, which would turn it into a
    // huge number.
    if (count < 0 || static_cast<std::uint64_t>(count) > kMaxEntries) {
        error = fmt::format("{}: more than {} entries", m_file.string(), kMaxEntries);
        return false;
    }
    for (zip_uint64_t i = 0; i < static_cast<zip_uint64_t>(count); ++i) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        // libzip flags in stat.valid which fields it filled in; a field is used here only after
        // its flag has been tested.
        if (zip_stat_index(m_zip, i, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_NAME)) {
            error = fmt::format("{}: entry {} cannot be read", m_file.string(), i);
            return false;
        }
        std::string name = stat.name;
        // A folder entry ends in '/', so 'textures/' is checked as 'textures'. Its name must be
        // safe too, but only files go into m_files.
        const bool folder = !name.empty() && name.back() == '/';
        if (folder) {
            name.pop_back();
        }
        if (!IsSafeAssetName(name)) {
            error = fmt::format("{}: entry '{}' is not a safe name inside the pack",
                                m_file.string(), std::string(stat.name).substr(0, 200));
            return false;
        }
        if (folder) {
            continue;
        }
        if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) && stat.encryption_method != ZIP_EM_NONE) {
            error = fmt::format("{}: entry '{}' is encrypted", m_file.string(), name);
            return false;
        }
        if ((stat.valid & ZIP_STAT_COMP_METHOD) &&
            !zip_compression_method_supported(static_cast<zip_int32_t>(stat.comp_method), 0)) {
            error = fmt::format("{}: entry '{}' uses an unsupported compression", m_file.string(),
                                name);
            return false;
        }
        if (!(stat.valid & ZIP_STAT_SIZE) || !(stat.valid & ZIP_STAT_COMP_SIZE)) {
            error = fmt::format("{}: entry '{}' has no size", m_file.string(), name);
            return false;
        }
        // Every entry starts with the manifest's bound. CheckEntrySizes replaces it for all
        // entries but the manifest itself.
        const Entry entry{i, stat.size, stat.comp_size, kMaxManifestBytes};
        // A zip may hold two entries of one name, and a lookup by name could not tell them apart.
        // The message uses stat.name because name may already have been moved from.
        if (!m_files.emplace(std::move(name), entry).second) {
            error = fmt::format("{}: entry '{}' appears twice", m_file.string(), stat.name);
            return false;
        }
    }
    return true;
}

// Runs before CheckEntrySizes, so the manifest is read under its own fixed bound. The label must
// match the catalogue's and each listed address must be a file in the pack. The reverse is not
// required: a file the manifest leaves out is treated as "binary" later.
bool ContentPack::ReadManifest(std::string_view expectedLabel, std::string& error) {
    auto it = m_files.find(kManifestName);
    if (it == m_files.end()) {
        error = fmt::format("{}: no {}", m_file.string(), kManifestName);
        return false;
    }
    auto bytes = ReadEntry(it->second.index, kMaxManifestBytes, error);
    if (!bytes) {
        error = fmt::format("{}: {}", m_file.string(), error);
        return false;
    }
    const std::string origin = fmt::format("{}:{}", m_file.string(), kManifestName);
    auto manifest = PackManifest::Parse(
        std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), origin,
        error);
    if (!manifest) {
        return false;
    }
    if (manifest->Label() != expectedLabel) {
        error = fmt::format("{}/label: '{}' where the catalogue says '{}'", origin,
                            manifest->Label(), expectedLabel);
        return false;
    }
    for (std::size_t i = 0; i < manifest->Entries().size(); ++i) {
        const std::string& address = manifest->Entries()[i].address;
        if (!m_files.contains(address)) {
            error =
                fmt::format("{}/entries/{}/address: '{}' is not in the pack", origin, i, address);
            return false;
        }
    }
    m_manifest = std::move(*manifest);
    return true;
}

bool ContentPack::CheckEntrySizes(std::string& error) {
    // Summed once each is bounded (the manifest was read within its bound): at most kMaxEntries
    // of at most 1 GiB cannot overflow.
    std::uint64_t size = 0;
    std::uint64_t storedSize = 0;
    for (auto& [name, entry] : m_files) {
        if (name != kManifestName) {
            const ManifestEntry* listed = m_manifest.Find(name);
            const std::string_view type = listed ? std::string_view(listed->type) : "binary";
            if (std::string problem =
                    PackLimits::CheckEntry(name, type, entry.size, entry.storedSize);
                !problem.empty()) {
                error = fmt::format("{}: {}", m_file.string(), problem);
                return false;
            }
            // Kept for Read, which passes it to ReadEntry as the limit for this entry.
            entry.maxBytes = PackLimits::MaxEntryBytes(type);
        }
        // The manifest skips the check per entry but still counts towards both totals.
        size += entry.size;
        storedSize += entry.storedSize;
    }
    if (std::string problem = PackLimits::CheckTotal(size, storedSize); !problem.empty()) {
        error = fmt::format("{}: {}", m_file.string(), problem);
        return false;
    }
    return true;
}

// With the label 'maps' and a file named 0123456789abcdef.zip this gives 'pack:maps@0123456789ab'.
// Only the first 12 characters of the stem are used, so a hash-named pack has the same label under
// its .zip.partial name.
std::string ContentPack::Label() const {
    // Several packs share a label, and a label's pack changes between catalogues: the file
    // (named by hash in the cache) keeps sources apart in engine::Assets' cache.
    return "pack:" + m_manifest.Label() + "@" + m_file.stem().string().substr(0, 12);
}

bool ContentPack::Exists(std::string_view name) const {
    return IsSafeAssetName(name) && m_files.contains(name);
}

// A missing name answers empty without a log line, since asking for it is no error; an unsafe name
// or an entry that cannot be read is logged.
std::optional<std::vector<std::uint8_t>> ContentPack::Read(std::string_view name) const {
    if (!IsSafeAssetName(name)) {
        Log::ErrorF("{}: refused the unsafe name '{}'", Label(), name.substr(0, 200));
        return std::nullopt;
    }
    auto it = m_files.find(name);
    if (it == m_files.end()) {
        return std::nullopt;
    }
    std::string error;
    auto bytes = ReadEntry(it->second.index, it->second.maxBytes, error);
    if (!bytes) {
        Log::ErrorF("{}: {}", Label(), error);
    }
    return bytes;
}

std::vector<std::string> ContentPack::List() const {
    std::vector<std::string> names;
    names.reserve(m_files.size());
    for (const auto& [name, index] : m_files) {
        names.push_back(name);
    }
    return names;
}

// Reads a whole entry or nothing: bytes are returned only when the data has exactly the declared
// length and libzip reports no error.
std::optional<std::vector<std::uint8_t>>
ContentPack::ReadEntry(std::uint64_t index, std::uint64_t maxBytes, std::string& error) const {
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(m_zip, index, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE)) {
        error = fmt::format("entry {} of {} cannot be read", index, m_file.string());
        return std::nullopt;
    }
    const std::string name = (stat.valid & ZIP_STAT_NAME) ? stat.name : "?";
    // Tested before the buffer is allocated, because the size is only what the archive declares.
    if (stat.size > maxBytes) {
        error =
            fmt::format("'{}' is {} bytes, more than the {} allowed", name, stat.size, maxBytes);
        return std::nullopt;
    }
    zip_file_t* file = zip_fopen_index(m_zip, index, 0);
    if (!file) {
        error = fmt::format("'{}' cannot be opened: {}", name, zip_strerror(m_zip));
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(stat.size));
    std::uint64_t done = 0;
    zip_int64_t got = 0;
    // zip_fread may deliver less than asked, so it is repeated. 0 means the data ended early and a
    // negative value is a read error.
    while (done < stat.size) {
        got = zip_fread(file, bytes.data() + done, stat.size - done);
        if (got <= 0) {
            break;
        }
        done += static_cast<std::uint64_t>(got);
    }
    // One more read past the end makes libzip compare the CRC.
    std::uint8_t extra = 0;
    // Answers 0 at a proper end, a negative value on a checksum mismatch and 1 when data goes on.
    // An empty entry skips the loop but still gets this read.
    const zip_int64_t tail = done == stat.size ? zip_fread(file, &extra, 1) : 0;
    // The text belongs to the open file, so it is copied before zip_fclose.
    const std::string fileError = zip_file_strerror(file);
    zip_fclose(file);
    // Read errors are tested first: they also leave done short of the size and would otherwise be
    // reported as data that ended early.
    if (got < 0 || tail < 0) {
        error = fmt::format("'{}' is damaged: {}", name, fileError);
    } else if (done != stat.size) {
        error = fmt::format("'{}' is damaged: its data ends after {} of the {} bytes the archive "
                            "declares",
                            name, done, stat.size);
    } else if (tail > 0) {
        error = fmt::format("'{}' is damaged: its data goes on past the {} bytes the archive "
                            "declares",
                            name, stat.size);
    } else {
        return bytes;
    }
    return std::nullopt;
}

} // namespace engine
