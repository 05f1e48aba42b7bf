// Bytes as what a NAT-PMP router answers: a gateway on a loopback address
// of this process's own (so that parallel runs and the router tests do not
// meet) answers each request in turn with the next piece of the input
// ([length][bytes], at most 16 bytes). The router is probed, then asked to
// forward a port and to stop forwarding it. Whatever it answers, a probe
// gives a router with a dotted public address or none, and the mapping
// requests succeed or raise IoError; every request ends by its deadline.

#include "Veltor.Game/Network/Sockets/PortMappingDevice.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Platforms.Default/PortMapping/NatPmpRouter.h"

#include "FuzzSupport.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace Veltor;
using Fuzzing::Check;

constexpr std::chrono::milliseconds Deadline{40};

// Answers every request with the next of the answers it holds; none left,
// it stays silent.
class Gateway {
public:
    Gateway() {
        const auto pid = static_cast<uint32_t>(::getpid());
        address_ = "127." + std::to_string(100 + (pid >> 8) % 100) + "." + std::to_string(pid % 256) + ".1";
        socket_ = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        sockaddr_in at{};
        at.sin_family = AF_INET;
        at.sin_port = htons(5351);
        ::inet_pton(AF_INET, address_.c_str(), &at.sin_addr);
        Bound = socket_ >= 0 && ::bind(socket_, reinterpret_cast<sockaddr*>(&at), sizeof at) == 0;
        timeval wait{0, 20000};
        ::setsockopt(socket_, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
        if (Bound) thread_ = std::jthread([this](std::stop_token stop) { Serve(stop); });
    }
    ~Gateway() {
        thread_.request_stop();
        if (thread_.joinable()) thread_.join();
        if (socket_ >= 0) ::close(socket_);
    }

    void SetAnswers(std::vector<std::vector<uint8_t>> answers) {
        std::lock_guard guard(lock_);
        answers_ = std::move(answers);
        next_ = 0;
    }
    const std::string& Address() const noexcept { return address_; }
    bool Bound = false;

private:
    void Serve(std::stop_token stop) {
        while (!stop.stop_requested()) {
            uint8_t request[64];
            sockaddr_in from{};
            socklen_t length = sizeof from;
            const ssize_t got =
                ::recvfrom(socket_, request, sizeof request, 0, reinterpret_cast<sockaddr*>(&from), &length);
            if (got <= 0) continue;
            std::vector<uint8_t> answer;
            {
                std::lock_guard guard(lock_);
                if (next_ >= answers_.size()) continue;
                answer = answers_[next_++];
            }
            ::sendto(socket_, answer.data(), answer.size(), 0, reinterpret_cast<sockaddr*>(&from), length);
        }
    }

    std::string address_;
    int socket_ = -1;
    std::mutex lock_;
    std::vector<std::vector<uint8_t>> answers_;
    std::size_t next_ = 0;
    std::jthread thread_;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    Fuzzing::SilenceLogs();
    static Gateway gateway;
    if (!gateway.Bound) return 0; // the address is taken: nothing to answer from
    Fuzzing::ByteReader in{data, size};
    std::vector<std::vector<uint8_t>> answers;
    while (in.More() && answers.size() < 8) {
        std::vector<uint8_t> answer(in.Byte() % 17);
        for (uint8_t& byte : answer) byte = in.Byte();
        answers.push_back(std::move(answer));
    }
    gateway.SetAnswers(std::move(answers));

    const std::shared_ptr<NatPmpRouter> router = NatPmpRouter::Probe(gateway.Address(), Deadline);
    if (router == nullptr) return 0;
    in_addr parsed{};
    Check(::inet_pton(AF_INET, router->PublicAddress().c_str(), &parsed) == 1);
    Check(router->Address() == gateway.Address());
    const PortMap map{4000, 4000, 3600, "fuzz"};
    for (int request = 0; request < 2; ++request) {
        try {
            if (request == 0)
                router->CreateMapping(map);
            else
                router->DeleteMapping(map);
        } catch (const Error& error) {
            Fuzzing::Expect<Fuzzing::ErrorKinds<IoError>>(error);
        }
    }
    return 0;
}
