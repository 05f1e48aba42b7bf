/*
 * Holds a one-shot inflater to zlib's verdict and checks a running CRC-32. The inflater gets the
 * whole input and an output of the expected size, and answers yes or no. It is tried on altered
 * streams with known answers, on malformed streams whose zlib error message is known, and on
 * encoder output with single flipped bits, where zlib itself supplies the expected answer. The
 * helpers build those streams and ask zlib, and the pseudo-random data comes from fixed seeds, so
 * a failure can be repeated.
 */
#include "Veltor.Game/Support/Streams/WholeInflate.h"

#include "TestSupport/Files/DeflateBitWriter.h"
#include "TestSupport/Files/PngFileBuilder.h"
#include "TestSupport/Files/ZipTestArchive.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

namespace Veltor {
namespace WholeInflateTests {

using Bytes = std::vector<uint8_t>;

// 977 is prime, so the row numbers run through 977 different values before they repeat. The text
// is plain ASCII and stops growing once it reaches 50000 bytes.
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
    // Flips one bit in the last byte of the checksum; the compressed data stays intact, so only
    // the Adler-32 comparison can refuse this stream.
    adler.back() ^= 0x40;
    // The zlib cut removes only the last checksum byte, so the data still inflates completely; the
    // raw cut removes the end of the compressed data itself.
    const Bytes rawCut(raw.begin(), raw.end() - 2), zlibCut(zlib.begin(), zlib.end() - 1);
    // An empty text still compresses to a few bytes that mark the end of the stream, while no
    // input at all has no such mark and is refused.
    const Bytes emptyStream = Testing::RawDeflate(""), none;

    // Trailing bytes are judged by wrapping: a zlib stream may be followed by more data, but a raw
    // one must use up its input.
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
        // The sample is ASCII and holds no 0xEE, so a call that claims success without filling the
        // buffer is caught.
        Bytes output(c.size, 0xEE);
        ASSERT_EQ(InflateWhole(c.input, output, c.wrapping), c.accepted);
        if (c.accepted) {
            EXPECT_EQ(output, Bytes(data.begin(), data.begin() + static_cast<std::ptrdiff_t>(c.size)));
        }
    }
}

// zlib's verdict on the same question InflateWhole answers, and its message.
struct ZlibVerdict {
    bool Accepted = false;
    std::string Message;
};
// Asks zlib to inflate everything in one call. Negative window bits select raw deflate, positive
// ones the zlib header and checksum.
ZlibVerdict InflateByZlib(const Bytes& input, std::size_t size, DeflateWrapping wrapping) {
    z_stream z{};
    if (inflateInit2(&z, wrapping == DeflateWrapping::Raw ? -15 : 15) != Z_OK) throw std::runtime_error("inflateInit2");
    // The spare byte gives a stream that is one byte too long room to finish, so it is refused by
    // its total, size + 1, and it keeps the buffer from being empty for size 0.
    Bytes output(size + 1);
    z.next_in = const_cast<Bytef*>(input.data());
    z.avail_in = static_cast<uInt>(input.size());
    z.next_out = output.data();
    z.avail_out = static_cast<uInt>(output.size());
    const int result = inflate(&z, Z_FINISH);
    ZlibVerdict verdict;
    verdict.Accepted =
        result == Z_STREAM_END && z.total_out == size && (wrapping == DeflateWrapping::Zlib || z.avail_in == 0);
    if (z.msg != nullptr) verdict.Message = z.msg;
    inflateEnd(&z);
    return verdict;
}

// Puts a zlib header and a correct checksum around raw data that should inflate to zeros, so any
// refusal is due to the deflate data. 0x7801 is 30721 = 31 * 991, as the header check demands. For
// 5000 zeros the Adler-32 is 0x13880001: the low half stays 1 and the high half adds 1 per byte.
Bytes Wrapped(const Bytes& raw, std::size_t zeros) {
    Bytes out = {0x78, 0x01};
    out.insert(out.end(), raw.begin(), raw.end());
    const Bytes none(zeros, 0);
    Testing::AppendBigEndian(out, static_cast<uint32_t>(adler32(1, none.data(), static_cast<uInt>(none.size()))));
    return out;
}

