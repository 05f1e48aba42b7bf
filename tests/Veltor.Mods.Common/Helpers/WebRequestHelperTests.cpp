/*
 * Checks when a report is sent and what address it asks for, with a client that records addresses
 * and reaches no network. The helper keeps its address and last kind in static state, so the order
 * of calls within the test matters. Send() returns null when nothing goes out and otherwise a task
 * to wait for.
 */
#include "Veltor.Mods.Common/Helpers/WebRequestHelper.h"

#include "Veltor.Game/Support/Threading/CompletionTask.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Web/HttpClient.h"

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace WebRequestHelperTests {

// Keeps the addresses asked for; fails when told to.
struct AskedAddresses {
    // Held on writing, as Get() may run on another thread than the test.
    std::mutex lock;
    std::vector<std::string> addresses;
};

class RecordingClient final : public HttpClient {
public:
    RecordingClient(std::shared_ptr<AskedAddresses> asked, bool fail) : asked_(std::move(asked)), fail_(fail) {}
    void Get(const std::string& address, int64_t, const HeadHandler&, const BodyHandler&) override {
        {
            std::lock_guard guard(asked_->lock);
            asked_->addresses.push_back(address);
        }
        if (fail_) throw IoError("refused");
    }

private:
    std::shared_ptr<AskedAddresses> asked_;
    bool fail_;
};

class WebRequestTest : public testing::Test {
protected:
    // Without this the address and last kind would carry over into the next test.
    void TearDown() override { WebRequestHelper::ResetForTesting(); }
    std::shared_ptr<CompletionTask> Send(int32_t kind, const WebRequestHelper::Values& values = {}, bool fail = false) {
        return WebRequestHelper::Send(std::make_unique<RecordingClient>(asked, fail), kind, values);
    }
    std::shared_ptr<AskedAddresses> asked = std::make_shared<AskedAddresses>();
};

TEST_F(WebRequestTest, AKindIsSentOnceUntilAnotherIsSent) {
    EXPECT_EQ(Send(2), nullptr) << "off without an address";
    WebRequestHelper::SetAddress("http://127.0.0.1:9/report");
    EXPECT_EQ(WebRequestHelper::Send(nullptr, 2), nullptr) << "no client";
    // The two refused calls before did not count as sending kind 2, or this would be null.
    auto first = Send(2, {{"map", "a b"}}, true);
    ASSERT_NE(first, nullptr);
    // Holds even though the first report fails.
    EXPECT_EQ(Send(2), nullptr) << "the kind sent last";
    auto other = Send(3);
    ASSERT_NE(other, nullptr);
    auto again = Send(2);
    ASSERT_NE(again, nullptr);
    // The addresses are read below without the lock, so all three sends must have ended.
    for (const auto& task : {first, other, again}) task->Wait();
    EXPECT_EQ(asked->addresses,
              (std::vector<std::string>{"http://127.0.0.1:9/report?kind=2&map=a%20b&",
                                        "http://127.0.0.1:9/report?kind=3&", "http://127.0.0.1:9/report?kind=2&"}))
        << "a failed report is dropped and the next still goes";
    EXPECT_EQ(WebRequestHelper::LastKind(), 2);
}

} // namespace WebRequestHelperTests
} // namespace Veltor::Common
