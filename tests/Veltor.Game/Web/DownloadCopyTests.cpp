/*
 * Checks how a response body is copied to a stream with progress reports, and that web clients
 * made by the shared handler reuse a connection. PiecesClient stands in for the network and
 * delivers a body in chosen pieces, so the sequence of reports can be compared exactly. Each
 * report holds the total length, the bytes copied and a percentage, with -1 as the total when the
 * length is not known. Two further tests use a real loopback server.
 */
#include "Veltor.Game/Web/DownloadCopy.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/MemoryStream.h"
#include "Veltor.Game/Web/CurlHttpClient.h"
#include "Veltor.Game/Web/SharedWebHandler.h"

#include "TestSupport/Network/LoopbackHttpServer.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace Veltor {
namespace DownloadCopyTests {

using Report = std::tuple<int64_t, int64_t, int32_t>;

// Hands the body over in the given pieces.
class PiecesClient final : public HttpClient {
public:
    PiecesClient(int64_t length, std::vector<std::size_t> pieces) : length_(length), pieces_(std::move(pieces)) {}
    void Get(const std::string&, int64_t, const HeadHandler& onHead, const BodyHandler& onBody) override {
        HttpResponseHead head;
        head.StatusCode = 200;
        head.ContentLength = length_;
        // A head handler that returns false declines the body, so no piece is delivered.
        if (!onHead(head)) return;
        for (std::size_t n : pieces_) {
            std::vector<uint8_t> bytes(n, 7);
            onBody(bytes);
            // Runs between pieces, which lets a test cancel at a known point of the transfer.
            if (afterPiece) afterPiece();
        }
    }
    std::function<void()> afterPiece;

private:
    int64_t length_;
    std::vector<std::size_t> pieces_;
};

std::vector<Report> Copy(HttpClient& client, MemoryStream& output, std::stop_token token = {}) {
    std::vector<Report> reports;
    CopyResponseWithProgress(
        client, "http://127.0.0.1/", 1 << 20, token, output,
        [&](int64_t total, int64_t copied, int32_t percent) { reports.emplace_back(total, copied, percent); });
    return reports;
}

TEST(DownloadCopy, ReportsPerPieceOfAtMost8192BytesAndOnceAtTheEnd) {
    // A body of 8193 bytes is split into 8192 and 1: the first report gives 8192 * 100 / 8193,
    // rounded down to 99, the second 100, and the closing one repeats 100. With an unknown length
    // the pieces of 3000 and 2000 bring no reports of their own, only the closing one with 5000.
    // An empty body also gets just the closing report.
    const struct {
        int64_t length;
        std::vector<std::size_t> pieces;
        std::vector<Report> expected;
    } cases[] = {
        {8192, {8192}, {{8192, 8192, 100}, {8192, 8192, 100}}},
        {-1, {3000, 2000}, {{-1, 5000, 100}}},
        {8193, {8193}, {{8193, 8192, 99}, {8193, 8193, 100}, {8193, 8193, 100}}},
        {0, {}, {{0, 0, 100}}},
    };
    for (const auto& c : cases) {
        PiecesClient client(c.length, c.pieces);
        MemoryStream output;
        EXPECT_EQ(Copy(client, output), c.expected) << c.length;
    }
}

TEST(DownloadCopy, ACancelledCopyReportsTheEndAndThenRaises) {
    PiecesClient client(30000, {10000, 10000, 10000});
    std::stop_source source;
    // The stop is requested once the first 10000 bytes have been handed over, so the copy can
    // notice it only when the second piece comes.
    client.afterPiece = [&] { source.request_stop(); };
    MemoryStream output;
    std::vector<Report> reports;
    EXPECT_THROW(CopyResponseWithProgress(client, "x", 1 << 20, source.get_token(), output,
                                          [&](int64_t t, int64_t c, int32_t p) { reports.emplace_back(t, c, p); }),
                 OperationCanceledError);
    // The first piece arrived whole; the rest was never written.
    EXPECT_EQ(output.Bytes().size(), 10000u);
    ASSERT_FALSE(reports.empty());
    // The closing report says 100 percent although 10000 of 30000 bytes were copied, so the
    // percentage alone does not prove a complete copy.
    EXPECT_EQ(reports.back(), Report(30000, 10000, 100));
}

TEST(DownloadCopy, CopiesAChunkedAnswerOverLoopback) {
    Testing::LoopbackHttpServer server;
    server.Server().Get("/file", [](const httplib::Request&, httplib::Response& response) {
        // A chunked answer carries no Content-Length, which is why the report below has -1 as its
        // total.
        response.set_chunked_content_provider("application/octet-stream", [](size_t, httplib::DataSink& sink) {
            const std::string body(5000, 'x');
            sink.write(body.data(), body.size());
            sink.done();
            return true;
        });
    });
    server.Start();
    CurlHttpClient client;
    MemoryStream output;
    std::vector<Report> reports;
    const HttpResponseHead head =
        CopyResponseWithProgress(client, server.Address("/file"), 1 << 20, {}, output,
                                 [&](int64_t t, int64_t c, int32_t p) { reports.emplace_back(t, c, p); });
    EXPECT_EQ(head.StatusCode, 200);
    EXPECT_EQ(output.Bytes().size(), 5000u);
    EXPECT_EQ(reports, (std::vector<Report>{{-1, 5000, 100}}));
}

} // namespace DownloadCopyTests
} // namespace Veltor

namespace Veltor {
namespace DownloadCopyTests {

// Tells connections apart by the client's port as the server sees it: a new connection would
// normally come from another port.
TEST(SharedWebHandler, ASecondClientReusesTheFirstOnesConnection) {
    Testing::LoopbackHttpServer server;
    std::mutex lock;
    std::vector<int> ports;
    server.Server().Get("/ping", [&](const httplib::Request& request, httplib::Response& response) {
        {
            // The handler runs on a server thread while the test reads ports on its own, so both
            // take the lock.
            std::lock_guard guard(lock);
            ports.push_back(request.remote_port);
        }
        response.set_content("pong", "text/plain");
    });
    server.Start();
    for (int i = 0; i < 2; ++i) {
        // Each client is destroyed at the end of its round, so the connection must outlive the
        // client that opened it to serve the second one.
        std::unique_ptr<HttpClient> client = SharedWebHandler::CreateClient();
        const HttpResponse response = client->GetWhole(server.Address("/ping"), 100);
        EXPECT_EQ(std::string(response.Body.begin(), response.Body.end()), "pong");
    }
    std::lock_guard guard(lock);
    ASSERT_EQ(ports.size(), 2u);
    EXPECT_EQ(ports[0], ports[1]);
}

} // namespace DownloadCopyTests
} // namespace Veltor
