#pragma once

#include "engine/content/ContentHandle.h"
#include "engine/core/ContentRef.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Asset;
class AssetSource;
class SceneLoadOperation;
class TypeInfo;
enum class LoadSceneMode;

// Where a label's content lives: one catalogue pack, or the built-in pack.
struct ResourceLocation {
    std::string label;
    std::string file;
    std::int64_t size = 0;
    std::string sha256;
    bool builtIn = false;

    bool operator==(const ResourceLocation&) const = default;
};

using ContentBytes = std::shared_ptr<const std::vector<std::uint8_t>>;

// A scene loaded from a pack. With activation held, the scene comes in when Activate is called.
struct ContentScene {
    std::string name;
    std::shared_ptr<SceneLoadOperation> operation;

    void Activate() const;
};

enum class CatalogOrigin { None, Remote, Cached };

// The content system: the catalogue at the content address, the pack cache, downloads and
// loads from packs (docs/content-system.md). Every operation answers a handle at once and
// completes during a later Update on the main thread; Update runs once per frame. Loads never
// download: a load from a pack that is not cached fails with a log line.
class ContentSystem {
public:
    // The pack that is always there: the built-in data folder.
    static constexpr const char* kBuiltInLabel = "builtin";

    // Reads catalog.json at the setting "content.address" (default: the build's content folder);
    // when that fails, the catalogue kept from the last good read. Fails when there is neither.
    // Settings read here: content.address, content.cache (the cache folder, default
    // <data folder>/content_cache), content.connectTimeout and content.stallTimeout (seconds).
    static ContentHandle<bool> Initialize();
    static bool IsInitialized();
    static CatalogOrigin Origin();
    // Every label of the catalogue, in its order.
    static std::vector<std::string> Labels();

    static ContentHandle<std::vector<ResourceLocation>>
    LoadResourceLocations(std::string_view label);
    // Bytes of the label's packs that are not in the cache; 0 when all are. Unknown labels fail.
    static ContentHandle<std::int64_t> GetDownloadSize(std::string_view label);
    static ContentHandle<std::int64_t> GetDownloadSize(std::vector<ResourceLocation> locations);
    // Downloads every pack of the label that is not cached, with progress in GetDownloadStatus.
    // With autoReleaseHandle the handle turns invalid once its completion callbacks have run.
    // A failed download is retried by calling again.
    static ContentHandle<bool> DownloadDependencies(std::string_view label,
                                                    bool autoReleaseHandle = false);
    // Stops a running download; it completes as failed. Packs another running download also
    // needs go on.
    static bool CancelDownload(const ContentHandle<bool>& download);
    // Removes the label's packs from the cache (a running download of them is cancelled first).
    static ContentHandle<bool> ClearDependencyCache(std::string_view label);

    // Loads the file at an address from the cached pack that lists it, else from the built-in
    // pack. Results are shared and counted: each handle keeps the result until it is released.
    static ContentHandle<ContentBytes> LoadBytes(const ContentRef& reference);
    static ContentHandle<ContentBytes> LoadBytes(std::string_view address) {
        return LoadBytes(ContentRef{std::string(address)});
    }
    static ContentHandle<std::shared_ptr<Asset>> LoadAsset(const TypeInfo& type,
                                                           const ContentRef& reference);
    // Typed: LoadAsset<Sprite>(ref), LoadAsset<Template>(ref), LoadAsset<AudioClip>(ref), ...
    // through the loader each asset kind registers with engine::Assets. Documents in a pack
    // resolve their asset references to files of the same pack.
    template <typename T>
    static ContentHandle<std::shared_ptr<T>> LoadAsset(const ContentRef& reference);
    template <typename T>
    static ContentHandle<std::shared_ptr<T>> LoadAsset(std::string_view address) {
        return LoadAsset<T>(ContentRef{std::string(address)});
    }
    // The source that holds an address (a cached pack, else the built-in pack), or null.
    static std::shared_ptr<const AssetSource> SourceOf(std::string_view address);
    // Loads the scene entry at an address of a cached pack through the app's scene manager.
    // With activateOnLoad false the handle completes once the scene is ready, and the scene
    // comes in when ContentScene::Activate is called.
    static ContentHandle<ContentScene> LoadScene(const ContentRef& scene, LoadSceneMode mode,
                                                 bool activateOnLoad = true, int priority = 100);

    // Once per frame on the main thread: drives downloads, completes operations, runs their
    // callbacks.
    static void Update();
    // Waits up to `milliseconds` for network activity (tests and benchmarks, not the frame loop).
    static void WaitForNetwork(int milliseconds);
    // The built-in pack's files; default: the running app's built-in resources, else the
    // source data folder.
    static void SetBuiltInSource(std::shared_ptr<const AssetSource> source);
    // Cancels everything, closes the packs and forgets the catalogue (tests, app shut-down).
    // Handles that are still held turn failed/invalid safely.
    static void Shutdown();
    // Number of results kept for handles that are not released (tests).
    static std::size_t LoadedCount();
};

template <typename T>
ContentHandle<std::shared_ptr<T>> ContentSystem::LoadAsset(const ContentRef& reference) {
    ContentHandle<std::shared_ptr<Asset>> inner = LoadAsset(T::StaticType(), reference);
    auto outer =
        std::make_shared<ContentOperation<std::shared_ptr<T>>>(inner.State()->Description());
    outer->SetReleaseHook([inner] { inner.Release(); });
    std::weak_ptr<ContentOperation<std::shared_ptr<T>>> weak = outer;
    inner.OnCompleted([weak](const ContentHandle<std::shared_ptr<Asset>>& done) {
        auto typed = weak.lock();
        if (!typed) {
            return;
        }
        if (done.Succeeded()) {
            typed->Succeed(std::dynamic_pointer_cast<T>(done.Result()));
        } else {
            typed->Fail(done.Error());
        }
    });
    return ContentHandle<std::shared_ptr<T>>(outer);
}

} // namespace engine
