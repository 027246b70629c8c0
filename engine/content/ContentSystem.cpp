/*
 * Turns content requests into operations that finish during later Update calls: reading the
 * catalogue, querying and downloading packs by label, and loading bytes, assets and scenes by
 * address. The static ContentSystem functions forward to one shared ContentSystemImpl, made on
 * first need and dropped by Shutdown. A request wraps its work in a step function and returns a
 * handle at once; the step reports false until no catalogue read is running, then fills in the
 * handle's state. Update polls transfers, takes in a finished catalogue, advances downloads and
 * only then steps the operations, so these see what arrived in the same frame. Byte and asset
 * loads share kept results by key, counted through the handles' release hooks.
 */
#include "engine/content/ContentSystem.h"

#include "engine/content/ContentAddress.h"
#include "engine/content/ContentCache.h"
#include "engine/content/ContentDownloads.h"
#include "engine/content/ContentLoads.h"
#include "engine/content/ContentPack.h"
#include "engine/content/OperationQueue.h"
#include "engine/content/PackIndex.h"
#include "engine/core/App.h"
#include "engine/core/Asset.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Settings.h"
#include "engine/services/DataFolder.h"
#include "engine/services/TransferQueue.h"

#include <fmt/format.h>

#include <algorithm>

namespace engine {
namespace {

// 8 << 20 is 8,388,608 bytes; the transfer gets it as its size limit, so a larger catalogue is not
// taken in.
constexpr std::int64_t kMaxCatalogBytes = 8 << 20;
// Joined to the content address for the remote read, and to the cache folder to name the kept copy
// when that is parsed.
constexpr const char* kCatalogName = "catalog.json";

} // namespace

// The content system's state and the order in which its parts run. Each part keeps its own
// data: the catalogue and pack index, the downloads, the loads' sources and kept results, the
// queue of waiting operations; what is here is the catalogue read and the glue between them.
class ContentSystemImpl : public std::enable_shared_from_this<ContentSystemImpl> {
public:
    ContentHandle<bool> Initialize();
    ContentHandle<std::vector<ResourceLocation>> LoadResourceLocations(std::string label);
    ContentHandle<std::int64_t> GetDownloadSize(std::string label);
    ContentHandle<std::int64_t> GetDownloadSize(std::vector<ResourceLocation> locations);
    ContentHandle<bool> DownloadDependencies(std::string label, bool autoRelease);
    bool CancelDownload(const ContentOperationBase* state) { return m_downloads.Cancel(state); }
    ContentHandle<bool> ClearDependencyCache(std::string label);
    ContentHandle<ContentBytes> LoadBytes(std::string address);
    ContentHandle<std::shared_ptr<Asset>> LoadAsset(const TypeInfo& type, std::string address);
    ContentHandle<ContentScene> LoadScene(std::string address, LoadSceneMode mode,
                                          bool activateOnLoad, int priority);
    // Answers at once instead of through an operation, so unlike the handle-returning calls it
    // does not wait for a running catalogue read.
    std::shared_ptr<const AssetSource> SourceOf(std::string_view address, std::string& error) {
        return m_loads.SourceOf(address, error);
    }

    void Update();
    void WaitForNetwork(int milliseconds) { m_queue.Wait(milliseconds); }
    // Cancels and fails everything still running and lets the kept results go.
    void Shutdown(const std::string& reason);

    const PackIndex& Index() const { return m_index; }
    ContentLoads& Loads() { return m_loads; }

private:
    // Ready once no catalogue read is running; operations wait for it.
    bool Ready() const { return !m_catalogTransfer; }
    void StartCatalogRead();
    void StepCatalogRead();
    void UseKeptCatalog();

