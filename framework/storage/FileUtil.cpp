/*
 * Turns caller-supplied paths into whole-file reads, replacing writes, deletions and existence
 * checks, and counts text assets. Those storage calls pass through ResolveFilePath before touching
 * the disk, so a refused path ends the call there. Reading, writing and deleting then clear any
 * leftover temporary file before working on the record itself. Saving and loading of one record
 * must not overlap, because the temporary name is derived from the target alone and is removed by
 * whichever call comes next. Errors become a log line plus false or nothing.
 */
#include "framework/storage/FileUtil.h"

#include "engine/core/Log.h"
#include "engine/services/DataFolder.h"

#include <cxxabi.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <system_error>

namespace Kavri {
namespace {

constexpr std::size_t kMaxFileNameLength = 255;

// Gives folders one spelling so that they can be compared with ==. "SaveData/" normalises to
// itself and has no filename part, so its parent "SaveData" is returned, while "SaveData" comes
// back unchanged. This works on the text alone and does not look at the disk.
std::filesystem::path WithoutTrailingSeparator(const std::filesystem::path& path) {
    std::filesystem::path normal = path.lexically_normal();
    if (!normal.empty() && !normal.has_filename()) {
        normal = normal.parent_path();
    }
    return normal;
}

bool IsPlainFileName(std::string_view name) {
    if (name.empty() || name.size() > kMaxFileNameLength || name == "." || name == "..") {
        return false;
    }
    for (const char c : name) {
        // The cast matters where char is signed: the bytes of a non-ASCII UTF-8 name would be
        // negative there, compare below 0x20 and be refused as control characters.
        if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20) {
            return false;
        }
    }
    return true;
}

std::string SystemError(int error) {
    return std::error_code(error, std::generic_category()).message();
}

// Owns one descriptor and closes it on every return path. Copying is deleted because two owners
// would close the same number twice.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
    }
    int Get() const { return m_fd; }
    // Closing reports write-back errors that nothing else would.
    bool Close() {
        const int fd = m_fd;
        // Cleared before closing, so the destructor does not close the number again even when
        // close reports an error.
        m_fd = -1;
        return ::close(fd) == 0;
    }

private:
    int m_fd;
};

// A write may accept fewer bytes than it was given: if 4 of 10 are taken, the span shrinks to the
// remaining 6 and the loop goes on. After a false return, errno still describes the failed write
// for the caller.
bool WriteAll(int fd, std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
    return true;
}

// Flushes the folder entry that a rename has just made. Failures are ignored, since the renamed
// file is already in place by then.
void SyncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

std::filesystem::path TemporaryOf(const std::filesystem::path& path) {
    std::filesystem::path temporary = path;
    // Appending with += gives "a.dat.tmp", where /= would give "a.dat/.tmp". Staying in the
    // target's folder keeps both names on one filesystem, which rename requires.
    temporary += ".tmp";
    return temporary;
}

// A save killed between writing its temporary file and the rename leaves that file behind; only
// this process saves records, so one found when the record is touched again is always stale.
void RemoveStaleTemporary(const std::filesystem::path& path) {
    const std::filesystem::path temporary = TemporaryOf(path);
    if (::unlink(temporary.c_str()) == 0) {
        engine::Log::InfoF("Removed '{}', left by an interrupted save", temporary.string());
    } else if (errno != ENOENT) {
        engine::Log::WarningF("Could not remove '{}', left by an interrupted save: {}",
                              temporary.string(), SystemError(errno));
    }
}

// The endings are compared case-sensitively, so "a.xml" counts and "a.XML" does not.
bool IsTextAssetName(std::string_view name) {
    static constexpr std::array<std::string_view, 9> kEndings = {
        ".txt", ".xml", ".json", ".bytes", ".csv", ".html", ".htm", ".yaml", ".fnt"};
    for (const std::string_view ending : kEndings) {
        if (name.ends_with(ending)) {
            return true;
        }
    }
    return false;
}

} // namespace