Bytes Compressed(const Bytes& data, int level, int strategy, DeflateWrapping wrapping) {
    z_stream z{};
    deflateInit2(&z, level, Z_DEFLATED, wrapping == DeflateWrapping::Raw ? -15 : 15, 8, strategy);
    // The bound depends on the level and strategy, so it is asked for after deflateInit2. With
    // that much room a single Z_FINISH call completes the stream, and the buffer is then cut to
    // the bytes written.
    Bytes out(deflateBound(&z, static_cast<uLong>(data.size())));
    z.next_in = const_cast<Bytef*>(data.data());
    z.avail_in = static_cast<uInt>(data.size());
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

// Streams zlib refuses are refused here too, although they inflate to the
// size and checksum: the readers then read them through zlib, which says why.
TEST(WholeInflate, RefusesWhatZlibRefuses) {
    for (const Testing::LenientDeflateForm& form : Testing::LenientDeflateForms()) {
        SCOPED_TRACE(form.What);
        const std::size_t size = 5000;
        const Bytes raw = form.Raw(size);
        const Bytes zlib = Wrapped(raw, size);
        // Only the first element names std::pair; the list's type is deduced from it. Pointers
        // avoid copying the streams.
        for (const auto& [input, wrapping] : {std::pair{&raw, DeflateWrapping::Raw}, {&zlib, DeflateWrapping::Zlib}}) {
            const ZlibVerdict verdict = InflateByZlib(*input, size, wrapping);
            EXPECT_FALSE(verdict.Accepted);
            // Matching the message shows that zlib refused the stream for this form's own fault
            // and not, say, for a wrong size.
            EXPECT_EQ(verdict.Message, form.ZlibMessage);
            Bytes output(size);
            EXPECT_FALSE(InflateWhole(*input, output, wrapping));
        }
    }
    // The same writer's block without a fault is taken.
    const Bytes sound = Testing::LenientDeflateDetail::SoundDynamicBlock(5000);
    // Filled with ones because the expected result is all zeros; a zeroed buffer would match even
    // if nothing were written.
    Bytes output(5000, 1);
    EXPECT_TRUE(InflateByZlib(sound, 5000, DeflateWrapping::Raw).Accepted);
    EXPECT_TRUE(InflateWhole(sound, output, DeflateWrapping::Raw));
    EXPECT_EQ(output, Bytes(5000, 0));
}

// Whatever zlib's encoder writes (stored, fixed and dynamic blocks, many of
// them, runs, data that does not compress) is taken on the fast path, and
// damage anywhere gets zlib's verdict.
TEST(WholeInflate, GivesZlibsVerdictOnEncodedAndDamagedStreams) {
    Bytes text, noise(70000), zeros(300000, 0);
    for (int i = 0; text.size() < 200000; ++i) {
        const std::string row = "row " + std::to_string(i * 31 % 977) + (i % 7 == 0 ? " long long long;" : ";");
        text.insert(text.end(), row.begin(), row.end());
    }
    uint32_t seed = 7;
    // A linear congruential generator with unsigned wraparound. Its low bits repeat after short
    // periods, so the byte is taken from bits 23 to 30.
    for (uint8_t& b : noise) b = static_cast<uint8_t>((seed = seed * 1103515245u + 12345u) >> 23);
    // Symbol counts in a Fibonacci series: the codes reach their 15 bits.
    Bytes skewed;
    // The swap and the addition step the counts through 1, 1, 2, 3, 5 and on to 46368 for the 24th
    // symbol, 121392 bytes in all. The largest value, 23 * 11 = 253, still fits a byte, so the
    // symbols stay distinct.
    for (uint32_t symbol = 0, count = 1, next = 1; symbol < 24; ++symbol, std::swap(count, next), next += count)
        skewed.insert(skewed.end(), count, static_cast<uint8_t>(symbol * 11));
    // Swapping scatters the long runs of equal bytes but leaves the count of each symbol, and so
    // the skew, unchanged.
    for (std::size_t i = 0; i < skewed.size(); ++i) std::swap(skewed[i], skewed[(i * 7919) % skewed.size()]);
    const struct {
        const char* what;
        const Bytes& data;
        int level;
        int strategy;
    } inputs[] = {
        {"stored", text, 0, Z_DEFAULT_STRATEGY},
        {"fastest", text, 1, Z_DEFAULT_STRATEGY},
        {"best", text, 9, Z_DEFAULT_STRATEGY},
        {"fixed code", text, 6, Z_FIXED},
        {"codes only", text, 6, Z_HUFFMAN_ONLY},
        {"runs", zeros, 6, Z_RLE},
        {"filtered", noise, 6, Z_FILTERED},
        {"incompressible", noise, 9, Z_DEFAULT_STRATEGY},
        {"zeros", zeros, 9, Z_DEFAULT_STRATEGY},
        {"long codes", skewed, 6, Z_HUFFMAN_ONLY},
        {"long codes and matches", skewed, 9, Z_DEFAULT_STRATEGY},
    };
    for (const auto& in : inputs) {
        for (const DeflateWrapping wrapping : {DeflateWrapping::Raw, DeflateWrapping::Zlib}) {
            SCOPED_TRACE(std::string(in.what) + (wrapping == DeflateWrapping::Raw ? " raw" : " zlib"));
            const Bytes stream = Compressed(in.data, in.level, in.strategy, wrapping);
            Bytes output(in.data.size());
            ASSERT_TRUE(InflateWhole(stream, output, wrapping));
            EXPECT_EQ(output, in.data);
            // Damage: a byte changed near the start, where the block headers
            // and codes are, or anywhere.
            uint32_t at = 99;
            for (int i = 0; i < 150; ++i) {
                Bytes damaged = stream;
                // The generator restarts at 99 for each stream and wrapping, so the picks follow
                // the same sequence each time.
                at = at * 1103515245u + 12345u;
                const std::size_t where =
                    (at >> 8) % (i % 2 == 0 ? std::min<std::size_t>(damaged.size(), 80) : damaged.size());
                // The shift binds tighter than the mask, so bits 28 to 30 choose which of the
                // eight bits to flip. The mask is never zero, so the byte does change.
                damaged[where] = static_cast<uint8_t>(damaged[where] ^ (1u << (at >> 28 & 7)));
                // A flipped bit need not make a stream invalid: a raw one has no checksum, and a
                // changed literal still inflates to the same size. The expected answer is
                // therefore asked of zlib, not assumed to be false.
                const bool zlibAccepts = InflateByZlib(damaged, in.data.size(), wrapping).Accepted;
                ASSERT_EQ(InflateWhole(damaged, output, wrapping), zlibAccepts) << "byte " << where;
            }
        }
    }
}

TEST(WholeInflate, Crc32RunsOnAcrossPieces) {
    const std::string text = Sample();
    const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    // A running value starts at 0. The result of one call is passed to the next, so splitting
    // after 777 bytes must give the same value as one pass.
    const uint32_t whole = UpdateCrc32(0, bytes);
    EXPECT_EQ(whole, Testing::Crc32Of(text));
    EXPECT_EQ(UpdateCrc32(UpdateCrc32(0, bytes.first(777)), bytes.subspan(777)), whole);
    // An empty piece, whose data may be null, leaves the running value alone.
    EXPECT_EQ(UpdateCrc32(whole, std::span<const uint8_t>()), whole);
    EXPECT_EQ(UpdateCrc32(0, std::span<const uint8_t>()), 0u);
}

} // namespace WholeInflateTests
} // namespace Veltor
