#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace engine {

struct TransferRequest {
    // http, https or file; any other scheme is refused before anything starts.
    std::string url;
    // Where the body goes; empty keeps the body in memory.
    std::filesystem::path file;
    // A longer body fails the transfer (-1: no limit).
    std::int64_t maxBytes = -1;
    long connectTimeoutSeconds = 15;
    // Fails the transfer when no byte of the body arrives for this long.
    long stallTimeoutSeconds = 30;
    // Sees every chunk of the body as it arrives (hashing while downloading).
    std::function<void(const std::uint8_t* data, std::size_t size)> onData;
};

enum class TransferState { Running, Succeeded, Failed, Cancelled };

// One download over libcurl, driven by a TransferQueue on the main thread. A transfer that does
// not succeed removes the file it was writing.
class Transfer {
public:
    explicit Transfer(TransferRequest request);
    ~Transfer();
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;

    TransferState State() const { return m_state; }
    bool IsFinished() const { return m_state != TransferState::Running; }
    bool Succeeded() const { return m_state == TransferState::Succeeded; }
    std::int64_t ReceivedBytes() const { return m_received; }
    // The size the server announced; -1 while unknown.
    std::int64_t AnnouncedBytes() const { return m_announced; }
    const std::string& Error() const { return m_error; }
    const TransferRequest& Request() const { return m_request; }
    // The body of an in-memory transfer.
    const std::vector<std::uint8_t>& Body() const { return m_body; }
    // Stops at once; the queue lets go of the connection at its next poll.
    void Cancel();

private:
    friend class TransferQueue;

    static std::size_t OnWrite(char* data, std::size_t size, std::size_t count, void* self);
    bool Begin();
    void Finish(int code);
    void Fail(std::string error);
    void CloseFile(bool keep);
    void ReadAnnouncedSize();
    // Fails a transfer that has received nothing for its stall timeout.
    bool CheckStalled(std::chrono::steady_clock::time_point now);

    TransferRequest m_request;
    TransferState m_state = TransferState::Running;
    void* m_easy = nullptr;
    std::FILE* m_file = nullptr;
    std::int64_t m_received = 0;
    std::int64_t m_announced = -1;
    std::chrono::steady_clock::time_point m_lastActivity;
    std::string m_error;
    std::vector<std::uint8_t> m_body;
    std::array<char, 256> m_curlError{};
};

} // namespace engine
