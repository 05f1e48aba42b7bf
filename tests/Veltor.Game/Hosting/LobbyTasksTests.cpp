// The game host's advertising and the server browser's list fetch.

#include "Veltor.Game/Hosting/AdvertiseServerTask.h"
#include "Veltor.Game/Hosting/AdvertiseStatus.h"
#include "Veltor.Game/Hosting/FetchRecordListTask.h"

#include "TestSupport/CapturedLog.h"
#include "TestSupport/Network/LoopbackHttpServer.h"
#include "Veltor.Game/Support/Threading/GameThreadQueue.h"
#include "Veltor.Game/Web/CurlHttpClient.h"

#include <gtest/gtest.h>

namespace Veltor {
namespace LobbyTasksTests {

using Testing::LoopbackHttpServer;

// A reply reads as a signed code in brackets followed by a message. The message loses its leading
// blanks and control characters and ends at the first line break, so "[-2] Refused\nmore" gives -2
// and "Refused". A code that is missing, not a number or beyond int32, such as 99999999999, gives
// code 0 with the fallback message, while an empty reply gives code 0 with an empty message.
TEST(AdvertiseServerTaskTests, RepliesParseByHand) {
    struct Case {
        const char* Reply;
        int32_t Code;
        std::string Message;
    };
    const Case cases[] = {
        {"", 0, ""},
        {"[0] Listed", 0, "Listed"},
        {"[-2] Refused\nmore", -2, "Refused"},
        {"[7]  Odd\x01\x1b[31m red", 7, "Odd[31m red"},
        {"[x] nope", 0, std::string(AdvertiseServerTask::FallbackMessage)},
        {"[99999999999] big", 0, std::string(AdvertiseServerTask::FallbackMessage)},
        {"no brackets", 0, std::string(AdvertiseServerTask::FallbackMessage)},
        {"[] empty", 0, std::string(AdvertiseServerTask::FallbackMessage)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Reply);
        AdvertiseServerTask::Reply reply = AdvertiseServerTask::ParseReply(c.Reply);
        EXPECT_EQ(reply.Code, c.Code);
        EXPECT_EQ(reply.Message, c.Message);
    }
}

struct AdvertisingServer {
    AdvertisingServer() {
        // The handler captures this and reads the reply member at each request. A test may
        // therefore set reply after construction, but the object must stay where it was built.
        server.Server().Post("/advertise", [this](const httplib::Request& request, httplib::Response& response) {
            bodies.push_back(request.body);
            response.set_content(reply, "text/plain");
        });
        server.Start();
    }
    std::vector<std::string> Run(bool report, std::string address = {}) {
        // Both flags are set before the task starts, as it expects of its caller. Run works on the
        // calling thread, so RequestActive must be cleared again by the time it returns, after a
        // failed post as well as after an answered one.
        status->ReportReply = report;
        status->RequestActive = true;
        AdvertiseServerTask(CurlHttpClient::Factory(), address.empty() ? server.Address("/advertise") : address,
                            "Name: evening", status)
            .Run();
        EXPECT_FALSE(status->RequestActive);
        return status->StatusLines();
    }
    LoopbackHttpServer server;
    std::string reply;
    std::vector<std::string> bodies;
    // Shared by every Run on this object, so the status lines of several posts add up.
    std::shared_ptr<AdvertiseStatus> status = std::make_shared<AdvertiseStatus>();
};

TEST(AdvertiseServerTaskTests, ReplyCodesBecomeStatusLines) {
    const std::string first(AdvertiseServerTask::ReplyLine);
    const std::string warning(AdvertiseServerTask::WarningLine);
    struct Case {
        const char* Reply;
        std::vector<std::string> Lines;
    };
    // Code 0 adds nothing to the reply line, a negative code adds one text, and a positive code
    // adds a text and the warning line. A code that CodeText knows shows that text instead of the
    // reply's own message; -40 and 9 fall back to the message, in which a tab has become a blank.
    const Case cases[] = {
        {"", {first}},
        {"[0] fine", {first}},
        {"[-2] refused", {first, std::string(*AdvertiseServerTask::CodeText(-2))}},
        {"[-40] Custom\treason", {first, "Custom reason"}},
        {"[1] check", {first, std::string(*AdvertiseServerTask::CodeText(1)), warning}},
        {"[9] unknown", {first, "unknown", warning}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Reply);
        // A new server and status for each row, because the lines of the row before would
        // otherwise still be in the list.
        AdvertisingServer advertising;
        advertising.reply = c.Reply;
        EXPECT_EQ(advertising.Run(true), c.Lines);
        EXPECT_FALSE(advertising.status->ReportReply);
        EXPECT_EQ(advertising.bodies, (std::vector<std::string>{"Name: evening"}));
    }
}

TEST(AdvertiseServerTaskTests, AnUnwantedReplyIsNeitherLoggedNorShownAndAFailureAddsItsLine) {
    Testing::CapturedLog log;
    AdvertisingServer advertising;
    advertising.reply = "[-2] refused";
    EXPECT_TRUE(advertising.Run(false).empty());
    EXPECT_EQ(advertising.bodies.size(), 1u);
    EXPECT_TRUE(log.Lines().empty());
    // The run before added no line, so the failure line stands alone here: without an answer there
    // is no reply line either.
    EXPECT_EQ(advertising.Run(true, Testing::UnusedLoopbackAddress("/advertise")),
              (std::vector<std::string>{std::string(AdvertiseServerTask::FailureLine)}));
    EXPECT_EQ(log.Lines().size(), 1u);
}

// The host posts after every lobby change: players hear of an unreachable
// service once, and again only once it answered in between.
TEST(AdvertiseServerTaskTests, TheFailureLineIsAddedOnceUntilTheServiceAnswersAgain) {
    Testing::CapturedLog log;
    AdvertisingServer advertising;
    const std::string unreachable = Testing::UnusedLoopbackAddress("/advertise");
    const std::vector<std::string> once = {std::string(AdvertiseServerTask::FailureLine)};
    EXPECT_EQ(advertising.Run(true, unreachable), once);
    EXPECT_EQ(advertising.Run(true, unreachable), once);
    EXPECT_EQ(advertising.Run(false, unreachable), once);
    EXPECT_EQ(log.Lines().size(), 3u) << "every failure is logged";
    // An answer with reporting off adds no line, yet it ends the silence about failures. The next
    // unreachable post therefore adds a second failure line, which makes two in all.
    EXPECT_EQ(advertising.Run(false), once);
    EXPECT_EQ(advertising.Run(false, unreachable),
              (std::vector<std::string>(2, std::string(AdvertiseServerTask::FailureLine))));
}

class FakeBrowser final : public ServerListOwner {
public:
    const GameListing::LocalContent& LocalContent() const override { return local; }
    // A value, even an empty list, is an answer that was read; nullopt is a fetch that gave none.
    // Each call replaces what the one before left.
    void ReceiveListings(std::optional<std::vector<GameListing>> l) override { listings = std::move(l); }
    void RefreshFinished(bool succeeded) override { results.push_back(succeeded); }
    GameListing::LocalContent local;
    std::optional<std::vector<GameListing>> listings;
    std::vector<bool> results;
};

TEST(FetchRecordListTaskTests, ListingsWithoutAnAddressAreDroppedInDocumentOrderOnTheGameThread) {
    ReplaceSharedDelayedActionQueue();
    LoopbackHttpServer server;
    int status = 200;
    // The handler reads status by reference, so the later change to 503 takes effect without a
    // second route.
    server.Server().Get("/games", [&](const httplib::Request&, httplib::Response& response) {
        response.status = status;
        response.set_content("Game@1:\n\tName: first\n\tAddress: 1.2.3.4:1234\n"
                             "Game@2:\n\tName: hidden\n"
                             "Game@3:\n\tName: third\n\tAddress: 5.6.7.8:1234\n",
                             "text/plain");
    });
    server.Start();
    auto browser = std::make_shared<FakeBrowser>();
    FetchRecordListTask(CurlHttpClient::Factory(), server.Address("/games"), browser).Run();
    // The task only queues its results. The browser hears nothing until RunDueDelayedActions runs
    // on this thread, which stands for the game thread.
    EXPECT_TRUE(browser->results.empty());
    RunDueDelayedActions();
    ASSERT_TRUE(browser->listings.has_value());
    ASSERT_EQ(browser->listings->size(), 2u);
    EXPECT_EQ((*browser->listings)[0].Name, "first");
    EXPECT_EQ((*browser->listings)[1].Name, "third");
    EXPECT_EQ(browser->results, (std::vector<bool>{true}));

    status = 503;
    FetchRecordListTask(CurlHttpClient::Factory(), server.Address("/games"), browser).Run();
    RunDueDelayedActions();
    // The body is the same readable list as before, but the 503 alone makes the fetch fail, and
    // nullopt replaces the two listings of the first fetch.
    EXPECT_FALSE(browser->listings.has_value());
    EXPECT_EQ(browser->results, (std::vector<bool>{true, false}));
}

TEST(FetchRecordListTaskTests, TheQueryNamesProtocolEngineAndContentAndTheAnswerIsCapped) {
    // Values are percent-encoded one by one: the blank in "0.9 beta" becomes %20 and the plus in
    // "1.0+a" becomes %2B, since a bare plus in a query is commonly read as a blank.
    EXPECT_EQ(FetchRecordListTask::QueryAddress("http://127.0.0.1:1/games", "0.9 beta", "tesk", "1.0+a"),
              "http://127.0.0.1:1/games?protocol=2&engine=0.9%20beta&mod=tesk&version=1.0%2Ba&");
    ReplaceSharedDelayedActionQueue();
    LoopbackHttpServer server;
    server.Server().Get("/games", [](const httplib::Request&, httplib::Response& response) {
        // One byte above the cap is enough to refuse the whole answer; no shortened list is
        // delivered.
        response.set_content(std::string(FetchRecordListTask::MaxAnswerBytes + 1, '#'), "text/plain");
    });
    server.Server().Get("/odd", [](const httplib::Request&, httplib::Response& response) {
        response.status = 200;
        response.set_content("Game@1:\n\tName: kept\n\tAddress: 1.2.3.4:1\nGame@2:\n\tMods: no-version\n",
                             "text/plain");
    });
    server.Start();
    Testing::CapturedLog log;
    auto browser = std::make_shared<FakeBrowser>();
    FetchRecordListTask(CurlHttpClient::Factory(), server.Address("/games"), browser).Run();
    RunDueDelayedActions();
    EXPECT_FALSE(browser->listings.has_value());
    EXPECT_EQ(browser->results, (std::vector<bool>{false}));
    // A bad entry ends the reading; what was read before stays.
    FetchRecordListTask(CurlHttpClient::Factory(), server.Address("/odd"), browser).Run();
    // The second game's Mods value has no version, which stops the reading there. The browser gets
    // the one listing read so far together with a false result, so listings and success are
    // separate answers.
    RunDueDelayedActions();
    ASSERT_TRUE(browser->listings.has_value());
    ASSERT_EQ(browser->listings->size(), 1u);
    EXPECT_EQ(browser->results, (std::vector<bool>{false, false}));
    // One line for the oversized answer and one for the bad entry. Neither may contain a line
    // break, although the text being read is full of them.
    ASSERT_EQ(log.Lines().size(), 2u);
    for (const std::string& line : log.Lines()) EXPECT_EQ(line.find('\n'), std::string::npos) << line;
}

} // namespace LobbyTasksTests
} // namespace Veltor
