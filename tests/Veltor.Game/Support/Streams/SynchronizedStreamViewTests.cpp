/*
 * Checks a view that forwards to another stream and leaves it open on closing unless ownership was
 * handed over. Ownership can be given later, even after the view has moved into a shared segment,
 * and the inner stream is then closed when the last user of the segment goes away. The streams
 * here count their closes, which makes that moment visible.
 */
#include "Veltor.Game/Support/Streams/SynchronizedStreamView.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/SharedStreamSegment.h"
#include "Veltor.Game/Support/Streams/SharedStreamSubView.h"

#include "TestSupport/Files/CloseCountingStream.h"

#include <gtest/gtest.h>

namespace Veltor {
namespace SynchronizedStreamViewTests {

using Testing::CloseCountingStream;

TEST(SynchronizedStreamView, ForwardsAndLeavesTheStreamOpenUnlessItOwnsIt) {
    CloseCountingStream stream("abcdef");
    auto view = SynchronizedStreamView::Create(&stream);
    EXPECT_TRUE(view->CanRead());
    EXPECT_EQ(view->Length(), 6);
    view->SetPosition(2);
    EXPECT_EQ(view->ReadByte(), 'c');
    EXPECT_EQ(stream.Position(), 3);
    EXPECT_FALSE(view->OwnsInner());
    view->Close();
    EXPECT_EQ(stream.Closes(), 0);
    // Every member, even CanRead, refuses a closed view.
    EXPECT_THROW(view->CanRead(), ObjectDisposedError);
    EXPECT_THROW(view->Length(), ObjectDisposedError);
    std::unique_ptr<Stream> other = std::make_unique<CloseCountingStream>("x");
    EXPECT_THROW(view->TakeOwnership(other), ObjectDisposedError);
    // The pointer is passed by reference and moved from only on success, so after a refusal the
    // caller still owns its stream.
    EXPECT_NE(other, nullptr);
    view->Close(); // harmless
}

TEST(SynchronizedStreamView, AnOwningViewClosesItsStreamWithTheLastSharedUser) {
    auto owned = std::make_unique<CloseCountingStream>("0123456789");
    // The counter is shared so that it can still be read once the stream itself has been
    // destroyed.
    std::shared_ptr<std::atomic<int>> closes = owned->Counter;
    std::unique_ptr<Stream> stream = std::move(owned);

    auto view = SynchronizedStreamView::Create(stream.get());
    // The view is about to move into the segment; this raw pointer stays valid as long as the
    // segment keeps it.
    SynchronizedStreamView* handle = view.get();
    std::unique_ptr<SharedStreamSegment> segment = SharedStreamSegment::Create(std::move(view));
    std::unique_ptr<SharedStreamSubView> window = segment->CreateSubView(4, 2);
    // Gives up the test's own hold, leaving the window as the last user.
    segment->Release();

    std::unique_ptr<Stream> stranger = std::make_unique<CloseCountingStream>("x");
    // Only the very stream the view already wraps can be handed over.
    EXPECT_THROW(handle->TakeOwnership(stranger), ArgumentError);
    EXPECT_NE(stranger, nullptr);
    handle->TakeOwnership(stream);
    EXPECT_EQ(stream, nullptr);
    EXPECT_TRUE(handle->OwnsInner());

    // The window starts at offset 4, so its first byte is the digit 4.
    EXPECT_EQ(window->ReadByte(), '4');
    EXPECT_EQ(*closes, 0);
    window->Close();
    EXPECT_EQ(*closes, 1);
}

TEST(SynchronizedStreamView, NeedsAReadableSeekableStream) {
    EXPECT_THROW(SynchronizedStreamView::Create(nullptr), ArgumentNullError);
    CloseCountingStream unseekable("abc", false);
    try {
        SynchronizedStreamView::Create(&unseekable);
        FAIL() << "accepted";
    } catch (const ArgumentError& error) {
        EXPECT_EQ(error.ParamName(), "stream");
    }
    unseekable.Close();
    EXPECT_THROW(SynchronizedStreamView::Create(&unseekable), ArgumentError);
}

} // namespace SynchronizedStreamViewTests
} // namespace Veltor
