/*
 * Serves canned bodies over plain sockets so that download tests can meet slow, cut and stalled
 * transfers on demand. One thread accepts connections and gives each its own thread, which reads a
 * single request, looks the path up, answers and closes. The tables of resources, request counts
 * and connection threads are shared with the test's thread, and m_mutex guards them. m_stopping is
 * the common signal to quit: the waiting loops poll with short timeouts so that they notice it
 * soon.
 */
#include "engine/content/TestHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <stdexcept>

namespace engine::testkit {
namespace {

constexpr std::size_t kMaxRequestBytes = 16 * 1024;
constexpr std::size_t kSlowChunkBytes = 8 * 1024;
constexpr std::size_t kSlowBodyMs = 300;

void SleepMs(int ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

} // namespace

TestHttpServer::TestHttpServer() {
    m_listen = socket(AF_INET, SOCK_STREAM, 0);
    if (m_listen < 0) {
        throw std::runtime_error("socket failed");
    }
    int yes = 1;
    setsockopt(m_listen, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel pick a free port, so test runs side by side don't collide;
    // getsockname below reads the choice back.
    address.sin_port = 0;
    if (bind(m_listen, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(m_listen, 16) != 0) {
        // The destructor doesn't run when a constructor throws, so the socket is closed here.
        close(m_listen);
        throw std::runtime_error("bind or listen failed");
    }
    socklen_t length = sizeof address;
    getsockname(m_listen, reinterpret_cast<sockaddr*>(&address), &length);
    m_port = ntohs(address.sin_port);
    m_acceptor = std::thread([this] { AcceptLoop(); });
}

TestHttpServer::~TestHttpServer() {
    Stop();
}

void TestHttpServer::Stop() {
    // Only the first call does the work, so a test may stop the server itself and the destructor's
    // call then returns at once.
    if (m_stopping.exchange(true)) {
        return;
    }
    if (m_acceptor.joinable()) {
        m_acceptor.join();
    }
    std::vector<std::thread> connections;
    {
        std::lock_guard lock(m_mutex);
        // The threads are moved out and joined without the lock, because Handle takes m_mutex and
        // a join under it could deadlock. The acceptor has ended by now, so no thread can be
        // added.
        connections.swap(m_connections);
    }
    for (auto& connection : connections) {
        connection.join();
    }
    close(m_listen);
}

void TestHttpServer::Serve(const std::string& path, std::vector<std::uint8_t> body,
                           Behaviour behaviour) {
    std::lock_guard lock(m_mutex);
    m_resources[path] = Resource{std::move(body), behaviour};
}

void TestHttpServer::Serve(const std::string& path, const std::string& body, Behaviour behaviour) {
    Serve(path, std::vector<std::uint8_t>(body.begin(), body.end()), behaviour);
}

void TestHttpServer::SetBehaviour(const std::string& path, Behaviour behaviour) {
    std::lock_guard lock(m_mutex);
    // An unknown path gains an empty resource here and then answers 200 with no body instead of
    // 404.
    m_resources[path].behaviour = behaviour;
}

void TestHttpServer::Remove(const std::string& path) {
    std::lock_guard lock(m_mutex);
    m_resources.erase(path);
}

std::string TestHttpServer::Address() const {
    return "http://127.0.0.1:" + std::to_string(m_port);
}

int TestHttpServer::RequestCount(const std::string& path) const {
    std::lock_guard lock(m_mutex);
    auto it = m_requests.find(path);
    return it == m_requests.end() ? 0 : it->second;
}

void TestHttpServer::AcceptLoop() {
    while (!m_stopping) {
        pollfd fd{m_listen, POLLIN, 0};
        if (poll(&fd, 1, 10) <= 0) {
            continue;
        }
        int client = accept(m_listen, nullptr, nullptr);
        if (client < 0) {
            continue;
        }
        std::lock_guard lock(m_mutex);
        // The thread owns the client socket and closes it after Handle, so Handle can return early
        // at any point without closing it.
        m_connections.emplace_back([this, client] {
            Handle(client);
            close(client);
        });
    }
}

bool TestHttpServer::SendAll(int socket, const std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        // send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a write to a
        // closed connection into an error instead of a SIGPIPE that would end the test process.
        const ssize_t sent = send(socket, data, size, MSG_NOSIGNAL);
        if (sent <= 0) {
            return false;
        }
        data += sent;
        size -= static_cast<std::size_t>(sent);
    }
    return true;
}

// Answers false once the client has closed its side or the server stops.
bool TestHttpServer::WaitWhileClientStays(int socket) {
    while (!m_stopping) {
        pollfd fd{socket, POLLIN, 0};
        if (poll(&fd, 1, 5) > 0) {
            char byte;
            if (recv(socket, &byte, 1, MSG_DONTWAIT) <= 0) {
                return false;
            }
        }
    }
    return false;
}

void TestHttpServer::Handle(int socket) {
    std::string request;
    char buffer[2048];
    while (request.find("\r\n\r\n") == std::string::npos && request.size() < kMaxRequestBytes) {
        pollfd fd{socket, POLLIN, 0};
        if (m_stopping || poll(&fd, 1, 20) < 0) {
            return;
        }
        if (!(fd.revents & POLLIN)) {
            continue;
        }
        const ssize_t got = recv(socket, buffer, sizeof buffer, 0);
        if (got <= 0) {
            return;
        }
        request.append(buffer, static_cast<std::size_t>(got));
    }
    const auto firstSpace = request.find(' ');
    const auto secondSpace = request.find(' ', firstSpace + 1);
    if (firstSpace == std::string::npos || secondSpace == std::string::npos) {
        return;
    }
    // For "GET /a.pack HTTP/1.1" the spaces are at 3 and 11, so this takes 7 characters from 4:
    // "/a.pack". The method isn't checked, and a query string would be part of the key.
    const std::string path = request.substr(firstSpace + 1, secondSpace - firstSpace - 1);
    Resource resource;
    bool found = false;
    {
        std::lock_guard lock(m_mutex);
        // Counted before the lookup, so requests answered with 404 count too.
        ++m_requests[path];
        if (auto it = m_resources.find(path); it != m_resources.end()) {
            // A copy, so the body can be sent without the lock while the test replaces or removes
            // the resource.
            resource = it->second;
            found = true;
        }
    }
    if (!found) {
        const std::string answer =
            "HTTP/1.1 404 Not Found\r\nContent-Length: 9\r\nConnection: close\r\n\r\nnot found";
        SendAll(socket, reinterpret_cast<const std::uint8_t*>(answer.data()), answer.size());
        return;
    }
    const std::string header = "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\n"
                               "Content-Length: " +
                               std::to_string(resource.body.size()) +
                               "\r\nConnection: close\r\n\r\n";
    if (!SendAll(socket, reinterpret_cast<const std::uint8_t*>(header.data()), header.size())) {
        return;
    }
    const std::uint8_t* body = resource.body.data();
    const std::size_t size = resource.body.size();
    switch (resource.behaviour) {
    case Behaviour::Normal:
        SendAll(socket, body, size);
        break;
    case Behaviour::Slow: {
        // Paced so the whole body takes at least kSlowBodyMs: a frame of a loaded sanitizer
        // build can outlast a small pack sent at full speed, and progress would never be seen.
        const std::size_t chunks =
            std::max<std::size_t>(1, (size + kSlowChunkBytes - 1) / kSlowChunkBytes);
        // 20000 bytes make 3 chunks with 100 ms after each. Past 300 chunks the division gives 0,
        // and the pause is held at 1 ms.
        const int pauseMs = std::max(1, static_cast<int>(kSlowBodyMs / chunks));
        for (std::size_t at = 0; at < size && !m_stopping; at += kSlowChunkBytes) {
            if (!SendAll(socket, body + at, std::min(kSlowChunkBytes, size - at))) {
                return;
            }
            SleepMs(pauseMs);
        }
        break;
    }
    case Behaviour::StopMidBody:
        SendAll(socket, body, size / 2);
        shutdown(socket, SHUT_RDWR);
        break;
    case Behaviour::Stall:
        if (SendAll(socket, body, size / 2)) {
            WaitWhileClientStays(socket);
        }
        break;
    }
}

} // namespace engine::testkit
