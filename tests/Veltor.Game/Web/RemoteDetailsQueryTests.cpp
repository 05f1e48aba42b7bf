#include "Veltor.Game/Web/RemoteDetailsQuery.h"

#include "TestSupport/Network/LoopbackHttpServer.h"
#include "TestSupport/CapturedLog.h"
#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Web/CurlHttpClient.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <map>

namespace Veltor {
namespace RemoteDetailsQueryTests {

using Testing::CapturedLog;
using Testing::LoopbackHttpServer;

class FakeEntry final : public RemoteMapEntry {
public:
    explicit FakeEntry(std::string id) : Id(std::move(id)) {}
    int32_t DetailsStatus() const override { return Status.load(); }
    void UpdateFromRemote(int32_t status, const TextNode* details, const DetailsCallback& onDetails) override {
        std::lock_guard guard(Lock);
        Status = status;
        Title = details != nullptr ? std::string(details->Value().View()) : std::string();
        ++Updates;
        if (onDetails) onDetails(*this);
        Changed.notify_all();
    }

    std::string Id;
    std::atomic<int32_t> Status = Searching;
    std::string Title;
    int32_t Updates = 0;
    std::mutex Lock;
    std::condition_variable Changed;
};

class FakeCache final : public RemoteMapEntries {
public:
    RemoteMapEntry* FindEntry(std::string_view id) override {
        auto found = entries_.find(std::string(id));
        return found == entries_.end() ? nullptr : found->second.get();
    }
    FakeEntry& Add(const std::string& id) { return *(entries_[id] = std::make_unique<FakeEntry>(id)); }
    FakeEntry& operator[](const std::string& id) { return *entries_.at(id); }

private:
    std::map<std::string, std::unique_ptr<FakeEntry>> entries_;
};

std::vector<std::string> SplitIds(const std::string& text) {
    std::vector<std::string> ids;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t comma = text.find(',', start);
        if (comma == std::string::npos) comma = text.size();
        ids.push_back(text.substr(start, comma - start));
        start = comma + 1;
    }
    return ids;
}

// Answers every id except those starting with "gone", with the id as the value.
void AnswerKnownIds(LoopbackHttpServer& server) {
    server.Server().Get("/maps/details", [](const httplib::Request& request, httplib::Response& response) {
        std::string body;
        for (const std::string& id : SplitIds(request.get_param_value("ids")))
            if (id.rfind("gone", 0) != 0) body += id + ": title of " + id + "\n\tPlayers: 2\n";
        response.set_content(body, "text/plain");
    });
}

class RemoteDetailsQueryTest : public ::testing::Test {
protected:
    RemoteDetailsRequest Request(std::vector<std::string> ids) {
        RemoteDetailsRequest request;
        request.Ids = std::move(ids);
        request.BaseAddress = server.Address("/maps/");
        request.OnFailed = [this](RemoteMapEntry& entry) { failed.push_back(static_cast<FakeEntry&>(entry).Id); };
        return request;
    }

