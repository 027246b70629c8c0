#pragma once

#include "app/core/catalog/EMiniGame.h"
#include "app/core/video/EVideoName.h"
#include "framework/audio/ISavedAudioVolumes.h"
#include "framework/storage/StoredClass.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace Pemlo {

// The app's one save record: settings, the packs' download state, the seen marks, the last played
// game, the first-install flag and the ocean clean-up's high scores, stored whole in
// "SaveData_v01.sav". One instance per app run, loaded on first use. Setters marked "writes" store
// the file at once; the others change memory only and the callers save at their fixed points.
//
// Every value read from a file is bounded: volumes to 0..1, the carousel index to the catalogue's
// carousel, the high scores to three. A file that does not read is copied aside
// ("SaveData_v01.sav.damaged") before anything can overwrite it, and the run starts from a new
// record.
class SaveData_v01 : public Kavri::AudioManager::ISavedAudioVolumes {
public:
    static constexpr std::string_view kFileName = "SaveData_v01.sav";
    static constexpr std::size_t kHighscoreCount = 3;

    static const Kavri::StoredClass<SaveData_v01>& Stored();

    // The instance; on the first call Load, and when that answers nothing a new record in memory.
    static SaveData_v01& GetInstance();
    // The record in the file; a new record written at once when there is no file; nothing when
    // the file does not read (it is set aside first).
    static std::optional<SaveData_v01> Load();
    // Drops the instance, so the next GetInstance reads the file again (at the end of an app run).
    static void ReleaseInstance();
    // The data folder followed by "SaveData_v01.sav".
    static std::string FILEPATH();
    // Writes the whole record; a failed write is logged by the storage and the record keeps its
    // changes.
    SaveData_v01& Save();

    float bgmVolume() const override { return m_bgmVolume; }
    float sfxVolume() const override { return m_sfxVolume; }
    float videoVolume() const { return m_videoVolume; }
    float voiceoverVolume() const override { return m_voiceoverVolume; }
    std::int32_t lastPlayedMiniGameIndex() const { return m_lastPlayedMiniGameIndex; }
    bool dataCollectionAgree() const { return m_dataCollectionAgree; }
    const std::optional<std::string>& appleIDCredential() const { return m_appleIDCredential; }
    const std::optional<std::string>& androidIDCredential() const { return m_androidIDCredential; }
    bool downloadOverWiFi() const { return m_downloadOverWiFi; }
    bool firstTimeInstall() const { return m_firstTimeInstall; }
    // Empty when the file holds none.
    std::string gameLanguage() const { return m_gameLanguage.value_or(std::string()); }
    // Three entries, or nothing for a record read from a file without them (CheckHighscoreNull).
    const std::optional<Kavri::StoredArray<std::int32_t>>& highScore() const { return m_highScore; }

    void SetBGMVolume(float volume);
    void SetSFXVolume(float volume);
    void SetVideoVolume(float volume);
    void SetLastPlayedMiniGameIndex(int index);
    void SetDataCollectionConsent(bool consent);
    void SetAppleIDCredential(const std::string& credential);
    void SetAndroidIDCredential(const std::string& credential);
    void SetDownloadOverWiFiOption(bool dlOverWiFi);
    void SetFirstTimeInstall();
    void SetGameLanguage(const std::string& language);

    void SetClickedMiniGame(EMiniGame miniGame);
    void SetClickedVideo(EVideoName video);
    void SetClickedColoringSheet(int index);
    bool GetContainClickedMiniGame(EMiniGame miniGame);
    bool GetContainClickedVideo(EVideoName video);
    bool GetContainClickedColoringSheet(int index);

    bool ContainsDownloadedMiniGameSetOffline(EMiniGame miniGame);
    void AddToDownloadedMiniGameSetOffline(EMiniGame miniGame);
    void RemoveDownloadedMiniGameSetOffline(EMiniGame miniGame);
    bool ContainsDownloadedVideoSetOffline(EVideoName video);
    void AddToDownloadedVideoSetOffline(EVideoName video);
    void RemoveDownloadedVideoSetOffline(EVideoName video);

    // The size table itself (bytes left to download per game; 0 or less: nothing left).
    std::map<EMiniGame, std::int64_t>& GetMiniGameMasterlistDict();
    bool MiniGameMasterlistContains(EMiniGame miniGame);
    std::int64_t GetMiniGameMasterListDictValue(EMiniGame miniGame);
    void AddToMiniGameMasterlistDicionary(EMiniGame miniGame, std::int64_t size);
    void UpdateMiniGamesMasterlistDictionaryAt(EMiniGame miniGame, std::int64_t size);
    void RemoveFromMiniGamesMasterlistDictionary(EMiniGame miniGame);

    void CheckHighscoreNull();
    // Difficulty indexes 0 to 2; any other is refused with an error.
    void AddNewHighscoreValue(int highScoreVal, int difficultyIndex);
    void RemoveHighscoreValue();

    void PrintAndLogMiniGameMasterList();
    void DebugDownloadMiniGameSet();
    void DebugDownloadVideoSet();

private:
    friend class Kavri::StoredAccess; // the reader makes records through the private constructor
    SaveData_v01() = default;

    static SaveData_v01 NewRecord();
    static void SetAsideDamagedFile(const std::string& path);
    // Brings values read from a file into their ranges.
    void Bound();
    static std::int32_t CarouselLength();

    std::set<EMiniGame>& MiniGameSetOffline();
    std::set<EVideoName>& VideoSetOffline();
    std::set<EMiniGame>& ClickedMiniGames();
    std::set<EVideoName>& ClickedVideos();
    std::set<std::int32_t>& ClickedColoringSheets();

    // The collections are null in a record read from a file that held them as null (older builds);
    // the first operation that touches one makes it empty, and a null one is written back as null.
    std::optional<std::map<EMiniGame, std::int64_t>> m_miniGameMasterlistDict{std::in_place};
    std::optional<std::set<EMiniGame>> m_downloadedMiniGameSet_Offline{std::in_place};
    std::optional<std::set<EVideoName>> m_downloadedVideoSet_Offline{std::in_place};
    std::optional<std::set<EMiniGame>> m_newMiniGameClickedSet{std::in_place};
    std::optional<std::set<EVideoName>> m_newVideoClickedSet{std::in_place};
    std::optional<std::set<std::int32_t>> m_newColoringSheetsClickedSet{std::in_place};
    // 0 to 1.
    float m_bgmVolume = 0.7f;
    float m_sfxVolume = 1.0f;
    float m_videoVolume = 1.0f;
    float m_voiceoverVolume = 1.0f;
    // A carousel index.
    std::int32_t m_lastPlayedMiniGameIndex = 0;
    // Analytics consent.
    bool m_dataCollectionAgree = true;
    std::optional<std::string> m_appleIDCredential;
    std::optional<std::string> m_androidIDCredential;
    // Download packs over Wi-Fi only.
    bool m_downloadOverWiFi = true;
    // The first-start download has run.
    bool m_firstTimeInstall = false;
    // "English", "Spanish", "Indonesian" or "Portuguese".
    std::optional<std::string> m_gameLanguage;
    // One best score per difficulty of the ocean clean-up game.
    std::optional<Kavri::StoredArray<std::int32_t>> m_highScore =
        Kavri::StoredArray<std::int32_t>(kHighscoreCount);

    static std::unique_ptr<SaveData_v01> _INSTANCE;
};

} // namespace Pemlo
