/*
 * Tests the UPnP and NAT-PMP routers and the discovery that hands one over, all against fake
 * gateways on loopback. FakeGateway serves a device description and a SOAP control address over
 * HTTP; FakePmpGateway answers UDP requests on a thread of its own. Both record what they were
 * asked and refuse public port 9999, so a test can check the request that was sent as well as how
 * a refusal is reported.
 */
#include "Veltor.Platforms.Default/PortMapping/NatPmpRouter.h"
#include "Veltor.Platforms.Default/PortMapping/RouterDiscovery.h"
#include "Veltor.Platforms.Default/PortMapping/UpnpRouter.h"

#include "TestSupport/Network/LoopbackHttpServer.h"
#include "Veltor.Game/Support/Errors.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <future>
#include <thread>

namespace Veltor {
namespace RouterTests {

using Testing::LoopbackHttpServer;

// Used in both the description and the SOAP answer, so the two always name the same service.
constexpr std::string_view ConnectionService = "urn:schemas-upnp-org:service:WANIPConnection:1";

// An internet gateway on loopback: its description and the control address
// of its WAN connection, which records each SOAP action and refuses one
// whose port is 9999 with UPnP error 718.
class FakeGateway {
public:
    // The handlers are registered before the server starts. They run on the server's side while
    // the test thread reads the record, hence the lock around actions.
    FakeGateway() {
        http.Server().Get("/rootDesc.xml", [this](const httplib::Request&, httplib::Response& response) {
            response.set_content(Description(), "text/xml");
        });
        http.Server().Post("/ctl", [this](const httplib::Request& request, httplib::Response& response) {
            const std::string action = request.get_header_value("SOAPAction");
            {
                // The inner block drops the lock before the answer is built. Recording comes
                // before the port check, so refused actions are listed too.
                std::lock_guard guard(lock);
                actions.push_back(action + " " + request.body);
            }
            // The whole element is matched, so 9999 in another field does not cause a refusal.
            if (request.body.find("<NewExternalPort>9999</NewExternalPort>") != std::string::npos) {
                response.status = 500;
                response.set_content(Fault(718), "text/xml");
                return;
            }
            // Every action that is not refused gets this same body, a delete included.
            response.set_content("<?xml version=\"1.0\"?><s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/"
                                 "envelope/\"><s:Body><u:AddPortMappingResponse xmlns:u=\"" +
                                     std::string(ConnectionService) + "\"/></s:Body></s:Envelope>",
                                 "text/xml");
        });
        http.Start();
    }

    // The connection service sits three devices deep, so a router has to descend through the
    // nested device lists to find it. Its control URL is relative.
    std::string Description() const {
        return "<?xml version=\"1.0\"?><root xmlns=\"urn:schemas-upnp-org:device-1-0\"><device>"
               "<deviceType>urn:schemas-upnp-org:device:InternetGatewayDevice:1</deviceType><deviceList><device>"
               "<deviceType>urn:schemas-upnp-org:device:WANDevice:1</deviceType><deviceList><device>"
               "<deviceType>urn:schemas-upnp-org:device:WANConnectionDevice:1</deviceType><serviceList><service>"
               "<serviceType>" +
               std::string(ConnectionService) +
               "</serviceType><controlURL>/ctl</controlURL><eventSubURL>/evt</eventSubURL><SCPDURL>/scpd.xml</SCPDURL>"
               "</service></serviceList></device></deviceList></device></deviceList></device></root>";
    }

    // The UPnP error code travels in the fault's detail element; the faultstring is the same for
    // every code.
    static std::string Fault(int code) {
        return "<?xml version=\"1.0\"?><s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body>"
               "<s:Fault><faultcode>s:Client</faultcode><faultstring>UPnPError</faultstring><detail><UPnPError "
               "xmlns=\"urn:schemas-upnp-org:control-1-0\"><errorCode>" +
               std::to_string(code) + "</errorCode></UPnPError></detail></s:Fault></s:Body></s:Envelope>";
    }

    // Returns a copy made under the lock, so the caller can walk it while the server may still
    // append.
    std::vector<std::string> Actions() {
        std::lock_guard guard(lock);
        return actions;
    }

