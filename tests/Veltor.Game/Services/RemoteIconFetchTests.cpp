/*
 * Fetches icons from a loopback server and checks that pixels reach the sprite on the game thread
 * alone. A worker downloads, the copy waits in the shared delayed action queue, and Fetch runs
 * that queue once the task has ended. An unusable answer leaves the sprite as it was.
 */
#include "Veltor.Game/Services/RemoteIconFetch.h"

#include "TestSupport/Network/LoopbackHttpServer.h"
#include "Veltor.Game/Graphics/RawImage.h"
#include "Veltor.Game/Support/Threading/CompletionTask.h"
#include "Veltor.Game/Support/Threading/GameThreadQueue.h"
#include "Veltor.Game/Web/CurlHttpClient.h"
#include "Veltor.Game/Web/WebTaskRunner.h"

#include <gtest/gtest.h>

namespace Veltor {
namespace RemoteIconFetchTests {

// Counts the calls and keeps the last width, so a test can tell an untouched sprite from one
// written twice.
class RecordingSprite final : public IconSprite {
public:
    void CopyPixels(const RawImage& image) override {
        ++Copies;
        Width = image.Width();
    }
    void MarkSheetChanged() override { ++Marks; }
    int Copies = 0;
    int Marks = 0;
    int32_t Width = 0;
};

// Noisy pixels, so that the file stays within the decode limits' compression ratio.
std::string Png(int32_t size) {
    std::vector<uint8_t> pixels(static_cast<std::size_t>(size) * size * 4);
    // A fixed seed gives the same image on every run. The top byte is used because the low bits of
    // such a generator repeat after short periods and would compress well.
    uint32_t state = 12345;
    for (uint8_t& byte : pixels) {
        state = state * 1103515245u + 12345u;
        byte = static_cast<uint8_t>(state >> 24);
    }
    RawImage image(std::move(pixels), RawImageFormat::Rgba32, size, size);
    std::vector<uint8_t> bytes = image.EncodePng();
    return std::string(bytes.begin(), bytes.end());
}

class RemoteIconFetchTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The queue is shared, so each test starts on a replaced one and does not run what an
        // earlier test left there.
        ReplaceSharedDelayedActionQueue();
        server.Server().Get("/icon48.png", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(Png(48), "image/png");
        });
        server.Server().Get("/corrupt.png", [](const httplib::Request&, httplib::Response& response) {
            std::string png = Png(48);
            // Half the file keeps the header with its size of 48, so the refusal has to come from
            // decoding the cut-off pixel data.
            response.set_content(png.substr(0, png.size() / 2), "image/png");
        });
        server.Start();
    }

    // Fetches on a worker, then runs the game thread's next tick.
    RecordingSprite Fetch(const std::string& path, int32_t scale) {
        auto sprite = std::make_shared<RecordingSprite>();
        WebTaskRunner runner(1);
        // The expected edge is 24 pixels per scale step: scale 2 matches the 48 pixel image, scale
        // 1 expects 24 and refuses it.
        auto task = StartRemoteIconFetch(runner, CurlHttpClient::Factory(), server.Address(path), sprite, scale * 24);
        EXPECT_TRUE(task->Wait(std::chrono::seconds(20)));
        // The task ends as Completed for corrupt and absent images too.
        EXPECT_EQ(task->Status(), CompletionTask::State::Completed);
        EXPECT_EQ(sprite->Copies, 0); // nothing happens off the game thread
        RunDueDelayedActions();
        return *sprite;
    }

    Testing::LoopbackHttpServer server;
};

TEST_F(RemoteIconFetchTest, AnImageOfTheExpectedSizeIsCopiedOnTheGameThread) {
    RecordingSprite sprite = Fetch("/icon48.png", 2);
    EXPECT_EQ(sprite.Copies, 1);
    EXPECT_EQ(sprite.Marks, 1);
    EXPECT_EQ(sprite.Width, 48);
}

TEST_F(RemoteIconFetchTest, AnotherSizeACorruptImageOrAMissingOneLeaveTheSprite) {
    EXPECT_EQ(Fetch("/icon48.png", 1).Copies, 0);
    EXPECT_EQ(Fetch("/corrupt.png", 2).Copies, 0);
    EXPECT_EQ(Fetch("/absent.png", 2).Copies, 0);
}

} // namespace RemoteIconFetchTests
} // namespace Veltor
