/*
 * Checks how texts become hosts and ports, and how a list of endpoints becomes socket addresses.
 * EndpointList parses a text into one entry and later asks a HostNameResolver for each host;
 * TableResolver answers from memory, so no name server is needed. IpEndPoint is tested here too,
 * since its parser takes literal addresses only and reads colons by other rules.
 */
#include "Veltor.Game/Network/Sockets/EndpointList.h"
#include "Veltor.Game/Network/Sockets/HostNameResolver.h"

#include "Veltor.Game/Support/Errors.h"

#include <gtest/gtest.h>

#include <map>

namespace Veltor {
namespace EndpointListTests {

IpAddress Address(std::string_view text) { return *IpAddress::TryParse(text); }

// Answers from a table; any other name fails as an unknown host would.
class TableResolver final : public HostNameResolver {
public:
    explicit TableResolver(std::map<std::string, std::vector<IpAddress>> table) : table_(std::move(table)) {}
    std::vector<IpAddress> Resolve(const std::string& host) const override {
        auto it = table_.find(host);
        if (it == table_.end()) throw IoError("unknown host " + host);
        return it->second;
    }

private:
    std::map<std::string, std::vector<IpAddress>> table_;
};

TEST(EndpointList, TryParseSplitsAtTheLastColon) {
    struct Case {
        const char* Text;
        const char* Host;
        int32_t Port;
    };
    // What follows the last colon is the port, so ::1 becomes host ":" with port 1. Brackets are
    // removed only as a pair, which leaves the lone [ of "[:5" as the host. The port may carry
    // spaces and a plus sign.
    const Case cases[] = {
        {"example:1234", "example", 1234}, {"[::1]:1234", "::1", 1234}, {"::1", ":", 1},
        {"a:b::c:80", "a:b::c", 80},       {"[a]:5", "a", 5},           {"[:5", "[", 5},
        {"host:65535", "host", 65535},     {"host: +42 ", "host", 42},  {"127.0.0.1:1", "127.0.0.1", 1},
    };
    for (const Case& c : cases) {
        std::optional<EndpointList> list;
        ASSERT_TRUE(EndpointList::TryParse(c.Text, list)) << c.Text;
        ASSERT_TRUE(list) << c.Text;
        ASSERT_EQ(list->Count(), 1u);
        EXPECT_EQ(list->Endpoints()[0], NetworkEndpoint(c.Host, c.Port)) << c.Text;
    }
}

TEST(EndpointList, TryParseRefusesBadTextWithoutRaising) {
    // 0 and 65536 lie just outside the port range, 99999999999 does not fit in 32 bits, and
    // "[]:80" has no host left once the brackets are gone.
    for (const char* text : {"", "host", ":1234", "host:", "host:0", "host:65536", "host:-1", "host:x", "[]:80",
                             "host:1 2", "host:99999999999"}) {
        // Starts out holding a list, so the second check proves that a failed parse clears the
        // result.
        std::optional<EndpointList> list = EndpointList();
        EXPECT_FALSE(EndpointList::TryParse(text, list)) << text;
        EXPECT_FALSE(list) << text;
    }
}

TEST(EndpointList, ConstructionAndTextForm) {
    EXPECT_THROW(EndpointList(std::vector<NetworkEndpoint>{}), ArgumentError);
    // The default list is a placeholder whose port 0 TryParse would refuse.
    const EndpointList placeholder;
    ASSERT_EQ(placeholder.Count(), 1u);
    EXPECT_EQ(placeholder.Endpoints()[0].Host(), EndpointList::DefaultHost);
    EXPECT_EQ(placeholder.Endpoints()[0].Port(), 0);

    EXPECT_EQ(EndpointList::CreateSingle("example", 1234).ToString(), "example:1234");
    const EndpointList two({NetworkEndpoint("example", 1), NetworkEndpoint("::1", 2)});
    EXPECT_EQ(two.ToString(), "example:1, [::1]:2");
}

TEST(EndpointList, ResolveAllKeepsEntryAndAddressOrderAndSkipsFailures) {
    const TableResolver resolver({
        {"two", {Address("127.0.0.2"), Address("::1")}},
        {"one", {Address("127.0.0.1")}},
    });
    // The unknown host stands in the middle, so the entry after it shows that one failure does not
    // end the work. Host "two" has two addresses, and both get its port 100.
    const EndpointList list(
        {NetworkEndpoint("two", 100), NetworkEndpoint("missing", 200), NetworkEndpoint("one", 300)});
    const std::vector<IpEndPoint> resolved = list.ResolveAll(resolver);
    const std::vector<IpEndPoint> expected = {IpEndPoint(Address("127.0.0.2"), 100), IpEndPoint(Address("::1"), 100),
                                              IpEndPoint(Address("127.0.0.1"), 300)};
    EXPECT_EQ(resolved, expected);
    EXPECT_TRUE(EndpointList::CreateSingle("missing", 1).ResolveAll(resolver).empty());
}

TEST(EndpointList, ResolveAllWithoutAResolverUsesTheCurrentOne) {
    auto fake = std::make_shared<TableResolver>(
        std::map<std::string, std::vector<IpAddress>>{{"game.test", {Address("127.0.0.1")}}});
    // The current resolver is shared by the whole process, so the old one is kept and put back
    // before the checks.
    std::shared_ptr<const HostNameResolver> previous = HostNameResolver::SetCurrent(fake);
    const std::vector<IpEndPoint> resolved = EndpointList::CreateSingle("game.test", 4500).ResolveAll();
    HostNameResolver::SetCurrent(previous);
    EXPECT_EQ(resolved, std::vector<IpEndPoint>{IpEndPoint(Address("127.0.0.1"), 4500)});
    EXPECT_EQ(HostNameResolver::Current(), previous);
}

TEST(HostNameResolver, TheSystemResolverReadsAddressTextsWithoutALookup) {
    EXPECT_EQ(HostNameResolver::System()->Resolve("127.0.0.1"), std::vector<IpAddress>{Address("127.0.0.1")});
    EXPECT_EQ(HostNameResolver::System()->Resolve("::1"), std::vector<IpAddress>{Address("::1")});
}

TEST(IpEndPoint, TextFormsParseBack) {
    struct Case {
        const char* Text;
        const char* Address;
        int32_t Port;
    };
    // A missing port reads as 0. A bare ::1 is the whole address here, whereas
    // EndpointList::TryParse splits it at its last colon.
    const Case cases[] = {
        {"127.0.0.1:80", "127.0.0.1", 80},
        {"127.0.0.1", "127.0.0.1", 0},
        {"[::1]:65535", "::1", 65535},
        {"::1", "::1", 0},
        {"[::1]", "::1", 0},
    };
    for (const Case& c : cases) {
        std::optional<IpEndPoint> parsed = IpEndPoint::TryParse(c.Text);
        ASSERT_TRUE(parsed) << c.Text;
        EXPECT_EQ(*parsed, IpEndPoint(Address(c.Address), c.Port)) << c.Text;
    }
    // Brackets go with IPv6 only, need their closing half, and may be followed only by a colon and
    // port or by the end. Host names fail because nothing is looked up.
    for (const char* text : {"", "127.0.0.1:", "127.0.0.1:65536", "127.0.0.1:-1", "[127.0.0.1]:80", "[::1]80", "[::1",
                             "host:80", "1.2.3:80", "::1:80x"})
        EXPECT_FALSE(IpEndPoint::TryParse(text)) << text;
    EXPECT_EQ(IpEndPoint(Address("::1"), 80).ToString(), "[::1]:80");
    EXPECT_EQ(IpEndPoint(Address("10.0.0.1"), 80).ToString(), "10.0.0.1:80");
    EXPECT_THROW(IpEndPoint(Address("::1"), 65536), ArgumentOutOfRangeError);
}

} // namespace EndpointListTests
} // namespace Veltor
