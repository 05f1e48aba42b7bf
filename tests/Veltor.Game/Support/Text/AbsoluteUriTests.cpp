/*
 * A table of accepted texts checks the scheme, host, port and remainder that AbsoluteUri reads,
 * and a list of refused texts must fail both in Parse, by exception, and in TryParse, by a false
 * result.
 */
#include "Veltor.Game/Support/Text/AbsoluteUri.h"

#include "Veltor.Game/Support/Errors.h"

#include <gtest/gtest.h>

namespace Veltor {
namespace AbsoluteUriTests {

TEST(AbsoluteUri, ReadsSchemeHostAndPort) {
    struct Case {
        std::string text, scheme, host;
        int32_t port;
        std::string rest;
    };
    // Outer blanks and the user part are dropped, and the scheme is lowered while the host keeps
    // its case. Without a port, http gives 80 and https 443; the other schemes here give -1. The
    // brackets round an IPv6 host are removed.
    const Case cases[] = {
        {"veltor://example.org:1234", "veltor", "example.org", 1234, ""},
        {"  HTTP://user:pw@Example.org/lobby?x=1  ", "http", "Example.org", 80, "/lobby?x=1"},
        {"https://127.0.0.1", "https", "127.0.0.1", 443, ""},
        {"veltor://[::1]:65535/", "veltor", "::1", 65535, "/"},
        {"veltor://host:", "veltor", "host", -1, ""},
        {"mailto:someone", "mailto", "", -1, "someone"},
        {"file:///tmp/x", "file", "", -1, "/tmp/x"},
    };
    for (const Case& c : cases) {
        AbsoluteUri uri = AbsoluteUri::Parse(c.text);
        EXPECT_EQ(uri.Scheme, c.scheme) << c.text;
        EXPECT_EQ(uri.Host, c.host) << c.text;
        EXPECT_EQ(uri.Port, c.port) << c.text;
        EXPECT_EQ(uri.Rest, c.rest) << c.text;
    }
}

TEST(AbsoluteUri, RefusesWhatIsNoAbsoluteUri) {
    // Port 65535 is accepted above, so 65536 is the first one too high. A digit run too long for
    // int32_t must end in the same error and not wrap into range.
    for (const char* text : {"", "/lobby", "example.org", "1host://x", "ve ltor://x", "veltor://ho st:1",
                             "veltor://x:65536", "veltor://x:12a", "veltor://[::1", "veltor://[abc]:1",
                             "veltor://[::1]x", "veltor://h<st", "veltor://x:99999999999999"}) {
        EXPECT_THROW(AbsoluteUri::Parse(text), FormatError) << text;
        EXPECT_FALSE(AbsoluteUri::TryParse(text)) << text;
    }
}

} // namespace AbsoluteUriTests
} // namespace Veltor
