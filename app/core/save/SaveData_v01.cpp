/*
 * Holds settings, volumes, downloaded and clicked content, mini-game sizes and high scores in one
 * record backed by a file. The first GetInstance call loads the file, bounds its values and keeps
 * the record until ReleaseInstance; the methods then work on that copy in memory. Setters for
 * credentials, Wi-Fi, first install, language and clicked items write the file themselves, while
 * volumes, the carousel index, consent, the downloaded sets, the size table and the scores wait
 * for the next Save. A start-up hook lets the audio handler read its volumes from the same record.
 */
#include "app/core/save/SaveData_v01.h"

#include "app/core/catalog/SO_MiniGameData.h"
#include "app/core/language/LocalizationData.h"
#include "engine/core/Log.h"
#include "engine/core/Startup.h"
#include "engine/services/DeviceLanguage.h"
#include "engine/services/localization/Localization.h"
#include "framework/audio/AudioHandler.h"
#include "framework/runtime/RuntimeManager.h"
#include "framework/storage/FileUtil.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

namespace Pemlo {

using Kavri::AudioManager::AudioHandler;
using Kavri::AudioManager::EAudioChannel;

std::unique_ptr<SaveData_v01> SaveData_v01::_INSTANCE;

namespace {

// The audio handler reads its saved volumes when it is created before the first scene; the
// provider is in place from the first start-up phase on, so it is there whichever hook runs first.
void ProvideSavedVolumes() {
    // A function is handed over, not a pointer, because ReleaseInstance destroys the record: each
    // call fetches the current one and loads it if needed.
    AudioHandler::SetSavedVolumes(
        []() -> Kavri::AudioManager::ISavedAudioVolumes* { return &SaveData_v01::GetInstance(); });
}

ENGINE_STARTUP_HOOK(engine::StartupPhase::SubsystemRegistration, "Pemlo::SaveData_v01",
                    ProvideSavedVolumes)

// A volume from a file or a caller: 0 to 1; anything that is not a number gives the fallback.
float BoundVolume(float volume, float fallback) {
    // Tested before the clamp, because comparisons with NaN are false and std::clamp would not
    // bound it. An infinite volume also gives the fallback, whereas 1.5 becomes 1 and -0.2 becomes
    // 0.
    if (!std::isfinite(volume)) {
        return fallback;
    }
    return std::clamp(volume, 0.0f, 1.0f);
}

// Gives a collection that can be changed, making an empty one where the record holds none. A mere
// query through it therefore turns a missing collection into an empty one, which the next Save
// passes on.
template <typename T>
T& Touch(std::optional<T>& collection) {
    if (!collection) {
        collection.emplace();
    }
    return *collection;
}

} // namespace

const Kavri::StoredClass<SaveData_v01>& SaveData_v01::Stored() {
    using Kavri::Member;
    using Kavri::Property;
    // Ties fields to the names they are stored under, which can differ from their own: m_bgmVolume
    // goes by bgmVolume. Renaming a field leaves its stored name alone; changing the string does
    // not.
    static const Kavri::StoredClass<SaveData_v01> stored(
        "Pemlo.SaveData_v01",
        {Member("m_miniGameMasterlistDict", &SaveData_v01::m_miniGameMasterlistDict),
         Member("m_downloadedMiniGameSet_Offline", &SaveData_v01::m_downloadedMiniGameSet_Offline),
         Member("m_downloadedVideoSet_Offline", &SaveData_v01::m_downloadedVideoSet_Offline),
         Member("m_newMiniGameClickedSet", &SaveData_v01::m_newMiniGameClickedSet),
         Member("m_newVideoClickedSet", &SaveData_v01::m_newVideoClickedSet),
         Member("m_newColoringSheetsClickedSet", &SaveData_v01::m_newColoringSheetsClickedSet),
         Property("bgmVolume", &SaveData_v01::m_bgmVolume),
         Property("sfxVolume", &SaveData_v01::m_sfxVolume),
         Property("videoVolume", &SaveData_v01::m_videoVolume),
         Property("voiceoverVolume", &SaveData_v01::m_voiceoverVolume),
         Property("lastPlayedMiniGameIndex", &SaveData_v01::m_lastPlayedMiniGameIndex),
         Property("dataCollectionAgree", &SaveData_v01::m_dataCollectionAgree),
         Property("appleIDCredential", &SaveData_v01::m_appleIDCredential),
         Property("androidIDCredential", &SaveData_v01::m_androidIDCredential),
         Property("downloadOverWiFi", &SaveData_v01::m_downloadOverWiFi),
         Property("firstTimeInstall", &SaveData_v01::m_firstTimeInstall),
         Property("gameLanguage", &SaveData_v01::m_gameLanguage),
         Property("highScore", &SaveData_v01::m_highScore)});
    return stored;
}

std::string SaveData_v01::FILEPATH() {
    return Kavri::FileUtil::GetGameFolder(false) + std::string(kFileName);
}

SaveData_v01 SaveData_v01::NewRecord() {
    SaveData_v01 record;
    record.m_gameLanguage =
        LocalizationData::GetLocalizationLanguageName(engine::DeviceLanguage::Current());
    return record;
}

SaveData_v01& SaveData_v01::GetInstance() {
    if (!_INSTANCE) {
        // Load gives nothing when the file exists but does not read. The new record made then is
        // not written here; that waits for a later Save.
        std::optional<SaveData_v01> loaded = Load();
        _INSTANCE = std::unique_ptr<SaveData_v01>(
            new SaveData_v01(loaded ? std::move(*loaded) : NewRecord()));
        // A new app run in the same process (tests) reads the file again.
        Kavri::RuntimeManager::RegisterSingletonRelease([] { ReleaseInstance(); });
    }
    return *_INSTANCE;
}

void SaveData_v01::ReleaseInstance() {
    _INSTANCE.reset();
}

// No file gives a new record that is written at once, a file that does not read is set aside and
// gives nothing, and a readable one is bounded before it is returned. The shared instance is left
// alone.
std::optional<SaveData_v01> SaveData_v01::Load() {
    const std::string path = FILEPATH();
    if (!Kavri::FileUtil::FileExists(path)) {
        SaveData_v01 record = NewRecord();
        record.Save();
        return record;
    }
    std::optional<SaveData_v01> loaded = Kavri::FileUtil::LoadData<SaveData_v01>(path);
    if (!loaded) {
        SetAsideDamagedFile(path);
        return std::nullopt;
    }
    loaded->Bound();
    return loaded;
}

// The first write after a failed read would replace the file, so a copy is kept next to it for
// whoever wants to look at it or mend it.
void SaveData_v01::SetAsideDamagedFile(const std::string& path) {
    const std::optional<std::filesystem::path> resolved = Kavri::FileUtil::ResolveFilePath(path);
    if (!resolved) {
        return;
    }
    std::filesystem::path copy = resolved->string() + ".damaged";
    std::error_code error;
    // Looks for a free name: .damaged, then .damaged-2, .damaged-3 and so on. The count stops at
    // .damaged-100, which is used even when taken, and overwrite_existing then replaces that copy.
    for (int n = 2; std::filesystem::exists(copy, error) && n <= 100; ++n) {
        copy = resolved->string() + ".damaged-" + std::to_string(n);
    }
    std::filesystem::copy_file(*resolved, copy, std::filesystem::copy_options::overwrite_existing,
                               error);
    if (error) {
        // Without room for a copy, moving it aside still keeps it from being overwritten.
        std::filesystem::rename(*resolved, copy, error);
    }
    if (error) {
        engine::Log::ErrorF("The damaged save file '{}' could not be set aside: {}", path,
                            error.message());
        return;
    }
    engine::Log::WarningF("The save file '{}' does not read; it was kept as '{}' and the app "
                          "starts from a new record",
                          path, copy.filename().string());
}

// Takes the first catalogue found among the loaded assets. Zero means that none is loaded or that
// its carousel is empty; callers then leave out the upper limit instead of refusing every index.
std::int32_t SaveData_v01::CarouselLength() {
    for (const auto& [name, asset] : Kavri::SO_LoadableBase::LOADABLE_DICT()) {
        if (auto catalogue = std::dynamic_pointer_cast<SO_MiniGameData>(asset)) {
            return static_cast<std::int32_t>(catalogue->carouselOrder().size());
        }
    }
    return 0;
}

void SaveData_v01::Bound() {
    const SaveData_v01 defaults;
    m_bgmVolume = BoundVolume(m_bgmVolume, defaults.m_bgmVolume);
    m_sfxVolume = BoundVolume(m_sfxVolume, defaults.m_sfxVolume);
    m_videoVolume = BoundVolume(m_videoVolume, defaults.m_videoVolume);
    m_voiceoverVolume = BoundVolume(m_voiceoverVolume, defaults.m_voiceoverVolume);
    const std::int32_t carousel = CarouselLength();
    // With 12 games, 11 is kept and 12 becomes 0. A negative index is refused even when the length
    // is unknown.
    if (m_lastPlayedMiniGameIndex < 0 || (carousel > 0 && m_lastPlayedMiniGameIndex >= carousel)) {
        engine::Log::WarningF("The saved carousel index {} is out of range; using 0",
                              m_lastPlayedMiniGameIndex);
        m_lastPlayedMiniGameIndex = 0;
    }
    // Scores keep their places: missing entries are filled with 0 and surplus ones at the end are
    // dropped. A missing array stays missing until CheckHighscoreNull makes one.
    if (m_highScore && m_highScore->size() != kHighscoreCount) {
        engine::Log::WarningF("The saved high scores hold {} entries instead of {}",
                              m_highScore->size(), kHighscoreCount);
        m_highScore->resize(kHighscoreCount, 0);
    }
}

// Writes the whole record, so changes made earlier by methods that do not save go out with it.
SaveData_v01& SaveData_v01::Save() {
    Kavri::FileUtil::SaveData(FILEPATH(), *this);
    return *this;
}

// A value that is not finite leaves the volume as it was. Without an audio handler the volume is
// still recorded, and the provider above hands it over later.
void SaveData_v01::SetBGMVolume(float volume) {
    volume = BoundVolume(volume, m_bgmVolume);
    if (AudioHandler::HasInstance()) {
        AudioHandler::GetInstance().SetChannelVolume(EAudioChannel::BGM, volume);
    }
    m_bgmVolume = volume;
}

void SaveData_v01::SetSFXVolume(float volume) {
    volume = BoundVolume(volume, m_sfxVolume);
    if (AudioHandler::HasInstance()) {
        AudioHandler& audio = AudioHandler::GetInstance();
        audio.SetChannelVolume(EAudioChannel::SFX, volume);
        audio.SetChannelVolume(EAudioChannel::SFX_LOOP, volume);
        audio.SetChannelVolume(EAudioChannel::VOICE, volume);
    }
    m_sfxVolume = volume;
    // The voice channel follows the sound volume, and the next start reads it from here.
    m_voiceoverVolume = volume;
}

void SaveData_v01::SetVideoVolume(float volume) {
    m_videoVolume = BoundVolume(volume, m_videoVolume);
}

// Unlike Bound, which falls back to 0, a wrong index here changes nothing. While no catalogue is
// loaded, any index from 0 up is taken.
void SaveData_v01::SetLastPlayedMiniGameIndex(int index) {
    const std::int32_t carousel = CarouselLength();
    if (index < 0 || (carousel > 0 && index >= carousel)) {
        engine::Log::ErrorF("Carousel index {} is out of range; the last played game stays {}",
                            index, m_lastPlayedMiniGameIndex);
        return;
    }
    m_lastPlayedMiniGameIndex = index;
}

void SaveData_v01::SetDataCollectionConsent(bool consent) {
    m_dataCollectionAgree = consent;
}

void SaveData_v01::SetAppleIDCredential(const std::string& credential) {
    m_appleIDCredential = credential;
    Save();
}

void SaveData_v01::SetAndroidIDCredential(const std::string& credential) {
    m_androidIDCredential = credential;
    Save();
}

void SaveData_v01::SetDownloadOverWiFiOption(bool dlOverWiFi) {
    m_downloadOverWiFi = dlOverWiFi;
    Save();
}

void SaveData_v01::SetFirstTimeInstall() {
    m_firstTimeInstall = true;
    Save();
}

// The record changes first, so code that reads it while the language is being switched finds the
// new one.
void SaveData_v01::SetGameLanguage(const std::string& language) {
    m_gameLanguage = language;
    engine::Localization::SetCurrentLanguage(language);
    Save();
}

// Returns the live set: what a caller changes is changed in the record, but reaches the file with
// the next Save.
std::set<EMiniGame>& SaveData_v01::MiniGameSetOffline() {
    return Touch(m_downloadedMiniGameSet_Offline);
}
std::set<EVideoName>& SaveData_v01::VideoSetOffline() {
    return Touch(m_downloadedVideoSet_Offline);
}
std::set<EMiniGame>& SaveData_v01::ClickedMiniGames() {
    return Touch(m_newMiniGameClickedSet);
}
std::set<EVideoName>& SaveData_v01::ClickedVideos() {
    return Touch(m_newVideoClickedSet);
}
std::set<std::int32_t>& SaveData_v01::ClickedColoringSheets() {
    return Touch(m_newColoringSheetsClickedSet);
}

void SaveData_v01::SetClickedMiniGame(EMiniGame miniGame) {
    ClickedMiniGames().insert(miniGame);
    Save();
}

void SaveData_v01::SetClickedVideo(EVideoName video) {
    ClickedVideos().insert(video);
    Save();
}

void SaveData_v01::SetClickedColoringSheet(int index) {
    ClickedColoringSheets().insert(index);
    Save();
}

bool SaveData_v01::GetContainClickedMiniGame(EMiniGame miniGame) {
    return ClickedMiniGames().contains(miniGame);
}
bool SaveData_v01::GetContainClickedVideo(EVideoName video) {
    return ClickedVideos().contains(video);
}
bool SaveData_v01::GetContainClickedColoringSheet(int index) {
    return ClickedColoringSheets().contains(index);
}

bool SaveData_v01::ContainsDownloadedMiniGameSetOffline(EMiniGame miniGame) {
    return MiniGameSetOffline().contains(miniGame);
}
// Memory only, so a caller that wants the change kept must see that Save follows. Adding a game
// twice leaves the set unchanged.
void SaveData_v01::AddToDownloadedMiniGameSetOffline(EMiniGame miniGame) {
    MiniGameSetOffline().insert(miniGame);
}
void SaveData_v01::RemoveDownloadedMiniGameSetOffline(EMiniGame miniGame) {
    MiniGameSetOffline().erase(miniGame);
}
bool SaveData_v01::ContainsDownloadedVideoSetOffline(EVideoName video) {
    return VideoSetOffline().contains(video);
}
void SaveData_v01::AddToDownloadedVideoSetOffline(EVideoName video) {
    VideoSetOffline().insert(video);
}
void SaveData_v01::RemoveDownloadedVideoSetOffline(EVideoName video) {
    VideoSetOffline().erase(video);
}

std::map<EMiniGame, std::int64_t>& SaveData_v01::GetMiniGameMasterlistDict() {
    return Touch(m_miniGameMasterlistDict);
}

bool SaveData_v01::MiniGameMasterlistContains(EMiniGame miniGame) {
    return GetMiniGameMasterlistDict().contains(miniGame);
}

// A missing game gives 0 and an error in the log. Since 0 can also be a stored size,
// MiniGameMasterlistContains tells the two apart.
std::int64_t SaveData_v01::GetMiniGameMasterListDictValue(EMiniGame miniGame) {
    const auto& table = GetMiniGameMasterlistDict();
    const auto found = table.find(miniGame);
    if (found == table.end()) {
        engine::Log::ErrorF("Dictionary with Mini Game : [{}] does not exists.",
                            MiniGameName(miniGame));
        return 0;
    }
    return found->second;
}

void SaveData_v01::AddToMiniGameMasterlistDicionary(EMiniGame miniGame, std::int64_t size) {
    auto& table = GetMiniGameMasterlistDict();
    // try_emplace leaves an existing entry untouched, so its size is replaced below: adding 500
    // and then 700 for one game ends with 700.
    const auto [entry, added] = table.try_emplace(miniGame, size);
    if (!added) {
        engine::Log::InfoF("Dictionary with Mini Game : [{}] exists. Updating label",
                           MiniGameName(miniGame));
        entry->second = size;
    }
}

// Changes existing entries and makes none, unlike AddToMiniGameMasterlistDicionary, so an unknown
// game is reported and gets no entry.
void SaveData_v01::UpdateMiniGamesMasterlistDictionaryAt(EMiniGame miniGame, std::int64_t size) {
    auto& table = GetMiniGameMasterlistDict();
    const auto found = table.find(miniGame);
    if (found == table.end()) {
        engine::Log::ErrorF("Unable to update dictionary with Mini Game [{}] as it does not exist",
                            MiniGameName(miniGame));
        return;
    }
    found->second = size;
}

void SaveData_v01::RemoveFromMiniGamesMasterlistDictionary(EMiniGame miniGame) {
    // erase returns the number of entries removed, so 0 means the game was not in the table.
    if (GetMiniGameMasterlistDict().erase(miniGame) == 0) {
        engine::Log::ErrorF("Unable to remove dictionary with Mini Game [{}] as it does not exist",
                            MiniGameName(miniGame));
    }
}

// Must run before the scores are touched: a loaded record can lack the array, and dereferencing an
// empty optional is undefined.
void SaveData_v01::CheckHighscoreNull() {
    if (!m_highScore) {
        m_highScore = Kavri::StoredArray<std::int32_t>(kHighscoreCount);
    }
}

void SaveData_v01::AddNewHighscoreValue(int highScoreVal, int difficultyIndex) {
    CheckHighscoreNull();
    if (difficultyIndex < 0 || static_cast<std::size_t>(difficultyIndex) >= m_highScore->size()) {
        engine::Log::ErrorF("High score difficulty {} is out of range (0 to {}); the score is not "
                            "kept",
                            difficultyIndex, m_highScore->size() - 1);
        return;
    }
    std::int32_t& best = (*m_highScore)[static_cast<std::size_t>(difficultyIndex)];
    // 40 after 30 is stored, 30 after 40 or an equal score is not; the caller has to Save.
    if (highScoreVal > best) {
        best = highScoreVal;
    }
}

void SaveData_v01::RemoveHighscoreValue() {
    CheckHighscoreNull();
    std::fill(m_highScore->begin(), m_highScore->end(), 0);
}

void SaveData_v01::PrintAndLogMiniGameMasterList() {
    for (const auto& [miniGame, size] : GetMiniGameMasterlistDict()) {
        engine::Log::InfoF("Key : [{}], Value : [{}]", MiniGameName(miniGame), size);
    }
}

void SaveData_v01::DebugDownloadMiniGameSet() {
    // Going through MiniGameSetOffline makes a missing set empty, so the loop needs no null check.
    for (EMiniGame miniGame : MiniGameSetOffline()) {
        engine::Log::Info("Downloaded :: " + MiniGameName(miniGame));
    }
}

void SaveData_v01::DebugDownloadVideoSet() {
    for (EVideoName video : VideoSetOffline()) {
        engine::Log::Info("Downloaded :: " + VideoName(video));
    }
}

} // namespace Pemlo
