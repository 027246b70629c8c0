#pragma once

#include "engine/content/ContentCatalog.h"

#include <memory>
#include <string>

namespace engine {

class ContentCache;
class ContentPack;
class Sha256;
class Transfer;
class TransferQueue;

struct DownloadTimeouts {
    long connectSeconds = 15;
    long stallSeconds = 30;
};

// One pack coming into the cache: downloaded to its partial name while being hashed, then
// checked against the catalogue's size and hash and opened as a pack, and only then renamed
// into place. Any failure leaves the cache as it was.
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
    std::int64_t ReceivedBytes() const;
    const CatalogPack& Pack() const { return m_pack; }
    const std::string& Url() const { return m_url; }
    // The pack, opened from its place in the cache, after success.
    const std::shared_ptr<ContentPack>& OpenedPack() const { return m_opened; }
    void Cancel();

private:
    void Fail(std::string error);
    void Verify();

    CatalogPack m_pack;
    std::string m_url;
    ContentCache& m_cache;
    std::shared_ptr<Sha256> m_hasher;
    std::shared_ptr<Transfer> m_transfer;
    std::shared_ptr<ContentPack> m_opened;
    bool m_finished = false;
    std::string m_error;
};

} // namespace engine
