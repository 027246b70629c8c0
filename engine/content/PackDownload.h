#pragma once

#include "engine/content/ContentCatalog.h"

#include <memory>
#include <string>

namespace engine {

class ContentCache;
class ContentPack;
class Transfer;
class TransferQueue;

// Why a pack download failed; callers decide by this, never by the error text.
enum class PackDownloadFailure {
    None,
    Cancelled,
    // The transfer itself: connection, HTTP status, stall, a body longer than expected.
    Transfer,
    // The bytes arrived but are not the catalogue's pack (size, SHA-256, archive checks).
    Mismatch,
    // The checked pack could not be moved into or opened from the cache.
    Cache,
};

struct DownloadTimeouts {
    long connectSeconds = 15;
    long stallSeconds = 30;
};

// One pack coming into the cache: downloaded to its partial name while being hashed, then
// checked against the catalogue's size and hash and opened as a pack, and only then renamed
// into place. Any failure leaves the cache as it was. The bytes are hashed on a worker thread
// as they arrive, so the frame that receives them only copies them.
class PackDownload {
public:
    PackDownload(CatalogPack pack, std::string url, ContentCache& cache, TransferQueue& queue,
                 DownloadTimeouts timeouts);
    ~PackDownload();
    PackDownload(const PackDownload&) = delete;
    PackDownload& operator=(const PackDownload&) = delete;

    // After the queue's poll: finishes the pack once its transfer has ended.
    void Step();
    bool IsFinished() const { return m_finished; }
    bool Succeeded() const { return m_finished && m_error.empty(); }
    const std::string& Error() const { return m_error; }
    PackDownloadFailure Failure() const { return m_failure; }
    std::int64_t ReceivedBytes() const;
    const CatalogPack& Pack() const { return m_pack; }
    const std::string& Url() const { return m_url; }
    // The pack, opened from its place in the cache, after success.
    const std::shared_ptr<ContentPack>& OpenedPack() const { return m_opened; }
    void Cancel();

    class Hasher;

private:
    void Fail(PackDownloadFailure failure, std::string error);
    void Verify(const std::string& hash);

    CatalogPack m_pack;
    std::string m_url;
    ContentCache& m_cache;
    std::shared_ptr<Hasher> m_hasher;
    std::shared_ptr<Transfer> m_transfer;
    std::shared_ptr<ContentPack> m_opened;
    bool m_finished = false;
    std::string m_error;
    PackDownloadFailure m_failure = PackDownloadFailure::None;
};

} // namespace engine
