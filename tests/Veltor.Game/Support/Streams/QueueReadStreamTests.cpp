/*
 * Checks the base class for decoding streams, in which a subclass appends decoded bytes to a queue
 * and reads are served from it. A read keeps calling Fill until it has enough bytes or Fill
 * returns true for the end. The small decoder below counts its calls, so the tests can tell when
 * it was asked for more.
 */
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/MemoryStream.h"
#include "Veltor.Game/Support/Streams/QueueReadStream.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Veltor {
namespace QueueReadStreamTests {

// A decoder that appends nothing for `idleCalls` calls, then three bytes per
// call, and reports the end on the third call that produces bytes.
class ThreeByThree : public QueueReadStream {
public:
    // An empty base stream will do, because Fill makes up its bytes and never reads from it.
    explicit ThreeByThree(int idleCalls = 0, std::unique_ptr<Stream> base = std::make_unique<MemoryStream>())
        : QueueReadStream(std::move(base)), idle_(idleCalls) {}
    int fills = 0;

protected:
    bool Fill(Stream&, std::deque<uint8_t>& buffer) override {
        ++fills;
        if (idle_ > 0) {
            --idle_;
            return false;
        }
        for (int i = 0; i < 3; ++i) buffer.push_back(next_++);
        // The calls give 0 to 2, 3 to 5 and 6 to 8, so next_ is 9 after the third.
        return next_ == 9;
    }

private:
    int idle_;
    uint8_t next_ = 0;
};

TEST(QueueReadStream, ReadsWhatTheDecoderProducesUntilItFinishes) {
    ThreeByThree s;
    std::vector<uint8_t> out(10);
    EXPECT_EQ(s.Read(out), 9);
    // The tenth byte keeps its initial 0, as only nine were produced.
    EXPECT_EQ(out, (std::vector<uint8_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 0}));
    EXPECT_EQ(s.Read(out), 0);
    EXPECT_EQ(s.ReadByte(), -1);
    // Once the end is reported, the later reads do not call the decoder again.
    EXPECT_EQ(s.fills, 3);
}

TEST(QueueReadStream, WaitsThroughEmptyFills) {
    ThreeByThree s(4);
    EXPECT_EQ(s.ReadByte(), 0);
    // Four calls without bytes, then the one that brings 0, 1 and 2. An empty fill must not be
    // taken for the end.
    EXPECT_EQ(s.fills, 5);
    std::vector<uint8_t> out(4);
    EXPECT_EQ(s.Read(out), 4);
    EXPECT_EQ(out, (std::vector<uint8_t>{1, 2, 3, 4}));
    // One more fill brought 3, 4 and 5; the 5 was left over from the read of four and waits in the
    // queue.
    EXPECT_EQ(s.ReadByte(), 5);
}

TEST(QueueReadStream, ChecksTheArrayBeforeCallingTheDecoder) {
    ThreeByThree s;
    EXPECT_EQ(s.Read(std::span<uint8_t>(), 0, 0), 0);
    EXPECT_EQ(s.fills, 0);
    EXPECT_THROW(s.Read(std::span<uint8_t>(), 0, 1), ArgumentOutOfRangeError);
    EXPECT_EQ(s.fills, 0);
}

TEST(QueueReadStream, IsReadOnlyAndForwardOnly) {
    ThreeByThree s;
    EXPECT_TRUE(s.CanRead());
    EXPECT_FALSE(s.CanSeek());
    EXPECT_FALSE(s.CanWrite());
    EXPECT_THROW(s.Length(), NotSupportedError);
    EXPECT_THROW(s.Position(), NotSupportedError);
    EXPECT_THROW(s.SetPosition(0), NotSupportedError);
    EXPECT_THROW(s.Seek(0, SeekOrigin::Begin), NotSupportedError);
    EXPECT_THROW(s.SetLength(0), NotSupportedError);
    EXPECT_THROW(s.WriteByte(0), NotSupportedError);
}

TEST(QueueReadStream, OwnsAReadableBaseStream) {
    EXPECT_THROW(ThreeByThree(0, nullptr), ArgumentNullError);
    // A closed memory stream can no longer be read, which makes it unfit as a base.
    auto closed = std::make_unique<MemoryStream>();
    closed->Close();
    try {
        ThreeByThree s(0, std::move(closed));
        FAIL();
    } catch (const ArgumentError& e) {
        EXPECT_EQ(e.ParamName(), "baseStream");
    }

    auto base = std::make_unique<MemoryStream>();
    MemoryStream* raw = base.get();
    ThreeByThree s(0, std::move(base));
    s.Close();
    EXPECT_FALSE(raw->CanRead());
}

} // namespace QueueReadStreamTests
} // namespace Veltor
