// How the client takes answers that are cut short or oversized: each is a
// failed request that says what was wrong with the answer.

#include "Veltor.Game/Web/CurlHttpClient.h"

#include "Veltor.Game/Support/Errors.h"

#include <curl/curl.h>
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <thread>

namespace Veltor {
namespace CurlHttpClientReplyTests {

// Answers one connection on 127.0.0.1 with the given bytes, exactly as they
// stand, once the request's head has arrived, and then closes it.
class RawAnswerServer {
public:
    explicit RawAnswerServer(std::string answer) : answer_(std::move(answer)) {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system pick a free port; getsockname below reads back which one it was,
        // for Address.
        address.sin_port = 0;
        EXPECT_EQ(::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        // Listening starts before the constructor returns, so a client may connect at once even if
        // the thread has not reached accept yet.
        EXPECT_EQ(::listen(listener_, 1), 0);
        socklen_t length = sizeof address;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        // Started last, because Serve uses the listener that the lines above prepare.
        thread_ = std::jthread([this] { Serve(); });
    }
    ~RawAnswerServer() {
        // Unblocks an accept that never got a connection.
        ::shutdown(listener_, SHUT_RDWR);
        // The join must come before the close, so that Serve is no longer using the listener when
        // its descriptor is released.
        thread_.join();
        ::close(listener_);
    }

    std::string Address() const { return fmt::format("http://127.0.0.1:{}/answer", port_); }

private:
    void Serve() {
        const int connection = ::accept(listener_, nullptr, nullptr);
        // A negative result is also the way out when the destructor shuts down the listener before
        // a client has connected.
        if (connection < 0) return;
        std::string request;
        char buffer[4096];
        // The head may arrive in several pieces, so the blank line that ends it is searched for in
        // all the text gathered so far.
        while (request.find("\r\n\r\n") == std::string::npos) {
            const ssize_t got = ::recv(connection, buffer, sizeof buffer, 0);
            if (got <= 0) break;
            request.append(buffer, static_cast<std::size_t>(got));
        }
        for (std::size_t sent = 0; sent < answer_.size();) {
            // send may take only part of the bytes, so the loop goes on from sent. MSG_NOSIGNAL
            // turns a closed peer into an error return; otherwise SIGPIPE could end the test
            // process.
            const ssize_t put = ::send(connection, answer_.data() + sent, answer_.size() - sent, MSG_NOSIGNAL);
            if (put <= 0) break;
            sent += static_cast<std::size_t>(put);
        }
        ::shutdown(connection, SHUT_WR);
        // Drains what the client may still send, so that the close is clean.
        while (::recv(connection, buffer, sizeof buffer, 0) > 0) {
        }
        ::close(connection);
    }

    std::string answer_;
    int listener_ = -1;
    uint16_t port_ = 0;
    std::jthread thread_;
};

struct Outcome {
    std::string Error; // empty when the request went through
    int32_t Status = 0;
    std::string Body;
    // Counts calls of the head handler: 0 shows that a refused answer was never handed on, and
    // more than 1 would show a repeat.
    int Heads = 0;
};

// Serves the answer to one fresh client and gathers what came of it. The server takes a single
// connection, so each answer needs its own call.
Outcome Request(const std::string& answer) {
    RawAnswerServer server(answer);
    CurlHttpClient client;
    Outcome outcome;
    try {
        client.Get(
            server.Address(), 1 << 20,
            [&](const HttpResponseHead& head) {
                ++outcome.Heads;
                outcome.Status = head.StatusCode;
                // True lets the transfer go on to the body.
                return true;
            },
            [&](std::span<const uint8_t> bytes) { outcome.Body.append(bytes.begin(), bytes.end()); });
    } catch (const IoError& error) {
        // Only IoError counts as a failed request; an exception of another type leaves this
        // function and fails the test.
        outcome.Error = error.what();
    }
    return outcome;
}

TEST(CurlHttpClientReplyTests, CompleteAnswersGoThrough) {
    Outcome plain = Request("HTTP/1.1 200 OK\r\nContent-Length: 5\r\nConnection: close\r\n\r\nhello");
    EXPECT_EQ(plain.Error, "");
    EXPECT_EQ(plain.Status, 200);
    EXPECT_EQ(plain.Body, "hello");

    // An answer without a body still has to deliver its head, once.
    Outcome empty = Request("HTTP/1.1 204 No Content\r\nConnection: close\r\n\r\n");
    EXPECT_EQ(empty.Error, "");
    EXPECT_EQ(empty.Status, 204);
    EXPECT_EQ(empty.Heads, 1);
}

TEST(CurlHttpClientReplyTests, AHeadCutShortFailsTheRequest) {
    // The cuts fall inside a header line, after the status line, and after a complete header. In
    // none of them has the blank line arrived that ends a head.
    for (const std::string answer : {"HTTP/1.1 200 OK\r\nContent-Type: text/pl", "HTTP/1.1 200 OK\r\n",
                                     "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n"}) {
        Outcome cut = Request(answer);
        EXPECT_NE(cut.Error.find("ended within its head"), std::string::npos) << cut.Error;
        EXPECT_EQ(cut.Heads, 0) << answer;
        EXPECT_EQ(cut.Body, "");
    }
}

TEST(CurlHttpClientReplyTests, AnOversizedHeadIsNamedAsSuch) {
    const std::string expected = fmt::format("its head is larger than {} bytes", CURL_MAX_HTTP_HEADER);
    // One line of 200 KiB, and the same in many short lines.
    std::string oneLine = "HTTP/1.1 200 OK\r\nX-Large: " + std::string(200 * 1024, 'a') + "\r\n\r\nhello";
    std::string manyLines = "HTTP/1.1 200 OK\r\n";
    // Each line takes at least 10 + 90 + 2 = 102 bytes, so 2048 of them come to 208,896 or more.
    // No single line is long, so only a limit on the head as a whole can catch this.
    for (int i = 0; i < 2048; ++i) manyLines += fmt::format("X-Line-{}: {}\r\n", i, std::string(90, 'b'));
    manyLines += "Content-Length: 5\r\n\r\nhello";
    for (const std::string& answer : {oneLine, manyLines}) {
        Outcome large = Request(answer);
        EXPECT_NE(large.Error.find(expected), std::string::npos) << large.Error;
        // libcurl may report an oversized head as a lack of memory; the client's message must name
        // the real cause.
        EXPECT_EQ(large.Error.find("memory"), std::string::npos) << large.Error;
        EXPECT_EQ(large.Heads, 0);
    }
}

// A head whose length cannot be trusted is refused, naming the header and
// what it held; none of the body is handed on.
TEST(CurlHttpClientReplyTests, AnswersWhoseLengthCannotBeTrustedAreRefused) {
    struct Case {
        const char* Lines;
        const char* Message; // empty: the answer goes through
    };
    // Repeated lengths pass when they agree, whether in two headers or in one comma-separated
    // list, and header names match in either letter case. Differing, negative, blank, partly
    // numeric or overflowing values are refused.
    const Case cases[] = {
        {"Content-Length: -5\r\n", "its Content-Length header holds a value that is not a length"},
        {"Content-Length: \r\n", "its Content-Length header holds a value that is not a length"},
        {"Content-Length: 5\r\nContent-Length: 3\r\n", "its Content-Length headers give different lengths: '5', '3'."},
        {"Content-Length: 3\r\nX-Other: 1\r\ncontent-length: 5\r\n",
         "its Content-Length headers give different lengths: '3', '5'."},
        {"Content-Length: 5, 3\r\n", "its Content-Length headers give different lengths: '5, 3'."},
        {"Content-Length: 5abc\r\n", "its Content-Length header holds '5abc', which is not a length."},
        {"Content-Length: 99999999999999999999\r\n",
         "its Content-Length header holds '99999999999999999999', which is not a length."},
        {"Content-Length: 5\r\nContent-Length: 5\r\n", ""},
        {"Content-Length:  5, 5 \r\n", ""},
    };
    for (const Case& c : cases) {
        // The body is always the five bytes of hello, so the accepted cases, which all state 5,
        // must return it whole.
        const Outcome outcome =
            Request(std::string("HTTP/1.1 200 OK\r\n") + c.Lines + "Connection: close\r\n\r\nhello");
        if (std::string_view(c.Message).empty()) {
            EXPECT_EQ(outcome.Error, "") << c.Lines;
            EXPECT_EQ(outcome.Body, "hello") << c.Lines;
            continue;
        }
        EXPECT_NE(outcome.Error.find("was refused: "), std::string::npos) << outcome.Error;
        EXPECT_NE(outcome.Error.find(c.Message), std::string::npos) << outcome.Error;
        // The connection does close after each answer, but the message must blame the length and
        // not the closing.
        EXPECT_EQ(outcome.Error.find("closed"), std::string::npos) << outcome.Error;
        EXPECT_EQ(outcome.Heads, 0) << c.Lines;
        EXPECT_EQ(outcome.Body, "") << c.Lines;
    }
}

} // namespace CurlHttpClientReplyTests
} // namespace Veltor
