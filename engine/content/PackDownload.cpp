#include "engine/content/PackDownload.h"

#include "engine/content/ContentCache.h"
#include "engine/content/ContentPack.h"
#include "engine/content/Sha256.h"
#include "engine/services/TransferQueue.h"

#include <fmt/format.h>

#include <system_error>

namespace engine {

PackDownload::PackDownload(CatalogPack pack, std::string url, ContentCache& cache,
                           TransferQueue& queue, DownloadTimeouts timeouts)
    : m_pack(std::move(pack)), m_url(std::move(url)), m_cache(cache),
      m_hasher(std::make_shared<Sha256>()) {
    TransferRequest request;
    request.url = m_url;
    request.file = m_cache.PartialPath(m_pack);
    request.maxBytes = m_pack.size;
    request.connectTimeoutSeconds = timeouts.connectSeconds;
    request.stallTimeoutSeconds = timeouts.stallSeconds;
    request.onData = [hasher = m_hasher](const std::uint8_t* data, std::size_t size) {
        hasher->Update(data, size);
    };
    m_transfer = queue.Start(std::move(request));
    Step();
}

PackDownload::~PackDownload() {
    Cancel();
}

std::int64_t PackDownload::ReceivedBytes() const {
    if (Succeeded()) {
        return m_pack.size;
    }
    return m_transfer ? m_transfer->ReceivedBytes() : 0;
}

void PackDownload::Step() {
    if (m_finished || !m_transfer->IsFinished()) {
        return;
    }
    if (!m_transfer->Succeeded()) {
        Fail(m_transfer->Error());
        return;
    }
    Verify();
}

void PackDownload::Verify() {
    const auto partial = m_cache.PartialPath(m_pack);
    if (m_transfer->ReceivedBytes() != m_pack.size) {
        Fail(fmt::format("received {} bytes where the catalogue says {}",
                         m_transfer->ReceivedBytes(), m_pack.size));
        return;
    }
    const std::string hash = m_hasher->FinishHex();
    if (hash != m_pack.sha256) {
        Fail(fmt::format("SHA-256 {} does not match the catalogue's {}", hash, m_pack.sha256));
        return;
    }
    std::string error;
    if (!ContentPack::Open(partial, m_pack.label, error)) {
        Fail(error);
        return;
    }
    if (!m_cache.Commit(m_pack, error)) {
        Fail(error);
        return;
    }
    m_opened = ContentPack::Open(m_cache.PackPath(m_pack), m_pack.label, error);
    if (!m_opened) {
        m_cache.Remove(m_pack, error);
        Fail(error);
        return;
    }
    m_finished = true;
}

void PackDownload::Fail(std::string error) {
    m_finished = true;
    m_error = error.empty() ? "failed" : std::move(error);
    // The transfer removes its own file; a file that failed the checks goes here.
    std::error_code ec;
    std::filesystem::remove(m_cache.PartialPath(m_pack), ec);
}

void PackDownload::Cancel() {
    if (m_finished) {
        return;
    }
    m_transfer->Cancel();
    Fail("cancelled");
}

} // namespace engine
