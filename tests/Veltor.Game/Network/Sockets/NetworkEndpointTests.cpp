/*
 * Pins down which hosts and ports NetworkEndpoint accepts, how it writes itself as text, and that
 * EndpointList::CreateSingle passes its errors on.
 */
#include "Veltor.Game/Network/Sockets/EndpointList.h"
#include "Veltor.Game/Network/Sockets/NetworkEndpoint.h"

#include "Veltor.Game/Support/Errors.h"

#include <gtest/gtest.h>

namespace Veltor {
namespace NetworkEndpointTests {

TEST(NetworkEndpoint, RefusesAnEmptyHostAndPortsOutsideTheRange) {
    EXPECT_THROW(NetworkEndpoint("", 1234), ArgumentError);
    // 0 and 65536 border the valid range of 1 to 65535. Reaching ADD_FAILURE means that a port was
    // accepted; the loop still tries the others.
    for (int32_t port : {0, -1, 65536}) {
        try {
            NetworkEndpoint("host", port);
            ADD_FAILURE() << port;
        } catch (const ArgumentOutOfRangeError& error) {
            EXPECT_EQ(error.ParamName(), "port");
        }
    }
    EXPECT_EQ(NetworkEndpoint("host", 65535).Port(), 65535);
}

TEST(NetworkEndpoint, TextFormBracketsIpv6Hosts) {
    EXPECT_EQ(NetworkEndpoint("example.org", 1234).ToString(), "example.org:1234");
    EXPECT_EQ(NetworkEndpoint("::1", 80).ToString(), "[::1]:80");
}

TEST(EndpointList, CreateSingleHoldsOneEndpointOrRaisesTheEndpointsError) {
    EndpointList list = EndpointList::CreateSingle("127.0.0.1", 1234);
    ASSERT_EQ(list.Count(), 1u);
    EXPECT_EQ(list.Endpoints()[0], NetworkEndpoint("127.0.0.1", 1234));
    // EXPECT_THROW also accepts a type derived from the one named.
    EXPECT_THROW(EndpointList::CreateSingle("127.0.0.1", -1), ArgumentError);
}

} // namespace NetworkEndpointTests
} // namespace Veltor
