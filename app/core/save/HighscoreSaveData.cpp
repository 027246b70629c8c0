/*
 * Keeps a best score per difficulty in a file of its own, read on the first GetInstance call and
 * held in one shared record. Changes to the scores stay in memory until Save is called, and
 * ReleaseInstance drops the record without saving, so the next GetInstance reads the file again.
 */
#include "app/core/save/HighscoreSaveData.h"

#include "engine/core/Log.h"
#include "framework/runtime/RuntimeManager.h"
#include "framework/storage/FileUtil.h"

#include <algorithm>

namespace Pemlo {

std::unique_ptr<HighscoreSaveData> HighscoreSaveData::m_scoreInstance;

const Kavri::StoredClass<HighscoreSaveData>& HighscoreSaveData::Stored() {
    static const Kavri::StoredClass<HighscoreSaveData> stored(
        "Pemlo.HighscoreSaveData", {Kavri::Member("highScore", &HighscoreSaveData::highScore)});
    return stored;
}

std::string HighscoreSaveData::FILEPATH() {
    return Kavri::FileUtil::GetGameFolder(false) + std::string(kFileName);
}

HighscoreSaveData& HighscoreSaveData::GetInstance() {
    if (!m_scoreInstance) {
        // A file that does not read gives a default record here, which is not written at this
        // point.
        std::optional<HighscoreSaveData> loaded = Load();
        m_scoreInstance = std::unique_ptr<HighscoreSaveData>(
            new HighscoreSaveData(loaded ? std::move(*loaded) : HighscoreSaveData()));
        Kavri::RuntimeManager::RegisterSingletonRelease([] { ReleaseInstance(); });
    }
    return *m_scoreInstance;
}

void HighscoreSaveData::ReleaseInstance() {
    m_scoreInstance.reset();
}

std::optional<HighscoreSaveData> HighscoreSaveData::Load() {
    const std::string path = FILEPATH();
    if (!Kavri::FileUtil::FileExists(path)) {
        // Where no file exists, the default record is written at once as well as returned.
        HighscoreSaveData record;
        record.Save();
        return record;
    }
    std::optional<HighscoreSaveData> loaded = Kavri::FileUtil::LoadData<HighscoreSaveData>(path);
    // Entries are kept by position: [50, 80] becomes [50, 80, 0], and of five entries the first
    // three stay. A missing array passes through and is made by AddNewHighscoreValue.
    if (loaded && loaded->highScore && loaded->highScore->size() != kHighscoreCount) {
        loaded->highScore->resize(kHighscoreCount, 0);
    }
    return loaded;
}

HighscoreSaveData& HighscoreSaveData::Save() {
    Kavri::FileUtil::SaveData(FILEPATH(), *this);
    return *this;
}

void HighscoreSaveData::AddNewHighscoreValue(int highScoreVal, int difficultyIndex) {
    if (!highScore) {
        highScore = Kavri::StoredArray<std::int32_t>(kHighscoreCount);
    }
    if (difficultyIndex < 0 || static_cast<std::size_t>(difficultyIndex) >= highScore->size()) {
        engine::Log::ErrorF("High score difficulty {} is out of range; the score is not kept",
                            difficultyIndex);
        return;
    }
    std::int32_t& best = (*highScore)[static_cast<std::size_t>(difficultyIndex)];
    // Only a higher score replaces the old one: 40 followed by 30 stays 40.
    best = std::max(best, highScoreVal);
}

void HighscoreSaveData::RemoveHighscoreValue() {
    if (highScore) {
        std::fill(highScore->begin(), highScore->end(), 0);
    }
}

} // namespace Pemlo
