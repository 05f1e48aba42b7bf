#include "Veltor.Game/Graphics/Png/ZlibReadStream.h"

#include "Veltor.Game/Support/Errors.h"

#include "TestSupport/Files/PngFileBuilder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace Veltor {
namespace ZlibReadStreamTests {

using Bytes = std::vector<uint8_t>;

// Reads the whole stream in reads of `size` bytes.
Bytes ReadAll(std::span<const uint8_t> compressed, std::size_t size) {
    Png::ZlibReadStream stream(compressed);
    Bytes out, buffer(size);
    for (int32_t n; (n = stream.Read(buffer)) > 0;) out.insert(out.end(), buffer.begin(), buffer.begin() + n);
    return out;
}

// 200000 zeros deflate to a few hundred bytes that the inflater takes in at
// once, so most of the output is still held in it when the input is used up.
TEST(ZlibReadStream, DeliversAllAndRefusesACutStreamWhateverTheReadSize) {
    const Bytes raw(200000, 0);
    const Bytes compressed = Testing::ZlibCompress(raw, 9);
    const std::span<const uint8_t> all(compressed);
    for (std::size_t size :
         {std::size_t{1}, std::size_t{7}, std::size_t{4096}, std::size_t{65536}, std::size_t{1} << 20}) {
        SCOPED_TRACE(testing::Message() << "reads of " << size << " bytes");
        EXPECT_EQ(ReadAll(compressed, size), raw);
        // Without the checksum, without most of it, and cut after the first
        // bytes of the data.
        for (std::size_t keep : {compressed.size() - 4, compressed.size() - 1, std::size_t{2}, std::size_t{5}}) {
            SCOPED_TRACE(testing::Message() << keep << " of " << compressed.size() << " bytes");
            EXPECT_THROW(ReadAll(all.first(keep), size), FormatError);
        }
    }
}

TEST(ZlibReadStream, IgnoresBytesAfterTheStreamAndRefusesDamage) {
    Bytes compressed = Testing::ZlibCompress(Bytes{1, 2, 3});
    compressed.insert(compressed.end(), {9, 9});
    EXPECT_EQ(ReadAll(compressed, 2), (Bytes{1, 2, 3}));

    Bytes wrongSum = Testing::ZlibCompress(Bytes{1, 2, 3});
    wrongSum.back() ^= 1;
    EXPECT_THROW(ReadAll(wrongSum, 16), FormatError);
}

} // namespace ZlibReadStreamTests
} // namespace Veltor
