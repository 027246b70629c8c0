/*
 * Serves assets by name from one folder on disk. Exists and Read both go through Resolve, which
 * checks the name purely as text and joins it to the root. Read then checks type and size before
 * it allocates, and returns the whole file or nothing. List walks the tree and returns sorted
 * names relative to the root.
 */
#include "engine/core/FolderSource.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <fstream>
#include <system_error>

namespace engine {
namespace {

constexpr std::uintmax_t kMaxFileSize = 1024ull * 1024ull * 1024ull;

// Relative, '/'-separated, no empty, "." or ".." segments, no backslashes or NULs.
bool IsPlainRelativeName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.size() > 1024) {
        return false;
    }
    std::size_t start = 0;
    // The <= gives a trailing slash one more pass: for "a/" start becomes 2, equal to the size,
    // and the empty segment there rejects the name. For "a" start becomes 2, past size 1, and the
    // loop ends.
    while (start <= name.size()) {
        auto end = name.find('/', start);
        if (end == std::string_view::npos) {
            end = name.size();
        }
        std::string_view segment = name.substr(start, end - start);
        if (segment.empty() || segment == "." || segment == "..") {
            return false;
        }
        for (char c : segment) {
            // A colon could form a Windows drive prefix, and joining such a path to the root would
            // replace the root.
            if (c == '\\' || c == '\0' || c == ':') {
                return false;
            }
        }
        start = end + 1;
    }
    return true;
}

} // namespace

FolderSource::FolderSource(std::filesystem::path root, std::string label)
    : m_root(std::move(root)), m_label(std::move(label)) {}

std::optional<std::filesystem::path> FolderSource::Resolve(std::string_view name) const {
    if (!IsPlainRelativeName(name)) {
        return std::nullopt;
    }
    return m_root / std::filesystem::path(std::string(name));
}

bool FolderSource::Exists(std::string_view name) const {
    auto path = Resolve(name);
    std::error_code ec;
    return path && std::filesystem::is_regular_file(*path, ec);
}

std::optional<std::vector<std::uint8_t>> FolderSource::Read(std::string_view name) const {
    auto path = Resolve(name);
    if (!path) {
        Log::ErrorF("Refusing unsafe file name '{}' in {}", name, m_label);
        return std::nullopt;
    }
    std::error_code ec;
    const auto size = std::filesystem::file_size(*path, ec);
    // ec is tested first because is_regular_file overwrites it.
    if (ec || !std::filesystem::is_regular_file(*path, ec)) {
        return std::nullopt;
    }
    if (size > kMaxFileSize) {
        Log::ErrorF("File '{}' in {} is too large ({} bytes)", name, m_label, size);
        return std::nullopt;
    }
    std::ifstream in(*path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A file that shrank after its size was taken yields nothing rather than a zero-padded buffer.
    // An empty file passes and gives an empty vector.
    if (static_cast<std::uintmax_t>(in.gcount()) != size) {
        return std::nullopt;
    }
    return bytes;
}

std::vector<std::string> FolderSource::List() const {
    std::vector<std::string> names;
    std::error_code ec;
    if (!std::filesystem::is_directory(m_root, ec)) {
        return names;
    }
    // A failure to open or advance ends the walk, and the names gathered so far are still
    // returned.
    for (auto it = std::filesystem::recursive_directory_iterator(m_root, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (it->is_regular_file(ec)) {
            // Lexical: the walk's paths all start with the root, and resolving each one
            // against the disk (std::filesystem::relative) costs a system call per folder level.
            names.push_back(it->path().lexically_relative(m_root).generic_string());
        }
    }
    // Directory iteration order is unspecified, so sorting makes the result repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace engine