    // The step is called again in later updates until it returns true, so it must have finished
    // the state by then.
    template <typename T>
    void Add(const std::shared_ptr<ContentOperation<T>>& state, std::function<bool()> step) {
        m_operations.Add(state, std::move(step));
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

    // Address used by the latest catalogue read; StartCatalogRead reads it from the settings again
    // each time.
    std::string m_address;
    DownloadTimeouts m_timeouts;
    // Declared before what refers to them, so they go last.
    std::unique_ptr<ContentCache> m_cache;
    TransferQueue m_queue;
    PackIndex m_index;
    ContentDownloads m_downloads{m_index, m_queue};
    ContentLoads m_loads{m_index};
    // Non-null exactly while a catalogue read is in progress; Ready() and the joining of a second
    // Initialize both rest on this.
    std::shared_ptr<Transfer> m_catalogTransfer;
    // States of Initialize calls that wait for the running read. They are not in m_operations, so
    // StepCatalogRead or Shutdown has to answer them.
    std::vector<std::shared_ptr<ContentOperation<bool>>> m_initWaiting;
    OperationQueue m_operations;
    // Set once by Shutdown and not cleared; a later start uses a new instance instead.
    bool m_shutDown = false;
};

namespace {

// Returns a reference to the pointer, so that Shutdown can take the instance out. Callers that
// only query use this and get null when no system exists, without making one.
std::shared_ptr<ContentSystemImpl>& Instance() {
    static std::shared_ptr<ContentSystemImpl> instance;
    return instance;
}

// For calls that need a system: makes it on first use, and again after a Shutdown. It must be made
// as a shared_ptr, because StartLoad calls weak_from_this.
ContentSystemImpl& System() {
    auto& instance = Instance();
    if (!instance) {
        instance = std::make_shared<ContentSystemImpl>();
    }
    return *instance;
}

template <typename T>
void FailLogged(ContentOperation<T>& state, const std::string& error) {
    OperationQueue::FailLogged(state, error);
}

} // namespace

// ----- frame -----

void ContentSystemImpl::Update() {
    // Transfers first, so the catalogue and the packs that arrived this frame are known to the
    // operations stepped after them.
    m_queue.Poll();
    // Runs before the downloads and operations because it clears m_catalogTransfer, which lets
    // waiting operations proceed in this same update.
    StepCatalogRead();
    m_downloads.Step();
    // Operations started by callbacks wait for the next frame.
    m_operations.Step(m_shutDown);
    // Comes after the operations, since their steps are what drive the download jobs through
    // StepJob.
    m_downloads.ForgetFinishedJobs();
}

// Downloads are cancelled first, then the waiting handles and queued operations fail with the same
// reason, and the kept results go last, once no queued load can add to them.
void ContentSystemImpl::Shutdown(const std::string& reason) {
    m_shutDown = true;
    m_downloads.CancelAll();
    m_catalogTransfer.reset();
    // The list is taken out before it is walked, so a state added while these are being failed
    // cannot disturb the loop.
    auto waiting = std::exchange(m_initWaiting, {});
    for (auto& state : waiting) {
        state->FailOperation(reason);
    }
    m_operations.FailAll(reason);
    m_loads.Clear();
}

// ----- catalogue -----

ContentHandle<bool> ContentSystemImpl::Initialize() {
    // A remote catalogue is read once: later calls just succeed at a following step. With no
    // catalogue, or only the kept one, each call joins the running read or starts a new one, so an
    // offline start can move to the remote catalogue by calling this again.
    auto state = std::make_shared<ContentOperation<bool>>("initialise");
    if (m_index.Origin() == CatalogOrigin::Remote) {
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

// Settings are read again on each attempt, so a changed address or timeout applies to the next
// read. The cache folder is the exception and is fixed by the first attempt.
void ContentSystemImpl::StartCatalogRead() {
    m_address = Settings::Get("content.address", content_address::Default());
    // Zero or negative settings are raised to one second: a connectTimeout of 0 gives 1, while an
    // unset one gives 15.
    m_timeouts.connectSeconds = std::max(1, Settings::GetInt("content.connectTimeout", 15));
    m_timeouts.stallSeconds = std::max(1, Settings::GetInt("content.stallTimeout", 30));
    if (!m_cache) {
        // The folder stays for the system's life: running downloads write into it.
        const std::string folder = Settings::Get("content.cache", "");
        // An empty setting selects content_cache under the persistent data folder; anything else
        // is used as the path itself.
        m_cache =
            std::make_unique<ContentCache>(folder.empty() ? PersistentDataPath() / "content_cache"
                                                          : std::filesystem::path(folder));
    }
    // The cache must exist by here, because the downloads are handed a reference to it.
    m_downloads.Configure(m_address, *m_cache, m_timeouts);
    TransferRequest request;
    request.url = content_address::Join(m_address, kCatalogName);
    request.maxBytes = kMaxCatalogBytes;
    request.connectTimeoutSeconds = m_timeouts.connectSeconds;
    request.stallTimeoutSeconds = m_timeouts.stallSeconds;
    m_catalogTransfer = m_queue.Start(std::move(request));
}

void ContentSystemImpl::StepCatalogRead() {
    if (!m_catalogTransfer || !m_catalogTransfer->IsFinished()) {
        return;
    }
    // Clearing the member first makes Ready() true and lets an Initialize made from a waiting
    // handle's callback start a fresh read. The local pointer keeps the transfer alive, which url
    // and text below point into.
    std::shared_ptr<Transfer> transfer = std::exchange(m_catalogTransfer, nullptr);
    const std::string& url = transfer->Request().url;
    std::string error;
    if (transfer->Succeeded()) {
        const auto& body = transfer->Body();
        const std::string_view text(reinterpret_cast<const char*>(body.data()), body.size());
        if (auto catalog = ContentCatalog::Parse(text, url, error)) {
            // The new catalogue is in use before it is stored, so a failed write costs only the
            // next offline start and does not fail this one.
            m_index.SetCatalog(std::move(*catalog), CatalogOrigin::Remote);
            std::string storeError;
            if (!m_cache->StoreCatalog(text, storeError)) {
                Log::WarningF("Content: cannot keep the catalogue for offline starts: {}",
                              storeError);
            }
            Log::InfoF("Content: catalogue read from {} ({} packs)", url,
                       m_index.Catalog()->Packs().size());
        } else {
            Log::ErrorF("Content: the catalogue is refused: {}", error);
        }
    } else {
        error = fmt::format("cannot read {}: {}", url, transfer->Error());
        Log::WarningF("Content: {}", error);
    }
    // The kept catalogue is a fallback for having none. When a repeated read fails, the catalogue
    // already in use stays, whether it was remote or kept.
    if (m_index.Origin() == CatalogOrigin::None) {
        UseKeptCatalog();
    }
    // Done after success and failure alike, before the waiting handles are answered, so their
    // callbacks meet an index that matches the catalogue and the cache.
    m_index.Rebuild(*m_cache);
    auto waiting = std::exchange(m_initWaiting, {});
    for (auto& state : waiting) {
        // Having a catalogue decides the outcome, not the read itself: if the network fails but
        // the kept copy parses, Initialize succeeds and Origin tells the two cases apart.
        if (m_index.HasCatalog()) {
            state->Succeed(true);
        } else {
            FailLogged(*state,
                       "no catalogue: " + error + "; and no catalogue kept from an earlier start");
        }
    }
}

// Leaves the index without a catalogue when nothing was kept or the kept text does not parse;
// StepCatalogRead then fails the waiting handles.
void ContentSystemImpl::UseKeptCatalog() {
    auto kept = m_cache->LoadCatalog();
    if (!kept) {
        return;
    }
    std::string error;
    // The kept text goes through the same parser as a downloaded one, with the file path in place
    // of the URL as its source.
    auto catalog = ContentCatalog::Parse(*kept, (m_cache->Folder() / kCatalogName).string(), error);
    if (!catalog) {
        Log::ErrorF("Content: the kept catalogue is refused: {}", error);
        return;
    }
    // Marked as Cached rather than Remote so that a later Initialize tries the network again.
    m_index.SetCatalog(std::move(*catalog), CatalogOrigin::Cached);
    Log::InfoF("Content: working offline with the kept catalogue ({} packs)",
               m_index.Catalog()->Packs().size());
}

// ----- queries -----

template <typename T>
ContentHandle<T> ContentSystemImpl::StartLabelOperation(
    std::string description, std::string label, T builtIn,
    std::function<void(ContentOperation<T>&, const std::vector<CatalogPack>&)> body) {
    // The label is looked up inside the step, not here, so a call made during a catalogue read is
    // answered from the catalogue that read brings.
    auto state = std::make_shared<ContentOperation<T>>(std::move(description));
    Add(state, [this, state, label = std::move(label), builtIn = std::move(builtIn),
                body = std::move(body)] {
        if (!Ready()) {
            return false;
        }
        // Tested before the index is asked, so the built-in label gets its answer even when there
        // is no catalogue.
        if (label == ContentSystem::kBuiltInLabel) {
            state->Succeed(builtIn);
            return true;
        }
        std::string error;
        auto packs = m_index.PacksOf(label, error);
        if (!packs) {
            FailLogged(*state, error);
            return true;
        }
        // The operation ends right after this call, so body must succeed or fail the state before
        // it returns.
        body(*state, *packs);
        return true;
    });
    return ContentHandle<T>(state);
}

ContentHandle<std::vector<ResourceLocation>>
ContentSystemImpl::LoadResourceLocations(std::string label) {
    // The built-in label yields one location with no file, size 0 and the builtIn flag set, which
    // the location overload of GetDownloadSize skips.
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
            // Only packs missing from the cache count: with a cached pack of 100 bytes and a
            // missing one of 250, the result is 250.
            std::int64_t size = 0;
            for (const auto& pack : packs) {
                size += m_index.IsCached(pack, *m_cache) ? 0 : pack.size;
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
        // This overload works from the given locations and needs no catalogue, so it can run
        // before any Initialize, when the cache has not been made yet.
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
            // Locations come from the caller, so a negative size counts as 0 instead of lowering
            // the total.
            size += m_index.IsCached(pack, *m_cache) ? 0 : std::max<std::int64_t>(0, location.size);
        }
        state->Succeed(size);
        return true;
    });
    return ContentHandle<std::int64_t>(state);
}

// ----- downloads -----

ContentHandle<bool> ContentSystemImpl::DownloadDependencies(std::string label, bool autoRelease) {
    auto job = m_downloads.AddJob(std::move(label), autoRelease);
    const auto& state = ContentDownloads::StateOf(*job);
    // The order of the test matters: the job is not stepped while a catalogue read runs, so it
    // does not pick its packs from a catalogue about to be replaced.
    Add(state, [this, job] { return Ready() && m_downloads.StepJob(*job); });
    return ContentHandle<bool>(state);
}

ContentHandle<bool> ContentSystemImpl::ClearDependencyCache(std::string label) {
    return StartLabelOperation<bool>(
        fmt::format("clearing the cache of '{}'", label), label, true,
        [this, label](auto& state, const std::vector<CatalogPack>& packs) {
            std::vector<std::string> errors;
            for (const auto& pack : packs) {
                // The download stops and the pack leaves the index before its stored file is
                // removed, so the index does not go on listing a pack whose file is gone. A failed
                // removal is noted and the remaining packs are still handled; the handle then
                // fails with the errors joined by "; ".
                m_downloads.CancelPack(pack.sha256);
                m_index.Remove(pack.sha256);
                if (std::string error; !m_cache->Remove(pack, error)) {
                    errors.push_back(error);
                }
            }
            if (!errors.empty()) {
                FailLogged(state, content_address::List(errors, "; "));
                return;
            }
            Log::InfoF("Content: the cache of '{}' is cleared", label);
            state.Succeed(true);
        });
}

// ----- loads -----

template <typename T>
ContentHandle<T> ContentSystemImpl::StartLoad(std::string description, std::string key,
                                              std::function<T(std::string& error)> produce) {
    // The first load of a key runs produce and keeps the result; a later one with the same key
    // shares it while it is kept. Two loads queued together also produce once, because the second
    // step finds what the first one kept.
    auto state = std::make_shared<ContentOperation<T>>(std::move(description));
    // Shared by the step and the release hook. It stays false until this operation has taken its
    // reference, so releasing a failed or still waiting load does not lower the count held by
    // others.
    auto holdsReference = std::make_shared<bool>(false);
    // Handles can outlive the system. A weak pointer lets a late release do nothing, and keeps a
    // handle from holding the system alive.
    std::weak_ptr<ContentSystemImpl> weak = weak_from_this();
    state->SetReleaseHook([weak, key, holdsReference] {
        if (auto system = weak.lock(); system && *holdsReference) {
            system->Loads().Release(key);
        }
    });
    Add(state, [this, state, key, holdsReference, produce = std::move(produce)] {
        if (!Ready()) {
            return false;
        }
        if (std::shared_ptr<void> kept = m_loads.Share(key)) {
            *holdsReference = true;
            // The kept pointer has lost its type, so this cast is right only because the key's
            // prefix before the "|" fixes the type.
            state->Succeed(std::static_pointer_cast<typename T::element_type>(kept));
            return true;
        }
        std::string error;
        T result = produce(error);
        if (!result) {
            // A null result always becomes a failure, even when produce left no message, and
            // nothing is kept, so the next load of the key tries again.
            FailLogged(*state, error.empty() ? "no result" : error);
            return true;
        }
        // Const is removed only to store the result as an untyped pointer; the cast on sharing
        // brings it back, so byte users still see const data.
        m_loads.Keep(
            key, std::const_pointer_cast<std::remove_const_t<typename T::element_type>>(result));
        *holdsReference = true;
        // The reference is recorded before the result is delivered, so a callback that releases
        // its handle straight away gives the reference back.
        state->Succeed(std::move(result));
        return true;
    });
    return ContentHandle<T>(state);
}

ContentHandle<ContentBytes> ContentSystemImpl::LoadBytes(std::string address) {
    // The "bytes|" prefix keeps raw bytes apart from an asset at the same address: "bytes|a.png"
    // and a type's "name|a.png" are separate kept results.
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
    // The step runs in a later update, so only the pointer is captured and the TypeInfo must still
    // exist then.
    const TypeInfo* typePtr = &type;
    return StartLoad<std::shared_ptr<Asset>>(
        fmt::format("load of {} '{}'", type.simpleName, address), type.fullName + "|" + address,
        [this, typePtr, address](std::string& error) -> std::shared_ptr<Asset> {
            auto source = SourceOf(address, error);
            if (!source) {
                return nullptr;
            }
            auto asset = Assets::Load(*typePtr, *source, address, error);
            // Fills in a message only when the loader gave none, so a more exact error from it is
            // not overwritten.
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
    // Carries the scene name and the running load from one step to the next. Scene loads do not go
    // through m_loads, so two loads of one address are two separate operations.
    auto scene = std::make_shared<ContentScene>();
    Add(state, [this, state, scene, address, mode, activateOnLoad, priority] {
        if (!Ready()) {
            return false;
        }
        // True until the load has been started; later steps skip straight to watching its
        // progress.
        if (!scene->operation) {
            App* app = App::Current();
            if (!app) {
                FailLogged(*state, "no app is running");
                return true;
            }
            // The index is asked only about safe names. The local pack pointer also keeps the
            // manifest alive that entry points into.
            const std::shared_ptr<ContentPack> pack =
                IsSafeAssetName(address) ? m_index.PackOf(address) : nullptr;
            const ManifestEntry* entry = pack ? pack->Manifest().Find(address) : nullptr;
            if (!entry) {
                std::string error;
                // Only picks the message: an address with no source reports that error, while one
                // that exists elsewhere, such as in the built-in source, is reported as not being
                // a scene of a cached pack.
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
            // The scene must be registered first, since the load below finds it by name.
            // Registration also hands over the pack, from which the scene is read by address.
            app->Scenes().RegisterScene(entry->name, pack, address);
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
        // With activation held back the load would not become done, so the handle has to succeed
        // here or the caller would never get the ContentScene to activate. At progress 0.5 the
        // step goes on waiting; at 0.9 it succeeds. With activation allowed, 0.9 is just progress
        // and the step waits for IsDone.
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

// ----- public face -----

void ContentScene::Activate() const {
    // A ContentScene whose load was never started has no operation, and activating it does
    // nothing.
    if (operation) {
        operation->SetAllowSceneActivation(true);
    }
}

ContentHandle<bool> ContentSystem::Initialize() {
    return System().Initialize();
}

// True for a kept catalogue as well as a remote one; asking does not create the system.
bool ContentSystem::IsInitialized() {
    auto& instance = Instance();
    return instance && instance->Index().HasCatalog();
}

CatalogOrigin ContentSystem::Origin() {
    auto& instance = Instance();
    return instance ? instance->Index().Origin() : CatalogOrigin::None;
}

std::vector<std::string> ContentSystem::Labels() {
    auto& instance = Instance();
    return instance && instance->Index().HasCatalog() ? instance->Index().Catalog()->Labels()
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
    // The state's address identifies the download. An invalid handle, or no running system, gives
    // false.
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
    // The reason for a failure is dropped here; callers see only a null source.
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
        instance->WaitForNetwork(milliseconds);
    }
}

// The source belongs to the current instance, so it has to be set again after a Shutdown.
void ContentSystem::SetBuiltInSource(std::shared_ptr<const AssetSource> source) {
    System().Loads().SetBuiltIn(std::move(source));
}

void ContentSystem::Shutdown() {
    // The instance is taken out first, so callbacks run by the failing operations find no system,
    // or start a new one, instead of reaching the one being shut down. The local pointer keeps it
    // alive until that is done.
    std::shared_ptr<ContentSystemImpl> system = std::exchange(Instance(), nullptr);
    if (system) {
        system->Shutdown("the content system was shut down");
    }
}

std::size_t ContentSystem::LoadedCount() {
    auto& instance = Instance();
    return instance ? instance->Loads().Count() : 0;
}

} // namespace engine
