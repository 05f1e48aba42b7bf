/*
 * Checks a window of fixed offset and length laid over another stream: how it reads, seeks, writes
 * and closes, and its two static helpers, which look through nested windows or cut a range out of
 * a stream. Several tests keep a raw pointer to the inner memory stream before moving it into the
 * view, so they can see its position and bytes; that pointer is good no longer than the view. In
 * the digit texts each character equals its own offset, so a value read tells where in the inner
 * stream it came from.
 */
#include "Veltor.Game/Support/Streams/BoundedStreamView.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/FileStream.h"
#include "Veltor.Game/Support/Streams/MemoryStream.h"
#include "Veltor.Game/Support/Streams/SharedStreamSegment.h"
#include "Veltor.Game/Support/Streams/SharedStreamSubView.h"

#include "TestSupport/Files/CloseCountingStream.h"
#include "TestSupport/Files/TempDirectory.h"

#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <string>
#include <vector>

namespace Veltor {
namespace BoundedStreamViewTests {

using Testing::CloseCountingStream;

std::vector<uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

// Makes a single Read call and keeps what it gave, so asking for more than the window holds also
// shows where the window stops.
std::string Text(Stream& stream, int32_t count) {
    std::vector<uint8_t> buffer(static_cast<std::size_t>(count));
    int32_t read = stream.Read(buffer);
    return std::string(buffer.begin(), buffer.begin() + read);
}

std::unique_ptr<MemoryStream> Memory(std::string_view text) { return std::make_unique<MemoryStream>(Bytes(text)); }

TEST(BoundedStreamView, ChecksItsArgumentsInOrder) {
    EXPECT_THROW(BoundedStreamView(nullptr, 0, 0), ArgumentNullError);
    try {
        // The offset and length are bad too, so an error naming "stream" shows that the stream is
        // judged first.
        BoundedStreamView(std::make_unique<CloseCountingStream>("abc", false), -1, -1);
        FAIL();
    } catch (const ArgumentError& error) {
        EXPECT_EQ(error.ParamName(), "stream");
    }
    try {
        BoundedStreamView(Memory("abc"), -1, -1);
        FAIL();
    } catch (const ArgumentOutOfRangeError& error) {
        EXPECT_EQ(error.ParamName(), "offset");
    }
    try {
        BoundedStreamView(Memory("abc"), 0, -1);
        FAIL();
    } catch (const ArgumentOutOfRangeError& error) {
        EXPECT_EQ(error.ParamName(), "length");
    }
    // 1 plus the largest int64 does not fit; a wrapped sum would be negative and look as if it lay
    // within the 3 bytes.
    EXPECT_THROW(BoundedStreamView(Memory("abc"), 1, std::numeric_limits<int64_t>::max()), OverflowError);
    try {
        // The window would end at 4 in a stream of 3 bytes. This must be a plain ArgumentError, so
        // the handler for the narrower type stands first and fails the test.
        BoundedStreamView(Memory("abc"), 2, 2);
        FAIL();
    } catch (const ArgumentOutOfRangeError&) {
        FAIL();
    } catch (const ArgumentError& error) {
        EXPECT_EQ(error.ParamName(), "length");
    }
}

TEST(BoundedStreamView, ReadsSeeksAndStopsAtTheWindow) {
    auto inner = Memory("0123456789");
    MemoryStream* raw = inner.get();
    BoundedStreamView view(std::move(inner), 3, 4);
    // Building the view already moves the inner stream to the start of the window.
    EXPECT_EQ(raw->Position(), 3);
    EXPECT_EQ(view.Length(), 4);
    EXPECT_EQ(view.Position(), 0);
    EXPECT_EQ(Text(view, 10), "3456");
    EXPECT_EQ(view.Read(std::span<uint8_t>()), 0);
    EXPECT_EQ(view.ReadByte(), -1);
    // 4 - 2 = 2 in the window, which is 3 + 2 = 5 in the inner stream, hence the '5' read next.
    EXPECT_EQ(view.Seek(-2, SeekOrigin::End), 2);
    EXPECT_EQ(view.ReadByte(), '5');
    EXPECT_EQ(view.Seek(-1, SeekOrigin::Current), 2);
    EXPECT_EQ(raw->Position(), 5);
    EXPECT_THROW(view.SetPosition(5), ArgumentOutOfRangeError);
    EXPECT_THROW(view.Seek(-1, SeekOrigin::Begin), ArgumentOutOfRangeError);
    // The length 4 is added to the offset first, and that sum does not fit in an int64.
    EXPECT_THROW(view.Seek(std::numeric_limits<int64_t>::max(), SeekOrigin::End), OverflowError);
    try {
        view.Seek(0, static_cast<SeekOrigin>(7));
        FAIL();
    } catch (const ArgumentOutOfRangeError& error) {
        EXPECT_EQ(error.ParamName(), "origin");
        EXPECT_NE(std::string(error.what()).find('7'), std::string::npos);
    }
    // None of the refused seeks above moved the view.
    EXPECT_EQ(view.Position(), 2);
    EXPECT_THROW(view.SetLength(2), NotSupportedError);
}

TEST(BoundedStreamView, AnEmptyWindowReadsNothing) {
    // Offset 3 is the very end of "abc"; a window may start there as long as it is empty.
    BoundedStreamView view(Memory("abc"), 3, 0);
    uint8_t buffer[4] = {};
    EXPECT_EQ(view.Read(buffer), 0);
    EXPECT_EQ(view.ReadByte(), -1);
    EXPECT_THROW(view.WriteByte('x'), IoError);
}

TEST(BoundedStreamView, AWritePastTheEndFailsBeforeWriting) {
    auto inner = Memory("0123456789");
    MemoryStream* raw = inner.get();
    BoundedStreamView view(std::move(inner), 2, 4);
    view.Write(Bytes("ab"));
    // Two of the four bytes are used, so three more would end at 5. The whole write is refused,
    // including the two bytes that would fit.
    EXPECT_THROW(view.Write(Bytes("cde")), IoError);
    EXPECT_EQ(view.Position(), 2);
    view.Write(Bytes("cd"));
    EXPECT_THROW(view.WriteByte('e'), IoError);
    // Only offsets 2 to 5 have changed; the '6' right after the window is intact.
    EXPECT_EQ(std::string(raw->Bytes().begin(), raw->Bytes().end()), "01abcd6789");
}

TEST(BoundedStreamView, AnInnerPositionBeforeTheWindowFailsReadsAndWritesWithoutTouchingAnything) {
    auto inner = Memory("0123456789");
    MemoryStream* raw = inner.get();
    BoundedStreamView view(std::move(inner), 4, 4);
    // Another user of the inner stream moved it before the window.
    raw->SetPosition(1);
    uint8_t buffer[8] = {};
    // The view goes by where the inner stream really stands: 1 lies before the window's start at
    // 4, so there is no valid position to read or write at.
    EXPECT_THROW(view.Read(buffer), IoError);
    EXPECT_THROW(view.ReadByte(), IoError);
    EXPECT_THROW(view.Write(Bytes("x")), IoError);
    EXPECT_THROW(view.WriteByte('x'), IoError);
    EXPECT_EQ(raw->Position(), 1);
    EXPECT_EQ(std::string(raw->Bytes().begin(), raw->Bytes().end()), "0123456789");
    EXPECT_EQ(buffer[0], 0);
    // Past the end reads give 0 and writes fail.
    raw->SetPosition(9);
    // The window covers offsets 4 to 7, so 9 lies beyond it.
    EXPECT_EQ(view.Read(buffer), 0);
    EXPECT_EQ(view.ReadByte(), -1);
    EXPECT_THROW(view.Write(Bytes("x")), IoError);
}

TEST(BoundedStreamView, ClosingClosesTheInnerStream) {
    auto inner = std::make_unique<CloseCountingStream>("abcdef");
    // The counter is shared, so it can still be read after the view has destroyed the stream.
    auto closes = inner->Counter;
    {
        BoundedStreamView view(std::move(inner), 1, 2);
        view.Close();
        EXPECT_EQ(*closes, 1);
        EXPECT_THROW(view.Position(), ObjectDisposedError);
        view.Close();
    }
    // Neither the second Close nor the destructor closes the inner stream again.
    EXPECT_EQ(*closes, 1);
}

TEST(BoundedStreamView, FindBaseStreamSumsTheOffsetsOfNestedViews) {
    auto innermost = Memory("0123456789");
    MemoryStream* raw = innermost.get();
    auto middle = std::make_unique<BoundedStreamView>(std::move(innermost), 2, 7);
    BoundedStreamView outer(std::move(middle), 3, 2);
    Stream* base = nullptr;
    // The outer view starts 3 into the middle one, which starts 2 into the memory stream: 3 + 2 =
    // 5.
    EXPECT_EQ(BoundedStreamView::FindBaseStream(&outer, base), 5);
    EXPECT_EQ(base, raw);
    EXPECT_EQ(outer.ReadByte(), '5');
    // With no stream the out parameter is set to null, so the base found before does not linger.
    EXPECT_EQ(BoundedStreamView::FindBaseStream(nullptr, base), 0);
    EXPECT_EQ(base, nullptr);
    EXPECT_EQ(BoundedStreamView::FindBaseStream(raw, base), 0);
    EXPECT_EQ(base, raw);
}

TEST(BoundedStreamView, CreateSubStreamReopensAFileUnderTheViews) {
    Testing::TempDirectory temp;
    std::filesystem::path path = temp / "data.bin";
    std::ofstream(path, std::ios::binary) << "0123456789";
    auto file = std::make_unique<FileStream>(path, FileOpenMode::Read);
    BoundedStreamView view(std::move(file), 2, 6);
    std::unique_ptr<Stream> sub = BoundedStreamView::CreateSubStream(view, 1, 3);
    auto* bounded = dynamic_cast<BoundedStreamView*>(sub.get());
    ASSERT_NE(bounded, nullptr);
    Stream* base = nullptr;
    // Offset 1 in a view that starts at 2 is offset 3 of the file.
    EXPECT_EQ(BoundedStreamView::FindBaseStream(sub.get(), base), 3);
    // A different base stream shows that the file was opened anew and not shared with the view.
    ASSERT_NE(base, view.Inner());
    EXPECT_FALSE(base->CanWrite());
    EXPECT_EQ(Text(*sub, 10), "345");
    // The new stream has its own position.
    EXPECT_EQ(view.Position(), 0);
}

TEST(BoundedStreamView, CreateSubStreamCopiesExactlyTheRangeOfOtherStreams) {
    MemoryStream source(Bytes("0123456789"));
    std::unique_ptr<Stream> sub = BoundedStreamView::CreateSubStream(source, 4, 3);
    // Overwrites the very range that was cut out; the old digits read below prove that the bytes
    // were copied.
    source.SetPosition(4);
    source.Write(Bytes("xyz"));
    EXPECT_EQ(sub->Length(), 3);
    EXPECT_EQ(Text(*sub, 10), "456");

    // A shared-stream window underneath is copied too.
    auto segment = SharedStreamSegment::Create(std::make_unique<MemoryStream>(Bytes("abcdef")));
    std::unique_ptr<Stream> window = segment->CreateSubView(1, 4);
    std::unique_ptr<Stream> copy = BoundedStreamView::CreateSubStream(*window, 1, 2);
    // The window holds "bcde", so two bytes from offset 1 are "cd".
    EXPECT_EQ(Text(*copy, 10), "cd");
    segment->Release();
}

TEST(BoundedStreamView, CreateSubStreamChecksTheRangeBeforeAllocating) {
    MemoryStream source(Bytes("0123456789"));
    // A position other than 0, so that the check below can tell whether a refused call moved the
    // source.
    source.SetPosition(5);
    EXPECT_THROW(BoundedStreamView::CreateSubStream(source, 8, 3), EndOfStreamError);
    // A length from a damaged header would ask for 2 GB here.
    EXPECT_THROW(BoundedStreamView::CreateSubStream(source, 0, std::numeric_limits<int32_t>::max()), EndOfStreamError);
    // Here a sum too large for int64 counts as running past the end, while the view's constructor
    // reports an overflow.
    EXPECT_THROW(BoundedStreamView::CreateSubStream(source, std::numeric_limits<int64_t>::max(), 1), EndOfStreamError);
    EXPECT_THROW(BoundedStreamView::CreateSubStream(source, -1, 1), ArgumentOutOfRangeError);
    EXPECT_THROW(BoundedStreamView::CreateSubStream(source, 0, -1), ArgumentOutOfRangeError);
    EXPECT_EQ(source.Position(), 5);
    // An empty range exactly at the end is still within the stream.
    EXPECT_EQ(BoundedStreamView::CreateSubStream(source, 10, 0)->Length(), 0);
}

} // namespace BoundedStreamViewTests
} // namespace Veltor
