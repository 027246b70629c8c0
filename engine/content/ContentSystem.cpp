#include "engine/content/ContentSystem.h"

#include "engine/content/ContentCache.h"
#include "engine/content/ContentPack.h"
#include "engine/content/PackDownload.h"
#include "engine/core/App.h"
#include "engine/core/Asset.h"
#include "engine/core/Assets.h"
#include "engine/core/FolderSource.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Settings.h"
#include "engine/services/DataFolder.h"
#include "engine/services/TransferQueue.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <optional>

namespace engine {
namespace {

constexpr std::int64_t kMaxCatalogBytes = 8 << 20;
constexpr const char* kCatalogName = "catalog.json";

std::string DefaultContentAddress() {
    return "file://" PEMLO_BUILD_DIR "/content";
}

std::string JoinAddress(std::string base, std::string_view file) {
    while (!base.empty() && base.back() == '/') {
        base.pop_back();
    }
    return base + "/" + std::string(file);
}

std::string Join(const std::vector<std::string>& parts, std::string_view separator) {
    std::string text;
    for (const auto& part : parts) {
        if (!text.empty()) {
            text += separator;
        }
        text += part;
    }
    return text;
}

// One DownloadDependencies call.
struct DownloadJob {
    std::shared_ptr<ContentOperation<bool>> state;
    std::string label;
    std::vector<std::shared_ptr<PackDownload>> packs;
    std::int64_t totalBytes = 0;
    bool autoRelease = false;
    bool started = false;
    bool cancelled = false;
    bool finished = false;
};

// A result kept for the handles that loaded it.
struct LoadedResult {
    std::shared_ptr<void> value;
    int references = 0;
};

struct PendingOperation {
    std::shared_ptr<ContentOperationBase> state;
    // Answers true once it has completed `state`.
    std::function<bool()> step;
};

} // namespace

class ContentSystemImpl : public std::enable_shared_from_this<ContentSystemImpl> {
public:
    ContentHandle<bool> Initialize();
    ContentHandle<std::vector<ResourceLocation>> LoadResourceLocations(std::string label);
    ContentHandle<std::int64_t> GetDownloadSize(std::string label);
    ContentHandle<std::int64_t> GetDownloadSize(std::vector<ResourceLocation> locations);
    ContentHandle<bool> DownloadDependencies(std::string label, bool autoRelease);
    bool CancelDownload(const ContentOperationBase* state);
    ContentHandle<bool> ClearDependencyCache(std::string label);
    ContentHandle<ContentBytes> LoadBytes(std::string address);
    ContentHandle<std::shared_ptr<Asset>> LoadAsset(const TypeInfo& type, std::string address);
    ContentHandle<ContentScene> LoadScene(std::string address, LoadSceneMode mode,
                                          bool activateOnLoad, int priority);
    std::shared_ptr<const AssetSource> SourceOf(std::string_view address, std::string& error);

    void Update();
    void FailEverything(const std::string& reason);
    void ReleaseLoaded(const std::string& key);

    std::shared_ptr<const AssetSource> BuiltIn();

    std::shared_ptr<const AssetSource> m_builtIn;
    std::optional<ContentCatalog> m_catalog;
    CatalogOrigin m_origin = CatalogOrigin::None;
    std::map<std::string, LoadedResult, std::less<>> m_loaded;

private:
    // Ready once no catalogue read is running; operations wait for it.
    bool Ready() const { return !m_catalogTransfer; }
    void StartCatalogRead();
    void StepCatalogRead();
    void UseKeptCatalog();
    void RebuildIndex();
    void AddPack(const CatalogPack& entry, const std::shared_ptr<ContentPack>& pack);
    void RemovePack(const std::string& sha256);
    void StepDownloads();
    void StepOperations();
    bool StepDownloadJob(DownloadJob& job);
    void StartDownloadJob(DownloadJob& job);
    std::shared_ptr<PackDownload> DownloadOf(const CatalogPack& pack);
    // The label's packs, or empty with `error` set for an unknown label or no catalogue.
    std::optional<std::vector<CatalogPack>> PacksOf(std::string_view label,
                                                    std::string& error) const;
    std::vector<std::string> LabelsNotCached() const;
    bool IsCached(const CatalogPack& pack) const;