    LoopbackHttpServer http;
    std::mutex lock;
    std::vector<std::string> actions;
};

TEST(UpnpRouterTest, ForwardsAndRemovesAPortThroughTheGatewaysConnectionService) {
    FakeGateway gateway;
    auto router = UpnpRouter::FromDescription(gateway.http.Address("/rootDesc.xml"));
    ASSERT_NE(router, nullptr);
    EXPECT_EQ(router->Kind(), "Upnp");
    // The relative "/ctl" has been resolved against the address the description came from.
    EXPECT_EQ(router->Address(), gateway.http.Address("/ctl"));
    EXPECT_EQ(router->LocalAddress(), "127.0.0.1");

    // The first number is the internal port, the second the external one and the third the lease
    // in seconds, as the checks on the request body below show.
    router->CreateMapping(PortMap{1234, 4321, 600, "Veltor game host"});
    router->DeleteMapping(PortMap{1234, 4321, 600, "Veltor game host"});
    const auto actions = gateway.Actions();
    ASSERT_EQ(actions.size(), 2u);
    EXPECT_NE(actions[0].find("#AddPortMapping"), std::string::npos);
    for (const char* part : {"<NewExternalPort>4321</NewExternalPort>", "<NewInternalPort>1234</NewInternalPort>",
                             "<NewInternalClient>127.0.0.1</NewInternalClient>", "<NewProtocol>TCP</NewProtocol>",
                             "<NewLeaseDuration>600</NewLeaseDuration>"})
        EXPECT_NE(actions[0].find(part), std::string::npos) << part;
    EXPECT_NE(actions[1].find("#DeletePortMapping"), std::string::npos);

    // Written out instead of EXPECT_THROW because the message matters: it has to carry the
    // gateway's own error code.
    try {
        router->CreateMapping(PortMap{1234, 9999, 600, "Veltor game host"});
        FAIL() << "the refusal was not reported";
    } catch (const IoError& error) {
        EXPECT_NE(std::string(error.what()).find("718"), std::string::npos) << error.what();
    }
}

TEST(UpnpRouterTest, ADescriptionWithoutAConnectionServiceOrNoneAtAllGivesNoRouter) {
    LoopbackHttpServer http;
    http.Server().Get("/rootDesc.xml", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("<?xml version=\"1.0\"?><root><device><deviceType>urn:schemas-upnp-org:device:"
                             "MediaServer:1</deviceType></device></root>",
                             "text/xml");
    });
    http.Start();
    // A device without a connection service and an address where nobody answers both give null,
    // not an exception.
    EXPECT_EQ(UpnpRouter::FromDescription(http.Address("/rootDesc.xml")), nullptr);
    EXPECT_EQ(UpnpRouter::FromDescription(Testing::UnusedLoopbackAddress("/rootDesc.xml")), nullptr);
}

// A NAT-PMP gateway on 127.0.0.1:5351 answering the public address request
// and TCP mapping requests (a refusal with result 2 for public port 9999).
class FakePmpGateway {
public:
    FakePmpGateway() {
        socket_ = ::socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(5351);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        const int yes = 1;
        ::setsockopt(socket_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        // The port is fixed, so another program may hold it. The result is kept for the test,
        // which skips itself, and no thread is started.
        bound = ::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        // Receives give up after 50 ms so that Serve can look at stop_ again. Without this the
        // destructor's join would wait forever on an idle socket.
        timeval wait{0, 50000};
        ::setsockopt(socket_, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
        if (bound) thread_ = std::thread([this] { Serve(); });
    }
    ~FakePmpGateway() {
        // Flag, join, then close: the thread must be done with the socket before it goes. There is
        // no thread to join when the bind failed.
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        ::close(socket_);
    }

    bool bound = false;
    std::atomic<int> mappings{0};
    // -1 means no mapping request has come yet, which keeps it apart from the 0 a removal sends.
    std::atomic<int> lastLifetime{-1};

private:
    static void Put16(uint8_t* at, uint16_t value) {
        // Wire values are big-endian. They are copied bytewise because the target need not be
        // aligned.
        value = htons(value);
        std::memcpy(at, &value, 2);
    }
    static void Put32(uint8_t* at, uint32_t value) {
        value = htonl(value);
        std::memcpy(at, &value, 4);
    }

    void Serve() {
        while (!stop_) {
            uint8_t request[16];
            sockaddr_in from{};
            socklen_t length = sizeof from;
            const ssize_t got =
                ::recvfrom(socket_, request, sizeof request, 0, reinterpret_cast<sockaddr*>(&from), &length);
            // A timeout or error gives -1, and a single byte holds no opcode; both go back to the
            // stop_ check.
            if (got < 2) continue;
            uint8_t answer[16] = {};
            std::size_t size = 0;
            // An answer's opcode is the request's plus 128: 0 becomes 128 and 2 becomes 130. The
            // result code in bytes 2 and 3 stays 0, meaning success, unless it is set below.
            answer[1] = static_cast<uint8_t>(128 + request[1]);
            Put32(answer + 4, 77);
            if (request[1] == 0) {
                const in_addr address{inet_addr("203.0.113.7")};
                // inet_addr already returns network byte order, so the bytes are copied without
                // Put32, which would swap them again on a little-endian machine.
                std::memcpy(answer + 8, &address, 4);
                size = 12;
            } else if (request[1] == 2 && got >= 12) {
                // In a mapping request bytes 4 and 5 hold the internal port, 6 and 7 the public
                // port and 8 to 11 the lifetime, all in network order.
                uint16_t publicPort = 0;
                uint32_t lifetime = 0;
                std::memcpy(&publicPort, request + 6, 2);
                std::memcpy(&lifetime, request + 8, 4);
                // Echoes both ports in one copy, so the public port granted is the one asked for.
                std::memcpy(answer + 8, request + 4, 4);
                Put32(answer + 12, ntohl(lifetime));
                if (ntohs(publicPort) == 9999) Put16(answer + 2, 2);
                // Refused requests count as well. Both values are stored before the answer is
                // sent, so a test sees them once its router call has returned.
                ++mappings;
                lastLifetime = static_cast<int>(ntohl(lifetime));
                size = 16;
            } else {
                // Any other opcode, or a mapping request that is too short, gets no answer.
                continue;
            }
            ::sendto(socket_, answer, size, 0, reinterpret_cast<sockaddr*>(&from), length);
        }
    }

    int socket_ = -1;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

TEST(NatPmpRouterTest, FindsTheGatewayThenForwardsAndRemovesAPort) {
    FakePmpGateway gateway;
    if (!gateway.bound) GTEST_SKIP() << "UDP port 5351 on loopback is taken";
    auto router = NatPmpRouter::Probe(std::string("127.0.0.1"));
    ASSERT_NE(router, nullptr);
    EXPECT_EQ(router->Kind(), "Pmp");
    EXPECT_EQ(router->Address(), "127.0.0.1");
    EXPECT_EQ(router->PublicAddress(), "203.0.113.7");
    router->CreateMapping(PortMap{1234, 1234, 600, "Veltor game host"});
    EXPECT_EQ(gateway.lastLifetime.load(), 600);
    router->DeleteMapping(PortMap{1234, 1234, 600, "Veltor game host"});
    // NAT-PMP has no delete message: a removal is a mapping request with lifetime 0.
    EXPECT_EQ(gateway.lastLifetime.load(), 0);
    EXPECT_THROW(router->CreateMapping(PortMap{1234, 9999, 600, "Veltor game host"}), IoError);
    // The mapping, the removal and the refused mapping make three, so no request was sent twice.
    EXPECT_EQ(gateway.mappings.load(), 3);
}

TEST(NatPmpRouterTest, AGatewayThatDoesNotAnswerGivesNoRouter) {
    // Nothing listens on 127.0.0.2:5351: the probe gives up, at the latest on its deadline.
    EXPECT_EQ(NatPmpRouter::Probe(std::string("127.0.0.2"), std::chrono::milliseconds(300)), nullptr);
    // Text that is not an address is the caller's mistake and throws, while a silent gateway gives
    // null.
    EXPECT_THROW(NatPmpRouter::Probe(std::string("router")), ArgumentError);
}

TEST(RouterDiscoveryTest, HandsOverTheConfiguredGatewayOnItsThreadAndRunsOnce) {
    FakeGateway gateway;
    RouterDiscovery::Options options;
    // With the description URL given and NAT-PMP turned off, the device expected is the fake
    // gateway's.
    options.UpnpDescriptionUrl = gateway.http.Address("/rootDesc.xml");
    options.UseNatPmp = false;
    RouterDiscovery discovery(options);
    EXPECT_FALSE(discovery.IsRunning());
    std::promise<std::shared_ptr<PortMappingDevice>> found;
    // The promise carries the device over from the discovery's thread. A second set_value would
    // throw, so the callback may run only once.
    discovery.Start([&](std::shared_ptr<PortMappingDevice> device) { found.set_value(std::move(device)); });
    EXPECT_TRUE(discovery.IsRunning());
    // Taking the future after Start loses nothing, because the promise keeps a value that was set
    // earlier.
    auto future = found.get_future();
    ASSERT_EQ(future.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    const auto device = future.get();
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->Kind(), "Upnp");
    // The object serves a single discovery: Start throws even though the first one has already
    // delivered its device.
    EXPECT_THROW(discovery.Start([](std::shared_ptr<PortMappingDevice>) {}), InvalidOperationError);
}

} // namespace RouterTests
} // namespace Veltor
