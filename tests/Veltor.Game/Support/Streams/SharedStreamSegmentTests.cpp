/*
 * Checks how several users share one seekable stream. A segment takes ownership of the stream and
 * hands out further segments and read-only windows, each window with its own position, even when
 * they read from different threads. The underlying stream stays open until the last of these users
 * has let go, and is then closed once; a shared counter records the closes.
 */
#include "Veltor.Game/Support/Streams/SharedStreamSegment.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/SharedStreamCore.h"
#include "Veltor.Game/Support/Streams/SharedStreamSubView.h"

#include "TestSupport/Files/CloseCountingStream.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>

namespace Veltor {
namespace SharedStreamSegmentTests {

using Testing::CloseCountingStream;

// Makes one Read call and cuts the text to what came back; an empty result therefore marks the
// end, which the loops below rely on.
std::string ReadSome(Stream& stream, std::size_t count) {
    std::string text(count, '\0');
    int32_t n = stream.Read(std::span<uint8_t>(reinterpret_cast<uint8_t*>(text.data()), text.size()));
    text.resize(static_cast<std::size_t>(n));
    return text;
}

struct Shared {
    std::shared_ptr<std::atomic<int>> closes;
    std::unique_ptr<SharedStreamSegment> segment;
};

Shared Make(std::string_view text) {
    auto stream = std::make_unique<CloseCountingStream>(text);
    // Taken before the stream is moved away, so that the test can count closes after the stream is
    // gone.
    std::shared_ptr<std::atomic<int>> closes = stream->Counter;
    return {closes, SharedStreamSegment::Create(std::move(stream))};
}

TEST(SharedStreamSegment, WindowsReadTheirOwnRangesWithPositionsOfTheirOwn) {
    std::string text;
    for (int i = 0; i < 4096; ++i) text.push_back(static_cast<char>('a' + i % 26));
    Shared shared = Make(text);
    EXPECT_EQ(shared.segment->Length(), 4096);

    auto first = shared.segment->CreateSubView(10, 100);
    auto second = shared.segment->CreateSubView(2000, 50);
    EXPECT_EQ(ReadSome(*first, 5), text.substr(10, 5));
    EXPECT_EQ(ReadSome(*second, 5), text.substr(2000, 5));
    // The other window has read at 2000 in between, yet this one goes on at 10 + 5 = 15.
    EXPECT_EQ(ReadSome(*first, 5), text.substr(15, 5));
    EXPECT_EQ(first->Seek(-10, SeekOrigin::End), 90);
    // Position 90 of the window is 10 + 90 = 100 in the text, and only 10 of the 100 bytes asked
    // for are left.
    EXPECT_EQ(ReadSome(*first, 100), text.substr(100, 10));
    // At its end a window reads nothing and stays there.
    EXPECT_EQ(ReadSome(*first, 10), "");
    EXPECT_EQ(first->ReadByte(), -1);
    EXPECT_EQ(first->Position(), 100);
    EXPECT_THROW(first->SetPosition(101), ArgumentOutOfRangeError);
    EXPECT_THROW(first->Seek(-1, SeekOrigin::Begin), ArgumentOutOfRangeError);
    EXPECT_THROW(first->Seek(1, static_cast<SeekOrigin>(7)), ArgumentOutOfRangeError);
    EXPECT_THROW(first->Write(std::span<const uint8_t>()), NotSupportedError);
    EXPECT_FALSE(first->CanWrite());

    // A window may start exactly at the end if it is empty.
    auto empty = shared.segment->CreateSubView(4096, 0);
    EXPECT_EQ(ReadSome(*empty, 4), "");
    EXPECT_EQ(empty->ReadByte(), -1);

    // Windows on two threads each get their own bytes.
    std::string seenA, seenB;
    {
        // The windows are declared before the threads, so the threads are destroyed, and thereby
        // joined, first. The closing brace thus guarantees that both texts are complete before
        // they are compared.
        auto a = shared.segment->CreateSubView(0, 2048);
        auto b = shared.segment->CreateSubView(2048, 2048);
        std::jthread ta([&] {
            for (std::string piece; !(piece = ReadSome(*a, 7)).empty();) seenA += piece;
        });
        std::jthread tb([&] {
            for (std::string piece; !(piece = ReadSome(*b, 5)).empty();) seenB += piece;
        });
    }
    EXPECT_EQ(seenA, text.substr(0, 2048));
    EXPECT_EQ(seenB, text.substr(2048));
}

TEST(SharedStreamSegment, ChecksWindowArguments) {
    Shared shared = Make("0123456789");
    // Gives the name of the argument that was blamed, or "accepted" when the window could be made.
    auto param = [&](int64_t offset, int64_t length) {
        try {
            shared.segment->CreateSubView(offset, length);
        } catch (const ArgumentError& error) {
            return error.ParamName();
        }
        return std::string("accepted");
    };
    EXPECT_EQ(param(-1, 1), "offset");
    EXPECT_EQ(param(0, -1), "length");
    // 5 + 6 = 11 passes the end of the 10 bytes, and the length is blamed, not the offset.
    EXPECT_EQ(param(5, 6), "length");
    EXPECT_EQ(param(10, 0), "accepted");
    EXPECT_THROW(shared.segment->CreateSubView(INT64_MAX, 1), OverflowError);
}

// A nested archive shares a window of its parent; an entry its table places
// past that window's end reads nothing there instead of raising.
TEST(SharedStreamSegment, AWindowPastTheEndOfAWindowReadsEarlyToItsEnd) {
    Shared shared = Make("0123456789abcdefghij");
    // The core's stream is itself a window, holding "456789abcd".
    auto core = std::make_shared<SharedStreamCore>(shared.segment->CreateSubView(4, 10));
    struct Case {
        int64_t offset;
        int64_t length;
        std::string read;
    };
    // From offset 6 only four of the ten bytes exist; offset 10 is the end itself, and the last
    // case lies far beyond it.
    for (const Case& c : {Case{6, 10, "abcd"}, Case{10, 4, ""}, Case{67108894, 36, ""}}) {
        SCOPED_TRACE(c.offset);
        core->AddReference();
        // Built directly on the core, since CreateSubView refuses a range that passes the end.
        SharedStreamSubView window(core, c.offset, c.length);
        EXPECT_EQ(ReadSome(window, 40), c.read);
        EXPECT_EQ(ReadSome(window, 40), "");
    }
}

TEST(SharedStreamSegment, TheStreamClosesOnceWithItsLastUser) {
    Shared shared = Make("0123456789");
    std::unique_ptr<SharedStreamSegment> view = shared.segment->CreateView();
    EXPECT_TRUE(view->SameSegment(shared.segment.get()));
    EXPECT_FALSE(view->SameSegment(nullptr));
    EXPECT_FALSE(view->SameSegment(Make("x").segment.get()));
    // The stream now has three users: the first segment, the view and this window.
    std::unique_ptr<SharedStreamSubView> window = view->CreateSubView(2, 3);

    shared.segment->Release();
    shared.segment->Release(); // a second release gives nothing back
    EXPECT_TRUE(shared.segment->IsReleased());
    EXPECT_THROW(shared.segment->Length(), ObjectDisposedError);
    EXPECT_THROW(shared.segment->CreateView(), ObjectDisposedError);
    // A released segment no longer matches, although both came from the same stream.
    EXPECT_FALSE(view->SameSegment(shared.segment.get()));
    view.reset();
    // Both segments are gone, but the window still holds the stream open.
    EXPECT_EQ(*shared.closes, 0);
    EXPECT_EQ(ReadSome(*window, 3), "234");
    window->Close();
    EXPECT_EQ(*shared.closes, 1);
    EXPECT_FALSE(window->CanRead());
    EXPECT_THROW(ReadSome(*window, 1), ObjectDisposedError);
    window.reset();
    // Destroying a window that was already closed does not give its share back twice.
    EXPECT_EQ(*shared.closes, 1);
}

TEST(SharedStreamSegment, CreationNeedsAReadableSeekableStreamAndClosesARefusedOne) {
    EXPECT_THROW(SharedStreamSegment::Create(nullptr), ArgumentNullError);
    auto stream = std::make_unique<CloseCountingStream>("abc", false);
    std::shared_ptr<std::atomic<int>> closes = stream->Counter;
    try {
        SharedStreamSegment::Create(std::move(stream));
        FAIL() << "accepted";
    } catch (const ArgumentError& error) {
        EXPECT_EQ(error.ParamName(), "stream");
    }
    // Create owns the stream from the moment it is passed in, so it closes even one it refuses.
    EXPECT_EQ(*closes, 1);
}

} // namespace SharedStreamSegmentTests
} // namespace Veltor
