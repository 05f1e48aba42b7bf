/*
 * Sends requests through CurlHttpClient to a loopback server and checks what arrives and what the
 * client hands back. The handlers record each request or count their calls, so the tests can tell
 * a request that never happened from one that was answered. Extras are given per call, and the
 * client is expected to keep none of them for the next one.
 */
#include "Veltor.Game/Web/CurlHttpClient.h"

#include "TestSupport/Network/LoopbackHttpServer.h"
#include "Veltor.Game/Support/Errors.h"

#include <gtest/gtest.h>

namespace Veltor {
namespace HttpRequestExtrasTests {

TEST(HttpRequestExtrasTests, HeadersAndBodyGoWithTheirRequestOnly) {
    Testing::LoopbackHttpServer server;
    std::vector<std::string> seen;
    server.Server().Post("/echo", [&](const httplib::Request& request, httplib::Response& response) {
        seen.push_back("POST " + request.get_header_value("X-Token") + " " + request.get_header_value("Content-Type") +
                       " " + request.body);
        response.set_content("posted", "text/plain");
    });
    server.Server().Get("/echo", [&](const httplib::Request& request, httplib::Response& response) {
        seen.push_back("GET " + request.get_header_value("X-Token"));
        response.set_content("got", "text/plain");
    });
    server.Start();
    CurlHttpClient client;
    HttpRequestExtras extras;
    extras.Headers = {{"X-Token", "secret"}};
    // A body turns the request into a POST, which is why the first handler answers; extras without
    // a body go out as a GET, as in the redirect test.
    extras.Body = "a=1";
    extras.ContentType = "text/plain";
    HttpResponse posted = client.SendWhole(server.Address("/echo"), extras, 1024);
    // Uses the same client right after the POST, so a header or body left over from it would show
    // up here.
    HttpResponse got = client.GetWhole(server.Address("/echo"), 1024);
    EXPECT_EQ(std::string(posted.Body.begin(), posted.Body.end()), "posted");
    EXPECT_EQ(std::string(got.Body.begin(), got.Body.end()), "got");
    // For a header that is absent httplib gives an empty text, hence the bare "GET " with its
    // trailing blank.
    EXPECT_EQ(seen, (std::vector<std::string>{"POST secret text/plain a=1", "GET "}));
}

// A redirect would carry a request (and its headers) to an address the
// caller never checked, so the answer is handed back as it stands.
TEST(HttpRequestExtrasTests, ARedirectIsNotFollowedAndABodyPastTheCapFails) {
    Testing::LoopbackHttpServer server;
    int followed = 0;
    server.Server().Get("/moved", [&](const httplib::Request&, httplib::Response& response) {
        response.status = 302;
        response.set_header("Location", server.Address("/elsewhere"));
    });
    server.Server().Get("/elsewhere", [&](const httplib::Request&, httplib::Response& response) {
        ++followed;
        response.set_content("followed", "text/plain");
    });
    server.Server().Get("/large", [](const httplib::Request&, httplib::Response& response) {
        response.set_content(std::string(2048, 'x'), "text/plain");
    });
    server.Start();
    CurlHttpClient client;
    HttpRequestExtras extras;
    extras.Headers = {{"X-Token", "secret"}};
    const HttpResponse moved = client.SendWhole(server.Address("/moved"), extras, 1024);
    EXPECT_EQ(moved.Head.StatusCode, 302);
    // Status 302 alone would not prove that the target was left alone; the counter does.
    EXPECT_EQ(followed, 0);
    EXPECT_THROW(client.GetWhole(server.Address("/large"), 1024), IoError);
    // The cap is inclusive: the same 2048 bytes fail at 1024 and pass at exactly 2048.
    EXPECT_EQ(client.GetWhole(server.Address("/large"), 2048).Body.size(), 2048u);
}

TEST(HttpRequestExtrasTests, HeadersThatWouldSplitTheRequestAreRefused) {
    CurlHttpClient client;
    // A line break in a value or a name would start a new header line, a colon would move the
    // border between name and value, and an empty name leaves nothing to send.
    const std::pair<std::string, std::string> refused[] = {
        {"X-Token", "a\r\nX-Other: b"}, {"X-Bad\nName", "v"}, {"X:Colon", "v"}, {"", "v"}};
    for (const auto& header : refused) {
        SCOPED_TRACE(header.first);
        HttpRequestExtras extras;
        extras.Headers = {header};
        // The address has no listener, and a failed connection is an IoError, so an ArgumentError
        // shows that the headers are checked before any connection is tried.
        EXPECT_THROW(client.SendWhole(Testing::UnusedLoopbackAddress("/"), extras, 1024), ArgumentError);
    }
}

} // namespace HttpRequestExtrasTests
} // namespace Veltor
