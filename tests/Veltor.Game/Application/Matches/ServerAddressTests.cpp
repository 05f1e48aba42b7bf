/*
 * Turns a server's address or URI into an endpoint list and checks the three outcomes: a usable
 * endpoint, nothing set, and an unusable text. Only the last of these is logged.
 */
#include "Veltor.Game/Application/Matches/ServerAddress.h"

#include "TestSupport/CapturedLog.h"

#include <gtest/gtest.h>

namespace Veltor {
namespace ServerAddressTests {

TEST(ServerAddress, TheUriWinsOverTheAddress) {
    Testing::CapturedLog log;
    // Both fields are set, but host and port come from the URI alone; its path "/lobby" leaves no
    // trace in the endpoint.
    ServerAddress server{"ignored.example:1", "veltor://127.0.0.1:1234/lobby"};
    std::optional<EndpointList> list = server.ToEndpointList();
    ASSERT_TRUE(list);
    ASSERT_EQ(list->Count(), 1u);
    EXPECT_EQ(list->Endpoints()[0], NetworkEndpoint("127.0.0.1", 1234));

    // The brackets only separate an IPv6 host from its port and are not kept in the endpoint.
    server = ServerAddress{"[::1]:5000", ""};
    list = server.ToEndpointList();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->Endpoints()[0], NetworkEndpoint("::1", 5000));
    EXPECT_TRUE(log.Lines().empty());
}

TEST(ServerAddress, NothingSetGivesNoneWithoutLogging) {
    Testing::CapturedLog log;
    // Empty and missing texts count alike as not set.
    EXPECT_FALSE((ServerAddress{"", ""}.ToEndpointList()));
    EXPECT_FALSE((ServerAddress{std::nullopt, std::nullopt}.ToEndpointList()));
    EXPECT_TRUE(log.Lines().empty());
}

TEST(ServerAddress, UnusableAddressesAreLoggedAndGiveNone) {
    const ServerAddress cases[] = {
        {std::nullopt, "not a uri"},     {std::nullopt, "/relative"}, {"example.org", std::nullopt}, // no port
        {"example.org:0", std::nullopt}, // a port the endpoint refuses
        {std::nullopt, "mailto:x"},      // no host
    };
    for (const ServerAddress& server : cases) {
        // A fresh capture for each case makes the count of one line apply to that case alone.
        Testing::CapturedLog log;
        EXPECT_FALSE(server.ToEndpointList()) << server.address.value_or("") << server.uri.value_or("");
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].rfind("network: Unusable server address: ", 0), 0u) << log.Lines()[0];
    }
}

} // namespace ServerAddressTests
} // namespace Veltor