    CapturedLog log;
    LoopbackHttpServer server;
    FakeCache cache;
    std::vector<std::string> failed;
};

TEST_F(RemoteDetailsQueryTest, AsksInBatchesOfFiftyAndSetsUnansweredIdsToNotAvailable) {
    AnswerKnownIds(server);
    server.Start();
    std::vector<std::string> ids;
    for (int i = 0; i < 120; ++i) {
        ids.push_back((i % 7 == 3 ? "gone-" : "map-") + std::to_string(i));
        cache.Add(ids.back());
    }
    RunRemoteDetailsQuery(CurlHttpClient::Factory(), cache, Request(ids));

    std::vector<std::string> requests = server.Requests();
    ASSERT_EQ(requests.size(), 3u);
    std::vector<std::size_t> sizes;
    for (const std::string& request : requests) {
        ASSERT_EQ(request.rfind("/maps/details?format=tree&ids=", 0), 0u) << request;
        sizes.push_back(SplitIds(request.substr(request.find("ids=") + 4)).size());
    }
    EXPECT_EQ(sizes, (std::vector<std::size_t>{50, 50, 20}));
    for (const std::string& id : ids) {
        bool gone = id.rfind("gone", 0) == 0;
        EXPECT_EQ(cache[id].Status, gone ? RemoteMapEntry::NotAvailable : RemoteMapEntry::AvailableRemotely) << id;
        EXPECT_EQ(cache[id].Title, gone ? "" : "title of " + id);
    }
    EXPECT_TRUE(failed.empty());
}

TEST_F(RemoteDetailsQueryTest, NoIdsGiveNoRequest) {
    AnswerKnownIds(server);
    server.Start();
    RunRemoteDetailsQuery(CurlHttpClient::Factory(), cache, Request({}));
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(RemoteDetailsQueryTest, IdsAreEscapedInTheAddress) {
    AnswerKnownIds(server);
    server.Start();
    cache.Add("a b&c=d,e");
    RunRemoteDetailsQuery(CurlHttpClient::Factory(), cache, Request({"a b&c=d,e"}));
    EXPECT_EQ(RemoteDetailsAddress("http://h/", std::vector<std::string>{"a b&c=d,e", "x/y"}),
              "http://h/details?ids=a%20b%26c%3Dd%2Ce,x%2Fy&format=tree");
    // The server reads the id back whole: its '&' and '=' started no
    // parameters of their own.
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(server.Requests()[0], "/maps/details?format=tree&ids=a b&c=d,e");
}

TEST_F(RemoteDetailsQueryTest, AFailedBatchSetsAllItsEntriesToNotAvailableAndReportsEachInOrder) {
    // The second batch is answered with a key that names no entry: that
    // batch fails as a whole, answered entries included; the others stand.
    server.Server().Get("/maps/details", [](const httplib::Request& request, httplib::Response& response) {
        std::vector<std::string> ids = SplitIds(request.get_param_value("ids"));
        std::string body = ids[0] + ": first\n";
        if (ids[0] == "m50") body += "stranger: not asked for\n";
        response.set_content(body, "text/plain");
    });
    server.Start();
    std::vector<std::string> ids;
    for (int i = 0; i < 110; ++i) ids.push_back("m" + std::to_string(i));
    for (const auto& id : ids) cache.Add(id);
    RunRemoteDetailsQuery(CurlHttpClient::Factory(), cache, Request(ids));

    EXPECT_EQ(server.Requests().size(), 3u);
    EXPECT_EQ(failed, std::vector<std::string>(ids.begin() + 50, ids.begin() + 100));
    EXPECT_EQ(cache["m0"].Status, RemoteMapEntry::AvailableRemotely);
    EXPECT_EQ(cache["m50"].Status, RemoteMapEntry::NotAvailable);
    EXPECT_EQ(cache["m100"].Status, RemoteMapEntry::AvailableRemotely);
    EXPECT_EQ(cache["m101"].Status, RemoteMapEntry::NotAvailable);
    // The batches' timers report on their own channel.
    std::vector<std::string> lines;
    for (const std::string& line : log.Lines())
        if (line.rfind("web: ", 0) == 0) lines.push_back(line);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "web: The map details query failed:");
    EXPECT_NE(lines[1].find("stranger"), std::string::npos);
    EXPECT_EQ(lines[2].rfind("web: Address: " + server.Address("/maps/details?ids=m50,"), 0), 0u);
}

TEST_F(RemoteDetailsQueryTest, AnUnreachableServiceOrAnAnswerAboveItsCapFailsTheBatch) {
    AnswerKnownIds(server);
    server.Start();
    cache.Add("a");
    cache.Add("b");
    RemoteDetailsRequest unreachable = Request({"a", "b"});
    unreachable.BaseAddress = Testing::UnusedLoopbackAddress("/maps/");
    RunRemoteDetailsQuery(CurlHttpClient::Factory(), cache, unreachable);
    EXPECT_EQ(failed, (std::vector<std::string>{"a", "b"}));

    failed.clear();
    RemoteDetailsRequest capped = Request({"a", "b"});
    capped.MaxAnswerBytes = 10;
    RunRemoteDetailsQuery(CurlHttpClient::Factory(), cache, capped);
    EXPECT_EQ(failed, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(cache["a"].Status, RemoteMapEntry::NotAvailable);
}

TEST_F(RemoteDetailsQueryTest, EachBlockIsHandedOverBeforeTheRestOfTheBodyArrives) {
    cache.Add("early");
    cache.Add("late");
    std::atomic<bool> earlySeenFirst{false};
    server.Server().Get("/maps/details", [this, &earlySeenFirst](const httplib::Request&, httplib::Response& response) {
        response.set_chunked_content_provider(
            "text/plain", [this, &earlySeenFirst, step = 0](size_t, httplib::DataSink& sink) mutable {
                if (step == 0) {
                    std::string first = "early: one\n\tPlayers: 2\n";
                    sink.write(first.data(), first.size());
                } else if (step == 1) {
                    // The block above ends only with the next top-level line.
                    std::string next = "late: two\n";
                    sink.write(next.data(), next.size());
                } else {
                    FakeEntry& early = cache["early"];
                    std::unique_lock guard(early.Lock);
                    earlySeenFirst = early.Changed.wait_for(guard, std::chrono::seconds(10), [&] {
                        return early.Status == RemoteMapEntry::AvailableRemotely;
                    });
                    guard.unlock();
                    std::string rest = "\tPlayers: 4\n";
                    sink.write(rest.data(), rest.size());
                    sink.done();
                }
                ++step;
                return true;
            });
    });
    server.Start();
    RunRemoteDetailsQuery(CurlHttpClient::Factory(), cache, Request({"early", "late"}));
    EXPECT_TRUE(earlySeenFirst);
    EXPECT_EQ(cache["late"].Status, RemoteMapEntry::AvailableRemotely);
    EXPECT_EQ(cache["early"].Updates, 1);
}

TEST_F(RemoteDetailsQueryTest, ABatchIdWithoutAnEntryEndsTheQueryWithTheError) {
    server.Server().Get("/maps/details", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("", "text/plain");
    });
    server.Start();
    EXPECT_THROW(RunRemoteDetailsQuery(CurlHttpClient::Factory(), cache, Request({"unknown"})), KeyNotFoundError);
}

} // namespace RemoteDetailsQueryTests
} // namespace Veltor