    template <typename T>
    void Add(const std::shared_ptr<ContentOperation<T>>& state, std::function<bool()> step) {
        m_operations.push_back(PendingOperation{state, std::move(step)});
    }
    template <typename T>
    void FailLogged(ContentOperation<T>& state, const std::string& error) {
        Log::ErrorF("Content: {} failed: {}", state.Description(), error);
        state.Fail(error);
    }
    // Runs `body` with the label's packs once the catalogue is known. The built-in label answers
    // `builtIn`; an unknown label fails.
    template <typename T>
    ContentHandle<T> StartLabelOperation(
        std::string description, std::string label, T builtIn,
        std::function<void(ContentOperation<T>&, const std::vector<CatalogPack>&)> body);
    // A shared, counted load of `key`; `produce` makes the result or sets its error.
    template <typename T>
    ContentHandle<T> StartLoad(std::string description, std::string key,
                               std::function<T(std::string& error)> produce);

    std::string m_address;
    DownloadTimeouts m_timeouts;
    // Declared before what refers to them, so they go last.
    std::unique_ptr<ContentCache> m_cache;
    TransferQueue m_queue;
    std::shared_ptr<Transfer> m_catalogTransfer;
    std::vector<std::shared_ptr<ContentOperation<bool>>> m_initWaiting;
    std::map<std::string, std::shared_ptr<ContentPack>> m_packsBySha;
    std::map<std::string, std::shared_ptr<ContentPack>, std::less<>> m_packByAddress;
    std::map<std::string, std::shared_ptr<PackDownload>> m_downloads;
    std::vector<std::shared_ptr<DownloadJob>> m_jobs;
    std::vector<PendingOperation> m_operations;
    bool m_shutDown = false;

