/*
 * Talks to a NAT-PMP gateway through short-lived sessions, one for each probe or mapping request.
 * Probe sends the public address request and, on a matching answer, builds a router that remembers
 * the gateway text, the reported address and the deadline. Creating and deleting mappings both go
 * through RequestMapping, which opens a fresh session to that gateway and waits in Session::Await
 * for the reply.
 */
#include "Veltor.Platforms.Default/PortMapping/NatPmpRouter.h"

#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>

#include <arpa/inet.h>
// The library describes its error codes only when asked to declare it.
#define ENABLE_STRNATPMPERR
#include <natpmp.h>
#undef ENABLE_STRNATPMPERR
#include <sys/select.h>

namespace Veltor {
namespace {

// One NAT-PMP session: the library's socket, closed on every way out.
class Session {
public:
    explicit Session(const std::optional<std::string>& gateway) {
        in_addr_t forced = 0;
        if (gateway) {
            in_addr parsed{};
            if (inet_pton(AF_INET, gateway->c_str(), &parsed) != 1)
                throw ArgumentError(fmt::format("'{}' is no IPv4 gateway address.", *gateway), "gateway");
            // inet_pton leaves the address in network byte order, the form the library takes, so
            // it is passed on unconverted.
            forced = parsed.s_addr;
        }
        const int result = initnatpmp(&handle_, gateway ? 1 : 0, forced);
        if (result < 0) throw IoError(fmt::format("NAT-PMP could not start: {}", strnatpmperr(result)));
    }
    ~Session() { closenatpmp(&handle_); }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    natpmp_t& Handle() noexcept { return handle_; }

    std::string GatewayText() const {
        in_addr address{};
        address.s_addr = handle_.gateway;
        char text[INET_ADDRSTRLEN] = {};
        inet_ntop(AF_INET, &address, text, sizeof text);
        return text;
    }

    // The answer to the request just sent; false when none came before the
    // deadline or the router answered with an error (in `error`).
    bool Await(std::chrono::milliseconds deadline, natpmpresp_t& response, int& error) {
        // The end is fixed once, so resending a request does not extend the total wait.
        const auto end = std::chrono::steady_clock::now() + deadline;
        for (;;) {
            timeval wait{};
            getnatpmprequesttimeout(&handle_, &wait);
            const auto left =
                std::chrono::duration_cast<std::chrono::microseconds>(end - std::chrono::steady_clock::now());
            if (left.count() <= 0) {
                // Running out of time gets the library's own code for a gateway without support,
                // so callers can describe it like any other error.
                error = NATPMP_ERR_NOGATEWAYSUPPORT;
                return false;
            }
            const auto libraryWait = std::chrono::seconds(wait.tv_sec) + std::chrono::microseconds(wait.tv_usec);
            // Sleeps until the library's next resend is due or the deadline comes, whichever is
            // sooner. A step of 1,300,000 microseconds becomes 1 second and 300,000 microseconds.
            const auto step = std::min<std::chrono::microseconds>(left, libraryWait);
            wait.tv_sec = static_cast<time_t>(step.count() / 1000000);
            wait.tv_usec = static_cast<suseconds_t>(step.count() % 1000000);
            fd_set readable;
            FD_ZERO(&readable);
            FD_SET(handle_.s, &readable);
            select(handle_.s + 1, &readable, nullptr, nullptr, &wait);
            // The result of select is not needed: this call reads an answer if there is one,
            // resends when its own timeout has passed, and otherwise reports NATPMP_TRYAGAIN,
            // which goes round the loop again.
            error = readnatpmpresponseorretry(&handle_, &response);
            if (error != NATPMP_TRYAGAIN) return error >= 0;
        }
    }

private:
    natpmp_t handle_{};
};

std::string NatPmpError(int error) { return fmt::format("{} ({})", strnatpmperr(error), error); }

} // namespace

NatPmpRouter::NatPmpRouter(std::string gateway, std::string publicAddress, std::chrono::milliseconds deadline)
    : gateway_(std::move(gateway)), publicAddress_(std::move(publicAddress)), deadline_(deadline) {}

std::shared_ptr<NatPmpRouter> NatPmpRouter::Probe(const std::optional<std::string>& gateway,
                                                  std::chrono::milliseconds deadline) {
    // Bad gateway text or a failed start throws from here; a router that stays silent or answers
    // with an error gives null instead.
    Session session(gateway);
    if (sendpublicaddressrequest(&session.Handle()) < 0) return nullptr;
    natpmpresp_t response{};
    int error = 0;
    if (!session.Await(deadline, response, error) || response.type != NATPMP_RESPTYPE_PUBLICADDRESS) return nullptr;
    char text[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &response.pnu.publicaddress.addr, text, sizeof text);
    // Stores the gateway actually used, so later requests go to the same router even if the
    // default route changes.
    return std::shared_ptr<NatPmpRouter>(new NatPmpRouter(session.GatewayText(), text, deadline));
}

void NatPmpRouter::RequestMapping(int32_t privatePort, int32_t publicPort, int32_t lifetime, std::string_view what) {
    // Held for the whole exchange, so requests through one router object run one at a time and a
    // second caller may wait out the first one's deadline.
    std::lock_guard guard(lock_);
    Session session(gateway_);
    // The casts keep the low 16 bits of each port, so callers must pass 0 to 65535, and a lifetime
    // that is not negative.
    int error = sendnewportmappingrequest(&session.Handle(), NATPMP_PROTOCOL_TCP, static_cast<uint16_t>(privatePort),
                                          static_cast<uint16_t>(publicPort), static_cast<uint32_t>(lifetime));
    natpmpresp_t response{};
    // A failed send skips the wait and keeps its own code for the message; otherwise Await puts
    // its result in error.
    if (error >= 0 && session.Await(deadline_, response, error)) return;
    throw IoError(
        fmt::format("The router at {} did not {} port {}: {}", gateway_, what, publicPort, NatPmpError(error)));
}

void NatPmpRouter::CreateMapping(const PortMap& map) {
    RequestMapping(map.PrivatePort, map.PublicPort, map.LifetimeSeconds, "forward");
}

// A mapping of lifetime 0 and public port 0 removes the private port's.
void NatPmpRouter::DeleteMapping(const PortMap& map) { RequestMapping(map.PrivatePort, 0, 0, "stop forwarding"); }

} // namespace Veltor
