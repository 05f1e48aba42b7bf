// What the client refuses to talk to: a server whose certificate it cannot
// verify, and any scheme but http and https.

#include "Veltor.Game/Web/CurlHttpClient.h"

#include "TestSupport/Files/FileText.h"
#include "TestSupport/Network/LoopbackHttpServer.h"
#include "TestSupport/Network/SelfSignedCertificate.h"
#include "TestSupport/Files/TempDirectory.h"
#include "Veltor.Game/Support/Errors.h"

#include <curl/curl.h>
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Veltor {
namespace CurlHttpClientSecurityTests {

using ::testing::HasSubstr;

// The error the request raised, or "" when it went through; the callbacks'
// calls are counted in calls.
std::string RequestError(CurlHttpClient& client, const std::string& address, int& calls) {
    try {
        client.Get(
            address, 1024,
            [&calls](const HttpResponseHead&) {
                ++calls;
                return true;
            },
            [&calls](std::span<const uint8_t>) { ++calls; });
    } catch (const IoError& error) {
        return error.what();
    }
    return "";
}

// A plain libcurl GET that trusts the one certificate file, and checks the
// peer and its name as the engine's client does.
std::string TrustingGet(const std::string& address, const std::filesystem::path& trusted) {
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
    std::string body;
    curl_easy_setopt(curl.get(), CURLOPT_URL, address.c_str());
    curl_easy_setopt(curl.get(), CURLOPT_CAINFO, trusted.c_str());
    curl_easy_setopt(curl.get(), CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl.get(), CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(
        curl.get(), CURLOPT_WRITEFUNCTION, +[](char* data, size_t size, size_t count, void* user) {
            static_cast<std::string*>(user)->append(data, size * count);
            return size * count;
        });
    curl_easy_setopt(curl.get(), CURLOPT_WRITEDATA, &body);
    CURLcode result = curl_easy_perform(curl.get());
    EXPECT_EQ(result, CURLE_OK) << curl_easy_strerror(result);
    return body;
}

TEST(CurlHttpClientSecurityTests, AnUntrustedCertificateFailsTheRequestBeforeAnyAnswer) {
    Testing::SelfSignedCertificate identity;
    Testing::LoopbackHttpServer server(identity);
    server.Server().Get("/hello", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("hello", "text/plain");
    });
    server.Start();
    const std::string address = server.Address("/hello");
    CurlHttpClient client;
    int calls = 0;
    EXPECT_EQ(RequestError(client, address, calls),
              fmt::format("The request of {} failed: {}", address, curl_easy_strerror(CURLE_PEER_FAILED_VERIFICATION)));
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(server.Requests().empty());

    // The same server answers a client that trusts its certificate for
    // 127.0.0.1: verification alone stood in the way.
    EXPECT_EQ(TrustingGet(address, identity.CertificateFile()), "hello");
    EXPECT_EQ(server.Requests(), (std::vector<std::string>{"/hello"}));
}

TEST(CurlHttpClientSecurityTests, OnlyHttpAndHttpsAreSpoken) {
    Testing::LoopbackHttpServer server;
    server.Server().Get("/x", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("answer", "text/plain");
    });
    server.Start();
    Testing::TempDirectory folder;
    Testing::WriteFileText(folder.Path() / "private.txt", "private");
    const std::string hostPort = server.Address("").substr(std::string_view("http://").size());
    const std::string refused[] = {
        "file://" + (folder.Path() / "private.txt").string(),
        "ftp://" + hostPort + "/x",
        "dict://" + hostPort + "/x",
        "gopher://" + hostPort + "/x",
        "telnet://" + hostPort,
        "FILE://" + (folder.Path() / "private.txt").string(),
    };
    CurlHttpClient client;
    for (const std::string& address : refused) {
        SCOPED_TRACE(address);
        int calls = 0;
        EXPECT_THAT(RequestError(client, address, calls), HasSubstr(curl_easy_strerror(CURLE_UNSUPPORTED_PROTOCOL)));
        EXPECT_EQ(calls, 0);
    }
    EXPECT_TRUE(server.Requests().empty());
    // The same client still speaks http afterwards.
    EXPECT_EQ(client.GetWhole(server.Address("/x"), 1024).BodyText(), "answer");
}

} // namespace CurlHttpClientSecurityTests
} // namespace Veltor