    friend class ContentSystem;
};

namespace {

std::shared_ptr<ContentSystemImpl>& Instance() {
    static std::shared_ptr<ContentSystemImpl> instance;
    return instance;
}

ContentSystemImpl& System() {
    auto& instance = Instance();
    if (!instance) {
        instance = std::make_shared<ContentSystemImpl>();
    }
    return *instance;
}

} // namespace

// ----- catalogue -----

ContentHandle<bool> ContentSystemImpl::Initialize() {
    auto state = std::make_shared<ContentOperation<bool>>("initialise");
    if (m_origin == CatalogOrigin::Remote) {
        Add(state, [state] {
            state->Succeed(true);
            return true;
        });
        return ContentHandle<bool>(state);
    }
    m_initWaiting.push_back(state);
    if (!m_catalogTransfer) {
        // Even a read that cannot start answers at the next Update, like every operation.
        StartCatalogRead();
    }
    return ContentHandle<bool>(state);
}

void ContentSystemImpl::StartCatalogRead() {
    m_address = Settings::Get("content.address", DefaultContentAddress());
    m_timeouts.connectSeconds = std::max(1, Settings::GetInt("content.connectTimeout", 15));
    m_timeouts.stallSeconds = std::max(1, Settings::GetInt("content.stallTimeout", 30));
    if (!m_cache) {
        // The folder stays for the system's life: running downloads write into it.
        const std::string folder = Settings::Get("content.cache", "");
        m_cache =
            std::make_unique<ContentCache>(folder.empty() ? PersistentDataPath() / "content_cache"
                                                          : std::filesystem::path(folder));
    }
    TransferRequest request;
    request.url = JoinAddress(m_address, kCatalogName);
    request.maxBytes = kMaxCatalogBytes;
    request.connectTimeoutSeconds = m_timeouts.connectSeconds;
    request.stallTimeoutSeconds = m_timeouts.stallSeconds;
    m_catalogTransfer = m_queue.Start(std::move(request));
}

void ContentSystemImpl::StepCatalogRead() {
    if (!m_catalogTransfer || !m_catalogTransfer->IsFinished()) {
        return;
    }
    std::shared_ptr<Transfer> transfer = std::exchange(m_catalogTransfer, nullptr);
    const std::string& url = transfer->Request().url;
    std::string error;
    if (transfer->Succeeded()) {
        const auto& body = transfer->Body();
        const std::string_view text(reinterpret_cast<const char*>(body.data()), body.size());
        if (auto catalog = ContentCatalog::Parse(text, url, error)) {
            m_catalog = std::move(*catalog);
            m_origin = CatalogOrigin::Remote;
            std::string storeError;
            if (!m_cache->StoreCatalog(text, storeError)) {
                Log::WarningF("Content: cannot keep the catalogue for offline starts: {}",
                              storeError);
            }
            Log::InfoF("Content: catalogue read from {} ({} packs)", url,
                       m_catalog->Packs().size());
        } else {
            Log::ErrorF("Content: the catalogue is refused: {}", error);
        }
    } else {
        error = fmt::format("cannot read {}: {}", url, transfer->Error());
        Log::WarningF("Content: {}", error);
    }
    if (m_origin == CatalogOrigin::None) {
        UseKeptCatalog();
    }
    RebuildIndex();
    auto waiting = std::exchange(m_initWaiting, {});
    for (auto& state : waiting) {
        if (m_catalog) {
            state->Succeed(true);
        } else {
            FailLogged(*state,
                       "no catalogue: " + error + "; and no catalogue kept from an earlier start");
        }
    }
}

void ContentSystemImpl::UseKeptCatalog() {
    auto kept = m_cache->LoadCatalog();
    if (!kept) {
        return;
    }
    std::string error;
    auto catalog = ContentCatalog::Parse(*kept, (m_cache->Folder() / kCatalogName).string(), error);
    if (!catalog) {
        Log::ErrorF("Content: the kept catalogue is refused: {}", error);
        return;
    }
    m_catalog = std::move(*catalog);
    m_origin = CatalogOrigin::Cached;
    Log::InfoF("Content: working offline with the kept catalogue ({} packs)",
               m_catalog->Packs().size());
}

void ContentSystemImpl::RebuildIndex() {
    std::map<std::string, std::shared_ptr<ContentPack>> packs;
    if (m_catalog) {
        for (const CatalogPack& pack : m_catalog->Packs()) {
            if (auto it = m_packsBySha.find(pack.sha256); it != m_packsBySha.end()) {
                packs.emplace(pack.sha256, it->second);
                continue;
            }
            if (!m_cache->Contains(pack)) {
                continue;
            }
            std::string error;
            if (auto opened = ContentPack::Open(m_cache->PackPath(pack), pack.label, error)) {
                packs.emplace(pack.sha256, std::move(opened));
                continue;
            }
            Log::ErrorF("Content: the cached pack {} is damaged and leaves the cache: {}",
                        pack.file, error);
            m_cache->Remove(pack, error);
        }
    }
    m_packsBySha.clear();
    m_packByAddress.clear();
    if (!m_catalog) {
        return;
    }
    for (const CatalogPack& pack : m_catalog->Packs()) {
        if (auto it = packs.find(pack.sha256); it != packs.end()) {
            AddPack(pack, it->second);
        }
    }
}

void ContentSystemImpl::AddPack(const CatalogPack& entry,
                                const std::shared_ptr<ContentPack>& pack) {
    // A download that started under an older catalogue may bring a pack it no longer lists.
    if (!m_catalog || std::find(m_catalog->Packs().begin(), m_catalog->Packs().end(), entry) ==
                          m_catalog->Packs().end()) {
        return;
    }
    m_packsBySha[entry.sha256] = pack;
    for (const ManifestEntry& manifestEntry : pack->Manifest().Entries()) {
        auto [it, added] = m_packByAddress.emplace(manifestEntry.address, pack);
        if (!added && it->second != pack) {
            Log::WarningF("Content: '{}' is in packs {} and {}; the first one answers",
                          manifestEntry.address, it->second->PackLabel(), pack->PackLabel());
        }
    }
}

void ContentSystemImpl::RemovePack(const std::string& sha256) {
    auto it = m_packsBySha.find(sha256);
    if (it == m_packsBySha.end()) {
        return;
    }
    std::shared_ptr<ContentPack> pack = it->second;
    m_packsBySha.erase(it);
    std::erase_if(m_packByAddress, [&](const auto& entry) { return entry.second == pack; });
    if (App* app = App::Current()) {
        app->Scenes().UnregisterScenes(*pack);
    }
}

bool ContentSystemImpl::IsCached(const CatalogPack& pack) const {
    return m_packsBySha.contains(pack.sha256) && m_cache->Contains(pack);
}

std::optional<std::vector<CatalogPack>> ContentSystemImpl::PacksOf(std::string_view label,
                                                                   std::string& error) const {
    if (!m_catalog) {
        error = "the content system has no catalogue (call Initialize first)";
        return std::nullopt;
    }
    if (!m_catalog->HasLabel(label)) {
        error = fmt::format("the catalogue has no label '{}'", label);
        return std::nullopt;
    }
    return m_catalog->PacksOf(label);
}

std::vector<std::string> ContentSystemImpl::LabelsNotCached() const {
    std::vector<std::string> labels;
    if (!m_catalog) {
        return labels;
    }
    for (const auto& pack : m_catalog->Packs()) {
        if (!m_packsBySha.contains(pack.sha256) &&
            std::find(labels.begin(), labels.end(), pack.label) == labels.end()) {
            labels.push_back(pack.label);
        }
    }
    return labels;
}

// ----- queries -----

template <typename T>
ContentHandle<T> ContentSystemImpl::StartLabelOperation(
    std::string description, std::string label, T builtIn,
    std::function<void(ContentOperation<T>&, const std::vector<CatalogPack>&)> body) {
    auto state = std::make_shared<ContentOperation<T>>(std::move(description));
    Add(state, [this, state, label = std::move(label), builtIn = std::move(builtIn),
                body = std::move(body)] {
        if (!Ready()) {
            return false;
        }
        if (label == ContentSystem::kBuiltInLabel) {
            state->Succeed(builtIn);
            return true;
        }
        std::string error;
        auto packs = PacksOf(label, error);
        if (!packs) {
            FailLogged(*state, error);
            return true;
        }
        body(*state, *packs);
        return true;
    });
    return ContentHandle<T>(state);
}

ContentHandle<std::vector<ResourceLocation>>
ContentSystemImpl::LoadResourceLocations(std::string label) {
    return StartLabelOperation<std::vector<ResourceLocation>>(
        fmt::format("resource locations of '{}'", label), label,
        {ResourceLocation{label, {}, 0, {}, true}},
        [](auto& state, const std::vector<CatalogPack>& packs) {
            std::vector<ResourceLocation> locations;
            for (const auto& pack : packs) {
                locations.push_back(
                    ResourceLocation{pack.label, pack.file, pack.size, pack.sha256});
            }
            state.Succeed(std::move(locations));
        });
}

ContentHandle<std::int64_t> ContentSystemImpl::GetDownloadSize(std::string label) {
    return StartLabelOperation<std::int64_t>(
        fmt::format("download size of '{}'", label), label, 0,
        [this](auto& state, const std::vector<CatalogPack>& packs) {
            std::int64_t size = 0;
            for (const auto& pack : packs) {
                size += IsCached(pack) ? 0 : pack.size;
            }
            state.Succeed(size);
        });
}

ContentHandle<std::int64_t>
ContentSystemImpl::GetDownloadSize(std::vector<ResourceLocation> locations) {
    auto state = std::make_shared<ContentOperation<std::int64_t>>(
        fmt::format("download size of {} locations", locations.size()));
    Add(state, [this, state, locations = std::move(locations)] {
        if (!Ready()) {
            return false;
        }
        if (!m_cache) {
            FailLogged(*state, "the content system has no cache (call Initialize first)");
            return true;
        }
        std::int64_t size = 0;
        for (const auto& location : locations) {
            if (location.builtIn) {
                continue;
            }
            CatalogPack pack{location.label, location.file, location.size, location.sha256};
            size += IsCached(pack) ? 0 : std::max<std::int64_t>(0, location.size);
        }
        state->Succeed(size);
        return true;
    });
    return ContentHandle<std::int64_t>(state);
}

// ----- downloads -----

std::shared_ptr<PackDownload> ContentSystemImpl::DownloadOf(const CatalogPack& pack) {
    if (auto it = m_downloads.find(pack.sha256); it != m_downloads.end()) {
        return it->second;
    }
    const std::string url = JoinAddress(m_address, pack.file);
    Log::InfoF("Content: downloading {} ({} bytes) from {}", pack.file, pack.size, url);
    auto download = std::make_shared<PackDownload>(pack, url, *m_cache, m_queue, m_timeouts);
    m_downloads.emplace(pack.sha256, download);
    return download;
}

ContentHandle<bool> ContentSystemImpl::DownloadDependencies(std::string label, bool autoRelease) {
    auto job = std::make_shared<DownloadJob>();
    job->state = std::make_shared<ContentOperation<bool>>(fmt::format("download of '{}'", label));
    job->label = std::move(label);
    job->autoRelease = autoRelease;
    m_jobs.push_back(job);
    Add(job->state, [this, job] { return StepDownloadJob(*job); });
    return ContentHandle<bool>(job->state);
}

void ContentSystemImpl::StartDownloadJob(DownloadJob& job) {
    job.started = true;
    if (job.label == ContentSystem::kBuiltInLabel) {
        return;
    }
    std::string error;
    auto packs = PacksOf(job.label, error);
    if (!packs) {
        job.finished = true;
        FailLogged(*job.state, error);
        return;
    }
    for (const auto& pack : *packs) {
        if (!IsCached(pack)) {
            job.packs.push_back(DownloadOf(pack));
            job.totalBytes += pack.size;
        }
    }
}

bool ContentSystemImpl::StepDownloadJob(DownloadJob& job) {
    if (!Ready()) {
        return false;
    }
    if (!job.started) {
        StartDownloadJob(job);
        if (job.finished) {
            return true;
        }
    }
    DownloadStatus status{job.totalBytes, 0, false};
    bool allFinished = true;
    std::vector<std::string> errors;
    for (const auto& download : job.packs) {
        status.downloadedBytes += std::min(download->ReceivedBytes(), download->Pack().size);
        allFinished = allFinished && download->IsFinished();
        if (download->IsFinished() && !download->Succeeded()) {
            errors.push_back(fmt::format("{}: {}", download->Pack().file, download->Error()));
        }
    }
    job.state->SetDownload(status);
    job.state->SetPercent(status.Percent());
    if (!job.cancelled && !allFinished) {
        return false;
    }
    job.finished = true;
    if (job.cancelled) {
        Log::InfoF("Content: download of '{}' cancelled", job.label);
        job.state->Fail("cancelled");
    } else if (!errors.empty()) {
        FailLogged(*job.state, Join(errors, "; "));
    } else {
        job.state->SetDownload(DownloadStatus{job.totalBytes, job.totalBytes, true});
        job.state->Succeed(true);
    }
    if (job.autoRelease) {
        job.state->Release();
    }
    return true;
}

bool ContentSystemImpl::CancelDownload(const ContentOperationBase* state) {
    auto it = std::find_if(m_jobs.begin(), m_jobs.end(),
                           [&](const auto& job) { return job->state.get() == state; });
    if (it == m_jobs.end() || (*it)->finished) {
        return false;
    }
    DownloadJob& job = **it;
    job.cancelled = true;
    for (const auto& download : job.packs) {
        const bool neededElsewhere =
            std::any_of(m_jobs.begin(), m_jobs.end(), [&](const auto& other) {
                return other.get() != &job && !other->cancelled && !other->finished &&
                       std::find(other->packs.begin(), other->packs.end(), download) !=
                           other->packs.end();
            });
        if (!neededElsewhere) {
            download->Cancel();
        }
    }
    return true;
}

void ContentSystemImpl::StepDownloads() {
    for (auto it = m_downloads.begin(); it != m_downloads.end();) {
        PackDownload& download = *it->second;
        download.Step();
        if (!download.IsFinished()) {
            ++it;
            continue;
        }
        if (download.Succeeded()) {
            Log::InfoF("Content: {} is in the cache", download.Pack().file);
            AddPack(download.Pack(), download.OpenedPack());
        } else if (download.Failure() == PackDownloadFailure::Cancelled) {
            Log::InfoF("Content: download of {} cancelled", download.Pack().file);
        } else {
            Log::ErrorF("Content: download of {} from {} failed: {}", download.Pack().file,
                        download.Url(), download.Error());
        }
        it = m_downloads.erase(it);
    }
}

ContentHandle<bool> ContentSystemImpl::ClearDependencyCache(std::string label) {
    return StartLabelOperation<bool>(
        fmt::format("clearing the cache of '{}'", label), label, true,
        [this, label](auto& state, const std::vector<CatalogPack>& packs) {
            std::vector<std::string> errors;
            for (const auto& pack : packs) {
                if (auto it = m_downloads.find(pack.sha256); it != m_downloads.end()) {
                    it->second->Cancel();
                }
                RemovePack(pack.sha256);
                if (std::string error; !m_cache->Remove(pack, error)) {
                    errors.push_back(error);
                }
            }
            if (!errors.empty()) {
                FailLogged(state, Join(errors, "; "));
                return;
            }
            Log::InfoF("Content: the cache of '{}' is cleared", label);
            state.Succeed(true);
        });
}

// ----- loads -----

std::shared_ptr<const AssetSource> ContentSystemImpl::BuiltIn() {
    if (!m_builtIn) {
        if (App* app = App::Current()) {
            m_builtIn = app->BuiltinResourcesShared();
        } else {
            m_builtIn = std::make_shared<FolderSource>(PEMLO_SOURCE_DATA_DIR, "data");
        }
    }
    return m_builtIn;
}

std::shared_ptr<const AssetSource> ContentSystemImpl::SourceOf(std::string_view address,
                                                               std::string& error) {
    if (!IsSafeAssetName(address)) {
        error = fmt::format("'{}' is not a safe content address", address.substr(0, 200));
        return nullptr;
    }
    if (auto it = m_packByAddress.find(address); it != m_packByAddress.end()) {
        return it->second;
    }
    if (auto builtIn = BuiltIn(); builtIn && builtIn->Exists(address)) {
        return builtIn;
    }
    if (!m_catalog) {
        error =
            fmt::format("'{}' is not built in, and the content system has no catalogue", address);
        return nullptr;
    }
    const auto missing = LabelsNotCached();
    error = fmt::format("'{}' is in no cached pack{}{}", address,
                        missing.empty() ? "" : "; packs not downloaded: ", Join(missing, ", "));
    return nullptr;
}

template <typename T>
ContentHandle<T> ContentSystemImpl::StartLoad(std::string description, std::string key,
                                              std::function<T(std::string& error)> produce) {
    auto state = std::make_shared<ContentOperation<T>>(std::move(description));
    auto holdsReference = std::make_shared<bool>(false);
    std::weak_ptr<ContentSystemImpl> weak = weak_from_this();
    state->SetReleaseHook([weak, key, holdsReference] {
        if (auto system = weak.lock(); system && *holdsReference) {
            system->ReleaseLoaded(key);
        }
    });
    Add(state, [this, state, key, holdsReference, produce = std::move(produce)] {
        if (!Ready()) {
            return false;
        }
        if (auto it = m_loaded.find(key); it != m_loaded.end()) {
            ++it->second.references;
            *holdsReference = true;
            state->Succeed(std::static_pointer_cast<typename T::element_type>(it->second.value));
            return true;
        }
        std::string error;
        T result = produce(error);
        if (!result) {
            FailLogged(*state, error.empty() ? "no result" : error);
            return true;
        }
        m_loaded[key] = LoadedResult{
            std::const_pointer_cast<std::remove_const_t<typename T::element_type>>(result), 1};
        *holdsReference = true;
        state->Succeed(std::move(result));
        return true;
    });
    return ContentHandle<T>(state);
}

void ContentSystemImpl::ReleaseLoaded(const std::string& key) {
    auto it = m_loaded.find(key);
    if (it != m_loaded.end() && --it->second.references <= 0) {
        m_loaded.erase(it);
    }
}

ContentHandle<ContentBytes> ContentSystemImpl::LoadBytes(std::string address) {
    return StartLoad<ContentBytes>(
        fmt::format("load of '{}'", address), "bytes|" + address,
        [this, address](std::string& error) -> ContentBytes {
            auto source = SourceOf(address, error);
            if (!source) {
                return nullptr;
            }
            auto bytes = source->Read(address);
            if (!bytes) {
                error = fmt::format("'{}' cannot be read from {}", address, source->Label());
                return nullptr;
            }
            return std::make_shared<const std::vector<std::uint8_t>>(std::move(*bytes));
        });
}

ContentHandle<std::shared_ptr<Asset>> ContentSystemImpl::LoadAsset(const TypeInfo& type,
                                                                   std::string address) {
    const TypeInfo* typePtr = &type;
    return StartLoad<std::shared_ptr<Asset>>(
        fmt::format("load of {} '{}'", type.simpleName, address), type.fullName + "|" + address,
        [this, typePtr, address](std::string& error) -> std::shared_ptr<Asset> {
            auto source = SourceOf(address, error);
            if (!source) {
                return nullptr;
            }
            auto asset = Assets::Load(*typePtr, *source, address, error);
            if (!asset && error.empty()) {
                error = fmt::format("'{}' in {} is not a {}", address, source->Label(),
                                    typePtr->simpleName);
            }
            return asset;
        });
}

ContentHandle<ContentScene> ContentSystemImpl::LoadScene(std::string address, LoadSceneMode mode,
                                                         bool activateOnLoad, int priority) {
    auto state = std::make_shared<ContentOperation<ContentScene>>(
        fmt::format("scene load of '{}'", address));
    auto scene = std::make_shared<ContentScene>();
    Add(state, [this, state, scene, address, mode, activateOnLoad, priority] {
        if (!Ready()) {
            return false;
        }
        if (!scene->operation) {
            App* app = App::Current();
            if (!app) {
                FailLogged(*state, "no app is running");
                return true;
            }
            auto it =
                IsSafeAssetName(address) ? m_packByAddress.find(address) : m_packByAddress.end();
            const ManifestEntry* entry =
                it == m_packByAddress.end() ? nullptr : it->second->Manifest().Find(address);
            if (!entry) {
                std::string error;
                if (!SourceOf(address, error)) {
                    FailLogged(*state, error);
                } else {
                    FailLogged(*state,
                               fmt::format("'{}' is not a scene of a cached pack", address));
                }
                return true;
            }
            if (entry->type != "scene") {
                FailLogged(*state, fmt::format("'{}' is a {}, not a scene", address, entry->type));
                return true;
            }
            scene->name = entry->name;
            app->Scenes().RegisterScene(entry->name, it->second, address);
            scene->operation = app->Scenes().LoadSceneAsync(entry->name, mode);
            scene->operation->SetPriority(priority);
            scene->operation->SetAllowSceneActivation(activateOnLoad);
        }
        const SceneLoadOperation& operation = *scene->operation;
        if (operation.IsDone()) {
            if (operation.Succeeded()) {
                state->Succeed(*scene);
            } else {
                FailLogged(*state, fmt::format("scene '{}' could not be loaded", scene->name));
            }
            return true;
        }
        if (!operation.AllowSceneActivation() && operation.Progress() >= 0.9f) {
            // Loaded and waiting for ContentScene::Activate.
            state->Succeed(*scene);
            return true;
        }
        state->SetPercent(operation.Progress());
        return false;
    });
    return ContentHandle<ContentScene>(state);
}

// ----- frame -----

void ContentSystemImpl::Update() {
    m_queue.Poll();
    StepCatalogRead();
    StepDownloads();
    StepOperations();
    std::erase_if(m_jobs,
                  [](const auto& job) { return job->finished || job->state->IsReleased(); });
}

void ContentSystemImpl::StepOperations() {
    // Operations started by callbacks wait for the next frame.
    std::vector<PendingOperation> current = std::exchange(m_operations, {});
    std::vector<PendingOperation> kept;
    for (auto& operation : current) {
        if (operation.state->IsReleased()) {
            continue;
        }
        if (m_shutDown) {
            // A callback shut the system down: the rest fail rather than wait for ever.
            operation.state->FailOperation("the content system was shut down");
            continue;
        }
        if (!operation.step()) {
            kept.push_back(std::move(operation));
        }
    }
    kept.insert(kept.end(), std::make_move_iterator(m_operations.begin()),
                std::make_move_iterator(m_operations.end()));
    m_operations = std::move(kept);
}

void ContentSystemImpl::FailEverything(const std::string& reason) {
    m_shutDown = true;
    for (auto& download : m_downloads) {
        download.second->Cancel();
    }
    for (auto& job : m_jobs) {
        job->finished = true;
    }
    m_catalogTransfer.reset();
    auto waiting = std::exchange(m_initWaiting, {});
    for (auto& state : waiting) {
        state->FailOperation(reason);
    }
    auto operations = std::exchange(m_operations, {});
    for (auto& operation : operations) {
        if (!operation.state->IsReleased()) {
            operation.state->FailOperation(reason);
        }
    }
}

// ----- public face -----

void ContentScene::Activate() const {
    if (operation) {
        operation->SetAllowSceneActivation(true);
    }
}

ContentHandle<bool> ContentSystem::Initialize() {
    return System().Initialize();
}

bool ContentSystem::IsInitialized() {
    auto& instance = Instance();
    return instance && instance->m_catalog.has_value();
}

CatalogOrigin ContentSystem::Origin() {
    auto& instance = Instance();
    return instance ? instance->m_origin : CatalogOrigin::None;
}

std::vector<std::string> ContentSystem::Labels() {
    auto& instance = Instance();
    return instance && instance->m_catalog ? instance->m_catalog->Labels()
                                           : std::vector<std::string>{};
}

ContentHandle<std::vector<ResourceLocation>>
ContentSystem::LoadResourceLocations(std::string_view label) {
    return System().LoadResourceLocations(std::string(label));
}

ContentHandle<std::int64_t> ContentSystem::GetDownloadSize(std::string_view label) {
    return System().GetDownloadSize(std::string(label));
}

ContentHandle<std::int64_t>
ContentSystem::GetDownloadSize(std::vector<ResourceLocation> locations) {
    return System().GetDownloadSize(std::move(locations));
}

ContentHandle<bool> ContentSystem::DownloadDependencies(std::string_view label,
                                                        bool autoReleaseHandle) {
    return System().DownloadDependencies(std::string(label), autoReleaseHandle);
}

bool ContentSystem::CancelDownload(const ContentHandle<bool>& download) {
    auto& instance = Instance();
    return instance && download.IsValid() && instance->CancelDownload(download.State().get());
}

ContentHandle<bool> ContentSystem::ClearDependencyCache(std::string_view label) {
    return System().ClearDependencyCache(std::string(label));
}

ContentHandle<ContentBytes> ContentSystem::LoadBytes(const ContentRef& reference) {
    return System().LoadBytes(reference.address);
}

ContentHandle<std::shared_ptr<Asset>> ContentSystem::LoadAsset(const TypeInfo& type,
                                                               const ContentRef& reference) {
    return System().LoadAsset(type, reference.address);
}

std::shared_ptr<const AssetSource> ContentSystem::SourceOf(std::string_view address) {
    std::string error;
    return System().SourceOf(address, error);
}

ContentHandle<ContentScene> ContentSystem::LoadScene(const ContentRef& scene, LoadSceneMode mode,
                                                     bool activateOnLoad, int priority) {
    return System().LoadScene(scene.address, mode, activateOnLoad, priority);
}

void ContentSystem::Update() {
    // Keeps the system alive through callbacks that shut it down.
    std::shared_ptr<ContentSystemImpl> system = Instance();
    if (system) {
        system->Update();
    }
}

void ContentSystem::WaitForNetwork(int milliseconds) {
    if (auto& instance = Instance()) {
        instance->m_queue.Wait(milliseconds);
    }
}

void ContentSystem::SetBuiltInSource(std::shared_ptr<const AssetSource> source) {
    System().m_builtIn = std::move(source);
}

void ContentSystem::Shutdown() {
    std::shared_ptr<ContentSystemImpl> system = std::exchange(Instance(), nullptr);
    if (system) {
        system->FailEverything("the content system was shut down");
        system->m_loaded.clear();
    }
}

std::size_t ContentSystem::LoadedCount() {
    auto& instance = Instance();
    return instance ? instance->m_loaded.size() : 0;
}

} // namespace engine
