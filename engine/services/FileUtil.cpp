/*
 * Writes a file by way of a temporary neighbour and a rename, and reads whole files up to a size
 * limit. Failures come back as an error text or an empty optional. A failed write tries to remove
 * its temporary file and leaves the target as it was.
 */
#include "engine/services/FileUtil.h"

#include <fmt/format.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <system_error>

namespace engine {

std::filesystem::path FileUtil::TemporaryNameFor(const std::filesystem::path& path) {
    // The process id separates processes and the atomic counter separates threads and calls: in
    // process 42 the first two names for a.png are a.png.tmp-42-0 and a.png.tmp-42-1. The suffix
    // is appended to the name itself, so the file stays in the target's folder.
    static std::atomic<unsigned> counter{0};
    std::filesystem::path temp = path;
    temp += fmt::format(".tmp-{}-{}", static_cast<long>(getpid()), counter++);
    return temp;
}

bool FileUtil::WriteAtomically(const std::filesystem::path& path,
                               std::span<const std::uint8_t> bytes, std::string& error) {
    std::error_code ec;
    if (path.has_parent_path()) {
        std::filesystem::create_directories(path.parent_path(), ec);
        if (ec) {
            error = fmt::format("cannot create {}: {}", path.parent_path().string(), ec.message());
            return false;
        }
    }
    const std::filesystem::path temp = TemporaryNameFor(path);
    std::FILE* file = std::fopen(temp.c_str(), "wb");
    if (!file) {
        error = fmt::format("cannot write {}: {}", temp.string(),
                            std::generic_category().message(errno));
        return false;
    }
    // An empty span may carry a null pointer, so fwrite is skipped and an empty file results.
    const bool written =
        bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // fflush must come first, because fsync cannot see bytes still in the stdio buffer. Both come
    // before the rename, so that the final name is not given to data that has yet to reach the
    // disk.
    const bool flushed = std::fflush(file) == 0 && fsync(fileno(file)) == 0;
    // Kept out of the conditions above so that the file is closed even when writing failed.
    const bool closed = std::fclose(file) == 0;
    if (!written || !flushed || !closed) {
        error = fmt::format("cannot write {}", temp.string());
        std::filesystem::remove(temp, ec);
        return false;
    }
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        error =
            fmt::format("cannot rename {} to {}: {}", temp.string(), path.string(), ec.message());
        // The message is built before this call, which overwrites `ec`.
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

bool FileUtil::WriteAtomically(const std::filesystem::path& path, std::string_view text,
                               std::string& error) {
    return WriteAtomically(
        path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), error);
}

std::optional<std::string> FileUtil::ReadText(const std::filesystem::path& path,
                                              std::size_t maxBytes) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec || size > maxBytes) {
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::string text(static_cast<std::size_t>(size), '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A file that shrank after its size was taken is refused here; one that grew is read up to the
    // earlier size.
    if (static_cast<std::size_t>(in.gcount()) != text.size()) {
        return std::nullopt;
    }
    return text;
}

} // namespace engine
