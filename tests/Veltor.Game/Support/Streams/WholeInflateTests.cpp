#include "Veltor.Game/Support/Streams/WholeInflate.h"

#include "TestSupport/Files/PngFileBuilder.h"
#include "TestSupport/Files/ZipTestArchive.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace Veltor {
namespace WholeInflateTests {

using Bytes = std::vector<uint8_t>;

std::string Sample() {
    std::string text;
    for (int i = 0; text.size() < 50000; ++i) text += "row " + std::to_string(i * 31 % 977) + ";";
    return text;
}

// The readers rely on both answers: true sends the data on without zlib,
// false sends it back to zlib, which must then find the fault.
TEST(WholeInflate, AcceptsOnlyAStreamOfExactlyTheSize) {
    const std::string text = Sample();
    const Bytes data(text.begin(), text.end());
    const Bytes raw = Testing::RawDeflate(text);
    const Bytes zlib = Testing::ZlibCompress(data);
    Bytes rawTrailing = raw, zlibTrailing = zlib, adler = zlib;
    rawTrailing.push_back(0);
    zlibTrailing.push_back(0);
    adler.back() ^= 0x40;
    const Bytes rawCut(raw.begin(), raw.end() - 2), zlibCut(zlib.begin(), zlib.end() - 1);
    const Bytes emptyStream = Testing::RawDeflate(""), none;

    const struct {
        const char* what;
        const Bytes& input;
        DeflateWrapping wrapping;
        std::size_t size;
        bool accepted;
    } cases[] = {
        {"raw", raw, DeflateWrapping::Raw, data.size(), true},
        {"zlib", zlib, DeflateWrapping::Zlib, data.size(), true},
        {"zlib with bytes after its end", zlibTrailing, DeflateWrapping::Zlib, data.size(), true},
        {"raw with a byte after its end", rawTrailing, DeflateWrapping::Raw, data.size(), false},
        {"raw into one byte more", raw, DeflateWrapping::Raw, data.size() + 1, false},
        {"raw into one byte less", raw, DeflateWrapping::Raw, data.size() - 1, false},
        {"zlib into one byte less", zlib, DeflateWrapping::Zlib, data.size() - 1, false},
        {"zlib with a wrong Adler-32", adler, DeflateWrapping::Zlib, data.size(), false},
        {"raw cut short", rawCut, DeflateWrapping::Raw, data.size(), false},
        {"zlib cut short", zlibCut, DeflateWrapping::Zlib, data.size(), false},
        {"raw read as zlib", raw, DeflateWrapping::Zlib, data.size(), false},
        {"empty raw stream", emptyStream, DeflateWrapping::Raw, 0, true},
        {"no input", none, DeflateWrapping::Raw, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes output(c.size, 0xEE);
        ASSERT_EQ(InflateWhole(c.input, output, c.wrapping), c.accepted);
        if (c.accepted) {
            EXPECT_EQ(output, Bytes(data.begin(), data.begin() + static_cast<std::ptrdiff_t>(c.size)));
        }
    }
}

TEST(WholeInflate, Crc32RunsOnAcrossPieces) {
    const std::string text = Sample();
    const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    const uint32_t whole = UpdateCrc32(0, bytes);
    EXPECT_EQ(whole, Testing::Crc32Of(text));
    EXPECT_EQ(UpdateCrc32(UpdateCrc32(0, bytes.first(777)), bytes.subspan(777)), whole);
    // An empty piece, whose data may be null, leaves the running value alone.
    EXPECT_EQ(UpdateCrc32(whole, std::span<const uint8_t>()), whole);
    EXPECT_EQ(UpdateCrc32(0, std::span<const uint8_t>()), 0u);
}

} // namespace WholeInflateTests
} // namespace Veltor
