// Bytes as what a UPnP internet gateway answers over HTTP: the first byte
// says whether each answer is a body the harness wraps in an HTTP response
// of the right length (bit 0) or a whole response as it stands, then the
// answers split at zero bytes: the device description first, then whatever
// the router is asked next, in turn (at most 6). The router is read from
// the description's address, then asked to forward a port and to stop
// forwarding it. Whatever it answers, a description gives a router or none,
// a router's local address is a dotted address, and the mapping requests
// succeed or raise IoError.
//
// A description names the addresses the router then talks to, and a fuzzed
// one can name any host. So the target runs in a network namespace of its
// own, with only its loopback device up: it enters a new user and network
// namespace when it starts and refuses to run (exit code 77) where it
// cannot. The gateway listens in that namespace, on 127.0.0.1:5000.

#include "Veltor.Game/Network/Sockets/PortMappingDevice.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Platforms.Default/PortMapping/UpnpRouter.h"

#include "FuzzSupport.h"

#include <arpa/inet.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace UpnpRouterAnswers {

using namespace Veltor;

constexpr uint16_t GatewayPort = 5000;
constexpr std::size_t MaxAnswers = 6;
constexpr std::size_t MaxRequestBytes = 1 << 16;

[[noreturn]] void Refuse(const char* step) {
    std::fprintf(stderr,
                 "UpnpRouterAnswers refuses to run: %s failed (%s); it needs a network namespace of its own "
                 "(unprivileged user namespaces) so that no request leaves loopback.\n",
                 step, std::strerror(errno));
    std::exit(77);
}

void WriteFile(const char* path, const std::string& text) {
    FILE* file = std::fopen(path, "w");
    if (file == nullptr || std::fputs(text.c_str(), file) < 0 || std::fclose(file) != 0) Refuse(path);
}

// Into a new user and network namespace, whose loopback device is brought
// up; there is no other device, so nothing can be sent anywhere else. Must
// run before any thread starts (a process with threads cannot enter a new
// user namespace).
void EnterLoopbackOnlyNamespace() {
    const uid_t uid = ::geteuid();
    const gid_t gid = ::getegid();
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNET) != 0) Refuse("unshare(CLONE_NEWUSER | CLONE_NEWNET)");
    // The process keeps its own user inside (so that its files stay its
    // own, and a worker it starts can enter a namespace of its own again).
    WriteFile("/proc/self/setgroups", "deny");
    WriteFile("/proc/self/uid_map", std::to_string(uid) + " " + std::to_string(uid) + " 1");
    WriteFile("/proc/self/gid_map", std::to_string(gid) + " " + std::to_string(gid) + " 1");
    const int probe = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (probe < 0) Refuse("socket");
    ifreq request{};
    std::strncpy(request.ifr_name, "lo", IFNAMSIZ - 1);
    if (::ioctl(probe, SIOCGIFFLAGS, &request) != 0) Refuse("reading the loopback device's flags");
    request.ifr_flags = static_cast<short>(request.ifr_flags | IFF_UP | IFF_RUNNING);
    if (::ioctl(probe, SIOCSIFFLAGS, &request) != 0) Refuse("bringing the loopback device up");
    ::close(probe);
}

// Answers each connection with the next answer it holds, then closes it;
// none left, it closes without answering.
class Gateway {
public:
    Gateway() {
        socket_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const int yes = 1;
        ::setsockopt(socket_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in at{};
        at.sin_family = AF_INET;
        at.sin_port = htons(GatewayPort);
        at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (socket_ < 0 || ::bind(socket_, reinterpret_cast<sockaddr*>(&at), sizeof at) != 0 ||
            ::listen(socket_, 16) != 0)
            Refuse("listening on 127.0.0.1:5000 inside the namespace");
        thread_ = std::thread([this] { Serve(); });
        thread_.detach(); // serves until the process ends
    }

    void SetAnswers(std::vector<std::string> answers) {
        std::lock_guard guard(lock_);
        answers_ = std::move(answers);
        next_ = 0;
    }

private:
    void Serve() {
        for (;;) {
            const int client = ::accept4(socket_, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0) continue;
            timeval wait{0, 100000};
            ::setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
            ReadRequest(client);
            std::string answer;
            {
                std::lock_guard guard(lock_);
                if (next_ < answers_.size()) answer = answers_[next_++];
            }
            for (std::size_t sent = 0; sent < answer.size();) {
                const ssize_t n = ::send(client, answer.data() + sent, answer.size() - sent, MSG_NOSIGNAL);
                if (n <= 0) break;
                sent += static_cast<std::size_t>(n);
            }
            ::shutdown(client, SHUT_RDWR);
            ::close(client);
        }
    }

    // The head and as much of the body as its Content-Length names.
    static void ReadRequest(int client) {
        std::string request;
        char buffer[4096];
        std::size_t wanted = std::string::npos;
        while (request.size() < MaxRequestBytes && (wanted == std::string::npos || request.size() < wanted)) {
            const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
            if (n <= 0) return;
            request.append(buffer, static_cast<std::size_t>(n));
            const std::size_t end = request.find("\r\n\r\n");
            if (end == std::string::npos || wanted != std::string::npos) continue;
            wanted = end + 4;
            std::string head = request.substr(0, end);
            for (char& c : head) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            const std::size_t length = head.find("content-length:");
            if (length != std::string::npos) wanted += std::strtoul(head.c_str() + length + 15, nullptr, 10);
        }
    }

    int socket_ = -1;
    std::mutex lock_;
    std::vector<std::string> answers_;
    std::size_t next_ = 0;
    std::thread thread_;
};

Gateway* TheGateway = nullptr;

std::string Wrapped(std::string_view body) {
    return "HTTP/1.1 200 OK\r\nContent-Type: text/xml; charset=\"utf-8\"\r\nConnection: close\r\nContent-Length: " +
           std::to_string(body.size()) + "\r\n\r\n" + std::string(body);
}

} // namespace UpnpRouterAnswers

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    UpnpRouterAnswers::EnterLoopbackOnlyNamespace();
    UpnpRouterAnswers::TheGateway = new UpnpRouterAnswers::Gateway();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace Veltor;
    using namespace UpnpRouterAnswers;
    Fuzzing::SilenceLogs();
    if (TheGateway == nullptr) Refuse("starting without the namespace");
    if (size == 0) return 0;
    const bool wrap = (data[0] & 1) != 0;
    std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    std::vector<std::string> answers;
    while (!rest.empty() && answers.size() < MaxAnswers) {
        const std::string_view part = Fuzzing::TakePart(rest);
        answers.push_back(wrap ? Wrapped(part) : std::string(part));
    }
    TheGateway->SetAnswers(std::move(answers));

    const std::shared_ptr<UpnpRouter> router =
        UpnpRouter::FromDescription("http://127.0.0.1:" + std::to_string(GatewayPort) + "/rootDesc.xml");
    if (router == nullptr) return 0;
    in_addr parsed{};
    Fuzzing::Check(::inet_pton(AF_INET, router->LocalAddress().c_str(), &parsed) == 1);
    Fuzzing::Check(router->Kind() == UpnpRouter::KindName);
    (void)router->Address();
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