std::string FileUtil::GetGameFolder(bool isEditor) {
    if (isEditor) {
        return EnsureDirectoryExists(EDITOR_SAVE_FOLDER);
    }
    return engine::PersistentDataPath().string() + "/";
}

// A bare "a.dat" lands in the data folder, and "SaveData/a.dat" is accepted because its parent
// equals the normalised tool folder. "SaveData/sub/a.dat" is refused, as is "SaveData/", whose
// filename part is empty.
std::optional<std::filesystem::path> FileUtil::ResolveFilePath(std::string_view filePath) {
    const std::filesystem::path path(filePath);
    bool climbs = false;
    // Checked on the path as given, because normalising later would fold "SaveData/x/../a.dat"
    // into an accepted folder and hide the climb.
    for (const auto& part : path) {
        climbs = climbs || part == "..";
    }
    const std::string name = path.filename().string();
    if (climbs || !IsPlainFileName(name)) {
        engine::Log::ErrorF("Refused file path '{}': a save file must be a plain file name in "
                            "the game folder",
                            filePath);
        return std::nullopt;
    }
    const std::filesystem::path dataFolder = WithoutTrailingSeparator(engine::PersistentDataPath());
    if (!path.has_parent_path()) {
        return dataFolder / name;
    }
    const std::filesystem::path folder = WithoutTrailingSeparator(path.parent_path());
    if (folder == dataFolder ||
        folder == WithoutTrailingSeparator(std::filesystem::path(EDITOR_SAVE_FOLDER))) {
        return folder / name;
    }
    engine::Log::ErrorF("Refused file path '{}': a save file must be a plain file name in the "
                        "game folder",
                        filePath);
    return std::nullopt;
}

bool FileUtil::FileExists(std::string_view filePath) {
    const auto path = ResolveFilePath(filePath);
    std::error_code error;
    return path && std::filesystem::is_regular_file(*path, error);
}

std::string FileUtil::EnsureDirectoryExists(std::string_view directory) {
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(directory), error);
    if (error) {
        engine::Log::ErrorF("Could not create the folder '{}': {}", directory, error.message());
    }
    // The path is returned even when creation failed; the log line is the sole sign of that, and
    // later file calls will fail on their own.
    return std::string(directory);
}

void FileUtil::DeleteFile(std::string_view filePath) {
    const auto path = ResolveFilePath(filePath);
    if (!path) {
        return;
    }
    RemoveStaleTemporary(*path);
    std::error_code error;
    if (!std::filesystem::is_regular_file(*path, error)) {
        engine::Log::ErrorF("File '{}' does not exists", filePath);
        return;
    }
    // remove also answers false, without an error, when the file has vanished since the check
    // above; that case is not logged because the file is gone as wanted.
    if (!std::filesystem::remove(*path, error) && error) {
        engine::Log::ErrorF("Could not delete '{}': {}", filePath, error.message());
    }
}

int FileUtil::GetTotalOfFiles(const engine::AssetSource& resources,
                              std::string_view relativeDirectory) {
    // "Levels" becomes "Xml/Levels/". The closing slash keeps "Xml/Levels2/a.xml" out of the
    // count, while files in deeper folders such as "Xml/Levels/b/c.xml" are included. An empty
    // directory leaves "Xml/" as it is.
    std::string prefix = std::string(XML_FOLDER) + std::string(relativeDirectory);
    if (!prefix.ends_with('/')) {
        prefix += '/';
    }
    int total = 0;
    for (const std::string& name : resources.List()) {
        if (name.starts_with(prefix) && IsTextAssetName(name)) {
            ++total;
        }
    }
    return total;
}

