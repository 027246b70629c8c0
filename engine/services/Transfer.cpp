/*
 * Carries one curl download from set-up to its final state, collecting the body in memory or in a
 * file. Begin prepares the easy handle, OnWrite receives the data, and CheckStalled, Cancel or
 * Finish ends the transfer. Only a Running transfer accepts data or changes its outcome in these,
 * so the first ending wins. A file survives only if the transfer succeeded.
 */
#include "engine/services/Transfer.h"

#include <curl/curl.h>
#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <system_error>

namespace engine {
namespace {

static_assert(CURL_ERROR_SIZE <= 256, "the error buffer in Transfer.h is too small");

std::string SchemeOf(std::string_view url) {
    auto colon = url.find("://");
    if (colon == std::string_view::npos) {
        return {};
    }
    std::string scheme(url.substr(0, colon));
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return scheme;
}

bool IsAllowedScheme(std::string_view scheme) {
    return scheme == "http" || scheme == "https" || scheme == "file";
}

} // namespace

Transfer::Transfer(TransferRequest request) : m_request(std::move(request)) {}

// The handle goes first, as it holds pointers to this object and its error buffer. A file still
// open at this point is partial and is removed.
Transfer::~Transfer() {
    if (m_easy) {
        curl_easy_cleanup(static_cast<CURL*>(m_easy));
    }
    CloseFile(m_state == TransferState::Succeeded);
}

// Leaves the curl handle alone; should data still arrive, OnWrite refuses it because the state is
// no longer Running.
void Transfer::Cancel() {
    if (m_state == TransferState::Running) {
        m_state = TransferState::Cancelled;
        m_error = "cancelled";
        CloseFile(false);
    }
}

bool Transfer::Begin() {
    std::string scheme = SchemeOf(m_request.url);
    if (!IsAllowedScheme(scheme)) {
        Fail(fmt::format("unsupported address '{}' (only http, https and file)", m_request.url));
        return false;
    }
    if (!m_request.file.empty()) {
        // Opening with "wb" empties an existing file at once. If opening fails, m_file stays null
        // and Fail removes nothing.
        m_file = std::fopen(m_request.file.c_str(), "wb");
        if (!m_file) {
            Fail(fmt::format("cannot write {}: {}", m_request.file.string(),
                             std::generic_category().message(errno)));
            return false;
        }
    }
    CURL* easy = curl_easy_init();
    if (!easy) {
        Fail("cannot create a transfer");
        return false;
    }
    m_easy = easy;
    curl_easy_setopt(easy, CURLOPT_URL, m_request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https,file");
    // Narrower than the line above: a redirect from a server must not lead to a local file.
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    // Keeps curl from using signals for timeouts, which is unsuitable in a program with several
    // threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // At least one second, because curl reads 0 as its own long default.
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, std::max(1L, m_request.connectTimeoutSeconds));
    // curl's own low-speed check averages over several seconds; the queue checks the stall
    // itself (CheckStalled) so the timeout means what it says.
    if (m_request.maxBytes >= 0) {
        curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE,
                         static_cast<curl_off_t>(m_request.maxBytes));
    }
    // Larger reads: a frame polls once, so each poll should take what the socket holds.
    curl_easy_setopt(easy, CURLOPT_BUFFERSIZE, 256L * 1024L);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::OnWrite);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, m_curlError.data());
    curl_easy_setopt(easy, CURLOPT_PRIVATE, this);
    // The stall clock starts here, so time spent connecting counts towards it too.
    m_lastActivity = std::chrono::steady_clock::now();
    return true;
}

