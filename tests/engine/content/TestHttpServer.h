#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine::testkit {

// A small HTTP/1.1 server on 127.0.0.1 for download tests. Each path answers with its body, or
// misbehaves as told; unknown paths answer 404.
class TestHttpServer {
public:
    enum class Behaviour {
        Normal,
        // Sends the body in small pieces with pauses, over 0.3 s at least, so a download spans
        // many frames.
        Slow,
        // Announces the whole length, sends half the body and closes the connection.
        StopMidBody,
        // Sends half the body and then nothing, until the client goes away or the server stops.
        Stall,
    };

    TestHttpServer();
    ~TestHttpServer();
    TestHttpServer(const TestHttpServer&) = delete;
    TestHttpServer& operator=(const TestHttpServer&) = delete;

    void Serve(const std::string& path, std::vector<std::uint8_t> body,
               Behaviour behaviour = Behaviour::Normal);
    void Serve(const std::string& path, const std::string& body,
               Behaviour behaviour = Behaviour::Normal);
    void SetBehaviour(const std::string& path, Behaviour behaviour);
    // The path answers 404 from now on.
    void Remove(const std::string& path);
    // "http://127.0.0.1:<port>"
    std::string Address() const;
    int RequestCount(const std::string& path) const;
    void Stop();

private:
    struct Resource {
        std::vector<std::uint8_t> body;
        Behaviour behaviour = Behaviour::Normal;
    };

    void AcceptLoop();
    void Handle(int socket);
    bool SendAll(int socket, const std::uint8_t* data, std::size_t size);
    bool WaitWhileClientStays(int socket);

    int m_listen = -1;
    int m_port = 0;
    std::atomic<bool> m_stopping{false};
    std::thread m_acceptor;
    mutable std::mutex m_mutex;
    std::map<std::string, Resource> m_resources;
    std::map<std::string, int> m_requests;
    std::vector<std::thread> m_connections;
};

} // namespace engine::testkit
