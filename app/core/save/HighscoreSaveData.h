#pragma once

#include "framework/storage/StoredClass.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Pemlo {

// A second high-score file of the save record's form, "HighscoreSaveData.sav". Kept so files of
// that name still read; nothing in the app writes it.
class HighscoreSaveData {
public:
    static constexpr std::string_view kFileName = "HighscoreSaveData.sav";
    static constexpr std::size_t kHighscoreCount = 3;

    static const Kavri::StoredClass<HighscoreSaveData>& Stored();

    static HighscoreSaveData& GetInstance();
    static std::optional<HighscoreSaveData> Load();
    static void ReleaseInstance();
    static std::string FILEPATH();
    HighscoreSaveData& Save();

    // Difficulty indexes 0 to 2; any other is refused with an error.
    void AddNewHighscoreValue(int highScoreVal, int difficultyIndex);
    void RemoveHighscoreValue();

    std::optional<Kavri::StoredArray<std::int32_t>> highScore =
        Kavri::StoredArray<std::int32_t>(kHighscoreCount);

private:
    friend class Kavri::StoredAccess;
    HighscoreSaveData() = default;

    static std::unique_ptr<HighscoreSaveData> m_scoreInstance;
};

} // namespace Pemlo