// Called by curl for each piece of the body. Returning fewer bytes than given makes curl abort
// with a write error; the reason left in m_error is then picked up by Finish.
std::size_t Transfer::OnWrite(char* data, std::size_t size, std::size_t count, void* self) {
    auto& transfer = *static_cast<Transfer*>(self);
    const std::size_t bytes = size * count;
    if (transfer.m_state != TransferState::Running) {
        return 0;
    }
    // The limit itself is allowed: with maxBytes 100 and 90 received, 10 more bytes pass and 11
    // are refused before any of them is stored.
    if (transfer.m_request.maxBytes >= 0 &&
        transfer.m_received + static_cast<std::int64_t>(bytes) > transfer.m_request.maxBytes) {
        transfer.m_error = fmt::format("the body is longer than the expected {} bytes",
                                       transfer.m_request.maxBytes);
        return 0;
    }
    if (transfer.m_file) {
        if (std::fwrite(data, 1, bytes, transfer.m_file) != bytes) {
            transfer.m_error = fmt::format("cannot write {}", transfer.m_request.file.string());
            return 0;
        }
    } else {
        transfer.m_body.insert(transfer.m_body.end(), data, data + bytes);
    }
    if (transfer.m_request.onData) {
        transfer.m_request.onData(reinterpret_cast<const std::uint8_t*>(data), bytes);
    }
    transfer.m_received += static_cast<std::int64_t>(bytes);
    transfer.m_lastActivity = std::chrono::steady_clock::now();
    return bytes;
}

void Transfer::ReadAnnouncedSize() {
    // Once known the size stays; curl reports -1 while it has none, and m_announced is then left
    // unchanged.
    if (!m_easy || m_announced >= 0) {
        return;
    }
    curl_off_t length = -1;
    if (curl_easy_getinfo(static_cast<CURL*>(m_easy), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T,
                          &length) == CURLE_OK &&
        length >= 0) {
        m_announced = static_cast<std::int64_t>(length);
    }
}

// Returns true only on the call that fails the transfer. A limit of 15 means failure once 15
// seconds have passed since the last data; 0 or less is treated as 1.
bool Transfer::CheckStalled(std::chrono::steady_clock::time_point now) {
    const auto limit = std::chrono::seconds(std::max(1L, m_request.stallTimeoutSeconds));
    if (m_state != TransferState::Running || now - m_lastActivity < limit) {
        return false;
    }
    Fail(fmt::format("nothing arrived for {} s (stall timeout)", limit.count()));
    return true;
}

void Transfer::Finish(int code) {
    if (m_state != TransferState::Running) {
        return;
    }
    ReadAnnouncedSize();
    long status = 0;
    curl_easy_getinfo(static_cast<CURL*>(m_easy), CURLINFO_RESPONSE_CODE, &status);
    const std::string scheme = SchemeOf(m_request.url);
    const bool http = scheme == "http" || scheme == "https";
    // The most specific reason comes first: the size limit, then the one OnWrite recorded, then
    // the HTTP status, then curl's own text.
    if (code != CURLE_OK) {
        if (code == CURLE_FILESIZE_EXCEEDED) {
            Fail(fmt::format("the body is longer than the expected {} bytes", m_request.maxBytes));
        } else if (!m_error.empty()) {
            Fail(m_error);
        } else if (http && status >= 400) {
            Fail(fmt::format("HTTP {}", status));
        } else {
            const char* detail = m_curlError[0] ? m_curlError.data()
                                                : curl_easy_strerror(static_cast<CURLcode>(code));
            Fail(detail);
        }
        return;
    }
    // A file address has no HTTP status and reports 0, so the check is limited to http and https.
    if (http && (status < 200 || status > 299)) {
        Fail(fmt::format("HTTP {}", status));
        return;
    }
    // Writes are buffered, so a full disk may show only at this flush; it has to pass before the
    // transfer counts as succeeded.
    if (m_file && (std::fflush(m_file) != 0 || std::ferror(m_file))) {
        Fail(fmt::format("cannot write {}", m_request.file.string()));
        return;
    }
    CloseFile(true);
    m_state = TransferState::Succeeded;
}

void Transfer::Fail(std::string error) {
    m_state = TransferState::Failed;
    m_error = std::move(error);
    CloseFile(false);
}

// Does nothing without an open file, so repeated calls are harmless. The file is closed before it
// is removed, which some systems require, and a failed removal is ignored.
void Transfer::CloseFile(bool keep) {
    if (m_file) {
        std::fclose(m_file);
        m_file = nullptr;
        if (!keep) {
            std::error_code ec;
            std::filesystem::remove(m_request.file, ec);
        }
    }
}

} // namespace engine
