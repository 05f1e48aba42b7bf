#pragma once

// An HTTP server inside the test process, on 127.0.0.1 and a port the system
// picks; given a certificate it speaks https instead. Handlers are added
// before Start; every request's path, query and headers are recorded.

#include "TestSupport/Network/SelfSignedCertificate.h"

#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace Veltor::Testing {

class LoopbackHttpServer {
public:
    LoopbackHttpServer() : server_(std::make_unique<httplib::Server>()) { RecordRequests(); }
    // Over TLS with the certificate's key: only a client that trusts the
    // certificate gets as far as a request.
    explicit LoopbackHttpServer(const SelfSignedCertificate& identity)
        : server_(std::make_unique<httplib::SSLServer>(identity.Certificate(), identity.Key())), scheme_("https") {
        if (!server_->is_valid()) throw std::runtime_error("the TLS test server could not take its certificate");
        RecordRequests();
    }
    ~LoopbackHttpServer() { Stop(); }

    httplib::Server& Server() { return *server_; }

    void Start() {
        port_ = server_->bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_->listen_after_bind(); });
        while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    void Stop() {
        server_->stop();
        if (thread_.joinable()) thread_.join();
    }

    std::string Address(const std::string& path) const {
        return scheme_ + "://127.0.0.1:" + std::to_string(port_) + path;
    }

    // Decoded path and query of every answered request, in order.
    std::vector<std::string> Requests() const {
        std::lock_guard guard(lock_);
        return requests_;
    }
    // The headers of every answered request, in the same order.
    std::vector<httplib::Headers> RequestHeaders() const {
        std::lock_guard guard(lock_);
        return headers_;
    }

private:
    void RecordRequests() {
        // Recorded before the answer is written, so a request is listed by the
        // time its client has the answer.
        server_->set_pre_routing_handler([this](const httplib::Request& request, httplib::Response&) {
            std::lock_guard guard(lock_);
            std::string target = request.path;
            if (!request.params.empty()) {
                std::string query;
                for (const auto& [key, value] : request.params)
                    query += (query.empty() ? "?" : "&") + key + "=" + value;
                target += query;
            }
            requests_.push_back(target);
            headers_.push_back(request.headers);
            return httplib::Server::HandlerResponse::Unhandled;
        });
    }

    std::unique_ptr<httplib::Server> server_;
    std::string scheme_ = "http";
    std::thread thread_;
    int port_ = 0;
    mutable std::mutex lock_;
    std::vector<std::string> requests_;
    std::vector<httplib::Headers> headers_;
};

// An address on 127.0.0.1 where nothing listens (a port that was just free).
inline std::string UnusedLoopbackAddress(const std::string& path) {
    int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    ::bind(socket, reinterpret_cast<sockaddr*>(&address), length);
    ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length);
    int port = ntohs(address.sin_port);
    ::close(socket);
    return "http://127.0.0.1:" + std::to_string(port) + path;
}

} // namespace Veltor::Testing
