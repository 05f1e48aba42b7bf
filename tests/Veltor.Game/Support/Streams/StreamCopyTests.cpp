/*
 * Checks a bounded stream copy by what can be seen from outside: the size of each write, the
 * running totals given to the callback, and how far the source was read. A read-only memory source
 * holds a byte pattern, so the bytes that arrive can be compared with a prefix of the same
 * pattern. The sink records sizes and bytes while reporting that it can neither be read nor
 * seeked.
 */
#include "Veltor.Game/Support/Streams/StreamCopy.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/MemoryStream.h"

#include <gtest/gtest.h>

#include <vector>

namespace Veltor {
namespace StreamCopyTests {

// Keeps the size of every write.
class WriteLog final : public Stream {
public:
    bool CanRead() const override { return false; }
    bool CanSeek() const override { return false; }
    bool CanWrite() const override { return true; }
    void Write(std::span<const uint8_t> buffer) override {
        sizes.push_back(static_cast<int64_t>(buffer.size()));
        bytes.insert(bytes.end(), buffer.begin(), buffer.end());
    }
    std::vector<int64_t> sizes;
    std::vector<uint8_t> bytes;
};

// Byte i holds i * 7 modulo 256, so index 37 gives 259, stored as 3.
std::vector<uint8_t> Counting(std::size_t n) {
    std::vector<uint8_t> bytes(n);
    for (std::size_t i = 0; i < n; ++i) bytes[i] = static_cast<uint8_t>(i * 7);
    return bytes;
}

TEST(StreamCopy, CopiesTheCountInBufferSizedWritesReportingTheTotals) {
    MemoryStream source(Counting(10000), false);
    WriteLog target;
    std::vector<int64_t> totals;
    // 9000 is 4096 + 4096 + 808: the last piece is cut to what remains, although the source still
    // has 1000 bytes.
    StreamCopy::CopyWithProgress(source, target, 9000, [&](int64_t copied) { totals.push_back(copied); });
    EXPECT_EQ(target.sizes, (std::vector<int64_t>{4096, 4096, 808}));
    EXPECT_EQ(totals, (std::vector<int64_t>{4096, 8192, 9000}));
    const std::vector<uint8_t> all = Counting(10000);
    EXPECT_EQ(target.bytes, std::vector<uint8_t>(all.begin(), all.begin() + 9000));
    EXPECT_EQ(source.Position(), 9000); // nothing beyond the count is read

    // Nothing for a count below 1; no callback is needed.
    for (int64_t count : {0, -5}) {
        WriteLog none;
        StreamCopy::CopyWithProgress(source, none, count);
        EXPECT_TRUE(none.sizes.empty());
    }
}

TEST(StreamCopy, ASourceThatEndsEarlyIsAnErrorAfterWhatItGave) {
    MemoryStream source(Counting(5000), false);
    WriteLog target;
    std::vector<int64_t> totals;
    // The callback has already reported 4096 and then 5000, with the last 904 bytes, when the
    // missing 1000 raise the error.
    EXPECT_THROW(StreamCopy::CopyWithProgress(source, target, 6000, [&](int64_t copied) { totals.push_back(copied); }),
                 EndOfStreamError);
    EXPECT_EQ(target.bytes.size(), 5000u);
    EXPECT_EQ(totals, (std::vector<int64_t>{4096, 5000}));
}

} // namespace StreamCopyTests
} // namespace Veltor
