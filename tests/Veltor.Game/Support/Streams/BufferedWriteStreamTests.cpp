#include "Veltor.Game/Support/Streams/BufferedWriteStream.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/MemoryStream.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Veltor {
namespace BufferedWriteStreamTests {

using Bytes = std::vector<uint8_t>;

// A memory stream that counts the writes and flushes it is given, keeps
// its bytes past its own end, and fails its writes when told to.
struct Counts {
    int Writes = 0;
    int Flushes = 0;
    int Closes = 0;
    bool Fail = false;
    Bytes Written;
};

class CountingStream final : public MemoryStream {
public:
    explicit CountingStream(std::shared_ptr<Counts> counts) : counts_(std::move(counts)) {}
    using MemoryStream::Write;
    void Write(std::span<const uint8_t> buffer) override {
        if (counts_->Fail) throw IoError("The disk is full.");
        ++counts_->Writes;
        counts_->Written.insert(counts_->Written.end(), buffer.begin(), buffer.end());
    }
    void Flush() override { ++counts_->Flushes; }
    void Close() override { ++counts_->Closes; }

private:
    std::shared_ptr<Counts> counts_;
};

struct Buffered {
    std::shared_ptr<Counts> counts = std::make_shared<Counts>();
    std::unique_ptr<BufferedWriteStream> stream =
        std::make_unique<BufferedWriteStream>(std::make_unique<CountingStream>(counts), 8);
};

TEST(BufferedWriteStream, GathersSmallWritesAndHandsThemOnInOrder) {
    Buffered b;
    b.stream->Write(Bytes{1, 2, 3});
    b.stream->Write(Bytes{4, 5, 6});
    EXPECT_EQ(b.counts->Writes, 0);
    EXPECT_EQ(b.stream->Pending(), 6u);
    // Would overflow the 8 bytes: the 6 go on, the 3 wait.
    b.stream->Write(Bytes{7, 8, 9});
    EXPECT_EQ(b.counts->Written, (Bytes{1, 2, 3, 4, 5, 6}));
    b.stream->WriteByte(10);
    // A write the size of the buffer goes through after what was gathered.
    b.stream->Write(Bytes{11, 12, 13, 14, 15, 16, 17, 18});
    EXPECT_EQ(b.counts->Writes, 3);
    EXPECT_EQ(b.stream->Pending(), 0u);
    b.stream->Write(Bytes{19});
    b.stream->Flush();
    EXPECT_EQ(b.counts->Flushes, 1);
    Bytes all;
    for (uint8_t i = 1; i <= 19; ++i) all.push_back(i);
    EXPECT_EQ(b.counts->Written, all);
    b.stream->Flush(); // nothing gathered: no write, but the flush goes on
    EXPECT_EQ(b.counts->Writes, 4);
    EXPECT_EQ(b.counts->Flushes, 2);
}

TEST(BufferedWriteStream, ClosingHandsOnTheRestAndClosesOnce) {
    Buffered b;
    b.stream->Write(Bytes{1, 2});
    b.stream->Close();
    b.stream->Close();
    EXPECT_EQ(b.counts->Written, (Bytes{1, 2}));
    EXPECT_EQ(b.counts->Closes, 1);
    EXPECT_FALSE(b.stream->CanWrite());
    EXPECT_THROW(b.stream->Write(Bytes{3}), ObjectDisposedError);
    EXPECT_THROW(b.stream->Flush(), ObjectDisposedError);

    // Dropped without a close, it still writes what it holds.
    Buffered dropped;
    dropped.stream->Write(Bytes{4});
    dropped.stream.reset();
    EXPECT_EQ(dropped.counts->Written, (Bytes{4}));
    EXPECT_EQ(dropped.counts->Closes, 1);
}

TEST(BufferedWriteStream, AFailedWriteOnClosingStillClosesAndPassesOut) {
    Buffered b;
    b.stream->Write(Bytes{1});
    b.counts->Fail = true;
    EXPECT_THROW(b.stream->Close(), IoError);
    EXPECT_EQ(b.counts->Closes, 1);
    EXPECT_THROW(b.stream->Write(Bytes{2}), ObjectDisposedError);

    EXPECT_THROW(BufferedWriteStream(nullptr), ArgumentNullError);
    EXPECT_THROW(BufferedWriteStream(std::make_unique<MemoryStream>(), 0), ArgumentOutOfRangeError);
}

} // namespace BufferedWriteStreamTests
} // namespace Veltor
