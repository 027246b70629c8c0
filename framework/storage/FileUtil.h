#pragma once

#include "engine/core/AssetSource.h"
#include "framework/storage/NrbfSerializer.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace Kavri {

// Whole records kept in the app's data folder, one record per file, in the save-file stream
// form. Failures are logged and answered with false or nothing; callers decide what that means.
class FileUtil {
public:
    // Used instead of the data folder when running inside the authoring tool.
    static constexpr std::string_view EDITOR_SAVE_FOLDER = "SaveData/";
    static constexpr std::string_view XML_FOLDER = "Xml/";
    static constexpr std::string_view JSON_FOLDER = "Json/";
    static constexpr std::string_view RESOURCE_FOLDER = PEMLO_SOURCE_DATA_DIR "/";
    // Records are small; a larger file is refused without being read.
    static constexpr std::size_t kMaxFileSize = 16 * 1024 * 1024;

    // The data folder followed by "/", or "SaveData/" (created when missing) in the tool.
    static std::string GetGameFolder(bool isEditor);
    static bool FileExists(std::string_view filePath);

    // Writes the whole record to a temporary file beside the target and renames it over the
    // target, so an interrupted write leaves the previous file whole.
    template <typename T>
    static bool SaveData(std::string_view filePath, const T& data) {
        if constexpr (!Storable<T>) {
            LogNotSerialisable(filePath, typeid(T));
            return false;
        } else {
            return WriteFileReplacing(filePath, NrbfSerializer::Write(data));
        }
    }

    // The whole record, or nothing when the file is missing, damaged or holds another class.
    // A missing file is created empty first (and the read then fails).
    template <typename T>
    static std::optional<T> LoadData(std::string_view filePath) {
        if constexpr (!Storable<T>) {
            LogNotSerialisable(filePath, typeid(T));
            return std::nullopt;
        } else {
            const std::optional<std::vector<std::uint8_t>> bytes = ReadFileCreating(filePath);
            if (!bytes) {
                return std::nullopt;
            }
            std::string error;
            std::optional<T> record = NrbfSerializer::Read<T>(*bytes, error);
            if (!record) {
                LogUnreadable(filePath, error);
            }
            return record;
        }
    }
    template <typename T>
    static void LoadData(std::string_view filePath, std::optional<T>& loadedData) {
        loadedData = LoadData<T>(filePath);
    }

    // Creates the folder when it is missing; answers its path.
    static std::string EnsureDirectoryExists(std::string_view directory);
    // Logs "File '<path>' does not exists" when there is no such file.
    static void DeleteFile(std::string_view filePath);
    // Text assets of `resources` under "Xml/" followed by the directory.
    static int GetTotalOfFiles(const engine::AssetSource& resources,
                               std::string_view relativeDirectory);

    // A storage path must be a plain file name, alone (taken in the data folder) or behind one
    // of the game folders; anything else is logged and answered with nothing.
    static std::optional<std::filesystem::path> ResolveFilePath(std::string_view filePath);

private:
    static bool WriteFileReplacing(std::string_view filePath, std::span<const std::uint8_t> bytes);
    static std::optional<std::vector<std::uint8_t>> ReadFileCreating(std::string_view filePath);
    static void LogNotSerialisable(std::string_view filePath, const std::type_info& type);
    static void LogUnreadable(std::string_view filePath, std::string_view error);
};

} // namespace Kavri