bool FileUtil::WriteFileReplacing(std::string_view filePath, std::span<const std::uint8_t> bytes) {
    const auto path = ResolveFilePath(filePath);
    if (!path) {
        return false;
    }
    RemoveStaleTemporary(*path);
    const std::filesystem::path temporary = TemporaryOf(*path);
    // The error number comes in as an argument so that it is captured before logging and unlink
    // can change errno.
    auto fail = [&](int error) {
        engine::Log::ErrorF("Could not save '{}': {}", filePath, SystemError(error));
        ::unlink(temporary.c_str());
        return false;
    };
    FileDescriptor file(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (file.Get() < 0) {
        engine::Log::ErrorF("Could not save '{}': {}", filePath, SystemError(errno));
        return false;
    }
    // The order is fixed: write everything, flush it, then close. A failure at one step skips the
    // later ones and leaves its errno for fail; if the descriptor is still open, its destructor
    // closes it on return.
    if (!WriteAll(file.Get(), bytes) || ::fsync(file.Get()) != 0 || !file.Close()) {
        return fail(errno);
    }
    // The contents are on the disk before the rename, so after a crash the name holds the old
    // file or the new one, whole. Only a name that is new needs its folder flushed too: an
    // unflushed rename over an existing file can at worst bring back the previous save, while a
    // first file could be missing altogether.
    struct stat existing {};
    // Must be asked before the rename, after which the name exists in either case. A stat that
    // fails for another reason also counts as new, which costs just an extra folder flush.
    const bool isNewName = ::stat(path->c_str(), &existing) != 0;
    if (::rename(temporary.c_str(), path->c_str()) != 0) {
        return fail(errno);
    }
    if (isNewName) {
        SyncFolder(path->parent_path().empty() ? std::filesystem::path(".") : path->parent_path());
    }
    return true;
}

// A missing file is created by O_CREAT and yields an empty vector, not nothing, so the failure a
// caller of LoadData sees comes from parsing zero bytes.
std::optional<std::vector<std::uint8_t>> FileUtil::ReadFileCreating(std::string_view filePath) {
    const auto path = ResolveFilePath(filePath);
    if (!path) {
        return std::nullopt;
    }
    RemoveStaleTemporary(*path);
    FileDescriptor file(::open(path->c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0644));
    struct stat status {};
    if (file.Get() < 0 || ::fstat(file.Get(), &status) != 0) {
        engine::Log::ErrorF("Could not read '{}': {}", filePath, SystemError(errno));
        return std::nullopt;
    }
    if (!S_ISREG(status.st_mode)) {
        engine::Log::ErrorF("Could not read '{}': not a regular file", filePath);
        return std::nullopt;
    }
    // Tested before the buffer is allocated, so an oversized file costs no memory.
    if (static_cast<std::uint64_t>(status.st_size) > kMaxFileSize) {
        engine::Log::ErrorF("Could not read '{}': {} bytes is larger than a save file can be",
                            filePath, status.st_size);
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(status.st_size));
    std::size_t filled = 0;
    while (filled < bytes.size()) {
        const ssize_t got = ::read(file.Get(), bytes.data() + filled, bytes.size() - filled);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            engine::Log::ErrorF("Could not read '{}': {}", filePath, SystemError(errno));
            return std::nullopt;
        }
        if (got == 0) {
            break;
        }
        filled += static_cast<std::size_t>(got);
    }
    // If the file became shorter after fstat, the read loop stopped early; this cuts off the
    // unfilled zero bytes.
    bytes.resize(filled);
    return bytes;
}

void FileUtil::LogNotSerialisable(std::string_view filePath, const std::type_info& type) {
    int status = 0;
    // __cxa_demangle returns a buffer from malloc, so it has to be released with free rather than
    // delete. If demangling fails, the raw type name is logged instead.
    std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    const char* name = status == 0 && demangled ? demangled.get() : type.name();
    engine::Log::ErrorF("Error saving Non-serializable datas. filepath: '{}', datatype: '{}'",
                        filePath, name);
}

void FileUtil::LogUnreadable(std::string_view filePath, std::string_view error) {
    engine::Log::ErrorF("Could not read '{}': {}", filePath, error);
}

} // namespace Kavri
