/*
 * Builds images from raw bytes, encodes them as PNG and reads the result back in three independent
 * ways: a chunk walker written here, the stream constructor of RawImage, and libpng. The walker
 * shows which chunks were written and in what order, while the two decoders show that pixels,
 * palette and text survive. Patterned pixel data comes from a seeded generator, so a failure
 * repeats exactly. The remaining tests cover what the constructor refuses, how saving replaces a
 * file, and how PNG detection treats the stream position.
 */
#include "Veltor.Game/Graphics/RawImage.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/FileStream.h"
#include "Veltor.Game/Support/Streams/MemoryStream.h"
#include "Veltor.Game/Support/Streams/StreamHelpers.h"

#include "TestSupport/Files/LibPngCodec.h"
#include "TestSupport/Files/PngFileBuilder.h"
#include "TestSupport/Files/TempDirectory.h"
#include "TestSupport/Files/TrickleStream.h"

#include <gtest/gtest.h>

#include <exception>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

namespace Veltor {
namespace RawImageTests {

using Bytes = std::vector<uint8_t>;

// One chunk with its four-letter type and its payload; the length and the checksum are not kept.
struct ChunkView {
    std::string Type;
    Bytes Data;
};

// The chunks of a file, framed by hand so the writer is checked from outside.
std::vector<ChunkView> ChunksOf(const Bytes& file) {
    std::vector<ChunkView> chunks;
    // The walk starts at 8, just past the PNG signature. A chunk takes at least 12 bytes (length,
    // type and checksum, four each), so it stops once fewer remain.
    for (std::size_t p = 8; p + 12 <= file.size();) {
        // Chunk lengths are stored most significant byte first.
        const std::size_t length =
            std::size_t{file[p]} << 24 | std::size_t{file[p + 1]} << 16 | std::size_t{file[p + 2]} << 8 | file[p + 3];
        chunks.push_back({std::string(file.begin() + static_cast<std::ptrdiff_t>(p + 4),
                                      file.begin() + static_cast<std::ptrdiff_t>(p + 8)),
                          Bytes(file.begin() + static_cast<std::ptrdiff_t>(p + 8),
                                file.begin() + static_cast<std::ptrdiff_t>(p + 8 + length))});
        // The 12 framing bytes are added to the payload: the header chunk at 8 holds 13 bytes, so
        // the next chunk begins at 8 + 12 + 13 = 33.
        p += 12 + length;
    }
    return chunks;
}

// Encodes the image afresh and returns the chunk types in file order, for tests that care about
// structure and not payloads.
std::vector<std::string> ChunkTypes(const RawImage& image) {
    std::vector<std::string> types;
    for (const ChunkView& c : ChunksOf(image.EncodePng())) types.push_back(c.Type);
    return types;
}

RawImage Decode(const Bytes& file) {
    MemoryStream stream(file);
    return RawImage(stream);
}

// Copies the pixels into a vector so that they can be compared with a literal list of bytes.
Bytes DataOf(const RawImage& image) { return Bytes(image.Data().begin(), image.Data().end()); }

// A deterministic pattern of `count` bytes.
Bytes Pattern(std::size_t count, uint32_t seed) {
    Bytes bytes(count);
    for (auto& b : bytes) {
        // The multiplication wraps at 32 bits by design. The low bits of such a generator repeat
        // quickly, so the byte is taken from bits 16 to 23: seed 1 becomes 1103527590, which gives
        // 198 as the first byte.
        seed = seed * 1103515245u + 12345u;
        b = static_cast<uint8_t>(seed >> 16);
    }
    return bytes;
}

TEST(RawImage, ConstructorRefusesInconsistentImages) {
    const std::vector<ArgbColor> one = {ArgbColor::Red};
    struct Case {
        // The buffer is `bytes` zeros long and the palette has `paletteSize` default colours; only
        // the sizes matter to these checks.
        const char* name;
        std::size_t bytes;
        RawImageFormat format;
        int32_t width, height;
        std::size_t paletteSize;
    };
    // Zero width comes with zero bytes, so the size agrees with the dimensions and the width
    // itself has to be refused. The 15 and 17 byte cases sit on either side of the exact 2 x 2 x 4
    // = 16.
    const Case cases[] = {
        {"zero width", 0, RawImageFormat::Rgba32, 0, 1, 0},
        {"negative height", 4, RawImageFormat::Rgba32, 1, -1, 0},
        {"15 bytes for 2 x 2 RGBA", 15, RawImageFormat::Rgba32, 2, 2, 0},
        {"17 bytes for 2 x 2 RGBA", 17, RawImageFormat::Rgba32, 2, 2, 0},
        {"4 bytes for one BGR pixel", 4, RawImageFormat::Bgr24, 1, 1, 0},
        {"indexed without palette", 1, RawImageFormat::Indexed8, 1, 1, 0},
        {"indexed with 257 entries", 1, RawImageFormat::Indexed8, 1, 1, 257},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(RawImage(Bytes(c.bytes), c.format, c.width, c.height, std::vector<ArgbColor>(c.paletteSize)),
                     FormatError);
    }

    try {
        // An unknown format number is a different kind of error from inconsistent data, and its
        // message has to contain the number.
        RawImage(Bytes(4), static_cast<RawImageFormat>(5), 1, 1);
        FAIL() << "format 5 accepted";
    } catch (const InvalidOperationError& e) {
        EXPECT_NE(std::string(e.what()).find('5'), std::string::npos);
    }

    // 65536 x 65536 x 4 does not fit int32: a format error carrying the overflow.
    try {
        RawImage(Bytes(4), RawImageFormat::Rgba32, 65536, 65536);
        FAIL() << "oversized image accepted";
    } catch (const FormatError& e) {
        // `rethrow_if_nested` throws only if the caught error carries another one, so this also
        // fails when the overflow was not attached.
        EXPECT_THROW(std::rethrow_if_nested(e), OverflowError);
    }

    // One and 256 entries are the two ends of the accepted palette range; a one-byte index cannot
    // reach beyond entry 255.
    EXPECT_NO_THROW(RawImage(Bytes{0}, RawImageFormat::Indexed8, 1, 1, one));
    EXPECT_NO_THROW(RawImage(Bytes{0}, RawImageFormat::Indexed8, 1, 1, std::vector<ArgbColor>(256)));
}

TEST(RawImage, KeepsTheGivenBytesUnlessTheyNeedConverting) {
    Bytes rgba = Pattern(16, 1);
    // The address is taken before the move; finding it again in the image proves that the buffer
    // was adopted and not copied.
    const uint8_t* storage = rgba.data();
    RawImage image(std::move(rgba), RawImageFormat::Rgba32, 2, 2, {ArgbColor::Red});
    EXPECT_EQ(image.Data().data(), storage);
    EXPECT_TRUE(image.Palette().empty()); // only indexed images keep a palette
    EXPECT_EQ(image.BytesPerPixel(), 4);

    const Bytes bgra = {1, 2, 3, 4};
    RawImage converted(bgra, RawImageFormat::Bgra32, 1, 1);
    // Only the first and third bytes change places; alpha stays fourth.
    EXPECT_EQ(DataOf(converted), (Bytes{3, 2, 1, 4}));
    // The caller's vector was passed by name, so the swap must happen in the image's own copy.
    EXPECT_EQ(bgra, (Bytes{1, 2, 3, 4}));
    EXPECT_EQ(static_cast<int32_t>(converted.Format()), 1);
    // In the header chunk, width and height take bytes 0 to 7, the bit depth byte 8 and the colour
    // type byte 9.
    EXPECT_EQ(ChunksOf(converted.EncodePng())[0].Data[9], 6); // colour type: truecolour with alpha
}

// Blue-green-red input: three bytes a pixel, swapped to red-green-blue, and
// written as 8-bit truecolour; the format keeps its number 2.
TEST(RawImage, Bgr24IsThreeBytesAPixelWrittenAsTruecolour) {
    RawImage image(Bytes{1, 2, 3, 4, 5, 6}, RawImageFormat::Bgr24, 2, 1);
    EXPECT_EQ(image.BytesPerPixel(), 3);
    EXPECT_EQ(static_cast<int32_t>(image.Format()), 2);
    EXPECT_EQ(DataOf(image), (Bytes{3, 2, 1, 6, 5, 4}));
    const Bytes file = image.EncodePng();
    EXPECT_EQ(ChunksOf(file)[0].Data[9], 2);

    const RawImage decoded = Decode(file);
    // The file holds red-green-blue samples and nothing that tells of the earlier order, so the
    // decoded image reports Rgb24 and not Bgr24.
    EXPECT_EQ(decoded.Format(), RawImageFormat::Rgb24);
    EXPECT_EQ(DataOf(decoded), (Bytes{3, 2, 1, 6, 5, 4}));
}

TEST(RawImage, WritesOnlyTheChunksTheImageNeeds) {
    EXPECT_EQ(ChunkTypes(RawImage(Bytes(12), RawImageFormat::Rgb24, 2, 2)),
              (std::vector<std::string>{"IHDR", "IDAT", "IEND"}));

    const std::vector<ArgbColor> opaque = {ArgbColor(0xFF102030), ArgbColor(0xFF405060)};
    const Bytes opaqueFile = RawImage(Bytes{0, 1}, RawImageFormat::Indexed8, 2, 1, opaque).EncodePng();
    const std::vector<ChunkView> chunks = ChunksOf(opaqueFile);
    // An assertion that ends the test, because the lines below index into the list.
    ASSERT_EQ(chunks.size(), 5u);
    EXPECT_EQ(chunks[1].Type, "PLTE");
    EXPECT_EQ(chunks[1].Data, (Bytes{0x10, 0x20, 0x30, 0x40, 0x50, 0x60}));
    EXPECT_EQ(chunks[2].Type, "tRNS");
    // A fully opaque palette still gets its transparency chunk, one alpha byte per entry. The
    // palette whose alphas are all zero, further down, gets none.
    EXPECT_EQ(chunks[2].Data, (Bytes{255, 255}));

    const std::vector<ArgbColor> clear = {ArgbColor(0x00102030), ArgbColor(0x00405060)};
    EXPECT_EQ(ChunkTypes(RawImage(Bytes{0, 1}, RawImageFormat::Indexed8, 2, 1, clear)),
              (std::vector<std::string>{"IHDR", "PLTE", "IDAT", "IEND"}));

    RawImage::TextMetadata metadata;
    metadata.Add("Title", "Dunes");
    metadata.Add("Author", "Veltor");
    const std::vector<ChunkView> withText =
        ChunksOf(RawImage(Bytes(4), RawImageFormat::Rgba32, 1, 1, {}, metadata).EncodePng());
    // The two text chunks follow the image data, in the order in which they were added.
    ASSERT_EQ(withText.size(), 5u);
    EXPECT_EQ(withText[2].Type, "tEXt");
    // The length is given because the literal holds a zero byte between keyword and text: 5 + 1 +
    // 5 = 11. Without it the expected string would end after the keyword.
    EXPECT_EQ(std::string(withText[2].Data.begin(), withText[2].Data.end()), std::string("Title\0Dunes", 11));
    EXPECT_EQ(std::string(withText[3].Data.begin(), withText[3].Data.end()), std::string("Author\0Veltor", 13));
    EXPECT_EQ(withText[4].Type, "IEND");
}

// One image to send through the encoder; `bytesPerPixel` sizes the generated pixel buffer and must
// match the format.
struct RoundTripCase {
    const char* name;
    RawImageFormat format;
    int32_t width, height;
    int bytesPerPixel;
};

// Encoding then decoding gives the same pixels; libpng, reading the same
// file, agrees byte for byte.
TEST(RawImage, EncodedImagesDecodeToTheSamePixels) {
    // The alphas mix opaque, partial and clear, so a lost or shifted transparency entry changes at
    // least one colour.
    const std::vector<ArgbColor> palette = {ArgbColor(0xFF000000), ArgbColor(0x80FF0000), ArgbColor(0x0000FF00),
                                            ArgbColor(0xFF0000FF), ArgbColor(0x40123456)};
    // Most sizes are odd and not square, so exchanged dimensions or padded rows would show.
    const RoundTripCase cases[] = {
        {"indexed", RawImageFormat::Indexed8, 37, 11, 1}, {"rgb", RawImageFormat::Rgb24, 33, 17, 3},
        {"rgba", RawImageFormat::Rgba32, 29, 13, 4},      {"bgra", RawImageFormat::Bgra32, 7, 31, 4},
        {"bgr", RawImageFormat::Bgr24, 1, 1, 3},
    };
    for (const RoundTripCase& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes pixels = Pattern(static_cast<std::size_t>(c.width * c.height * c.bytesPerPixel), 7);
        // Reduces each byte modulo 5, the palette size, so that every index refers to an existing
        // entry.
        if (c.format == RawImageFormat::Indexed8)
            for (auto& p : pixels) p = static_cast<uint8_t>(p % palette.size());
        RawImage::TextMetadata metadata;
        metadata.Add("Comment", "round trip");
        // The palette is handed over for each format, but only the indexed image keeps it; for the
        // others the palette comparison below is between two empty lists.
        const RawImage image(pixels, c.format, c.width, c.height, palette, metadata);
        const Bytes file = image.EncodePng();

        const RawImage decoded = Decode(file);
        EXPECT_EQ(decoded.Width(), c.width);
        EXPECT_EQ(decoded.Height(), c.height);
        EXPECT_EQ(DataOf(decoded), DataOf(image)); // for BGR input: the converted bytes
        EXPECT_EQ(decoded.Palette(), image.Palette());
        EXPECT_EQ(decoded.Metadata().Get("Comment"), "round trip");

        const Testing::LibPngImage reference = Testing::LibPngDecode(file);
        EXPECT_EQ(reference.BitDepth, 8);
        // For the indexed case this compares palette indexes, so the reference pixels must not be
        // expanded to colours.
        EXPECT_EQ(reference.Pixels, DataOf(image));
        ASSERT_EQ(reference.Texts.size(), 1u);
        EXPECT_EQ(reference.Texts[0], (std::pair<std::string, std::string>("Comment", "round trip")));
        if (c.format == RawImageFormat::Indexed8) {
            // libpng reports colours and alphas apart: 15 colour bytes and 5 alphas for the five
            // entries, joined again in the loop below.
            ASSERT_EQ(reference.Palette.size(), 3 * palette.size());
            ASSERT_EQ(reference.Alpha.size(), palette.size());
            for (std::size_t i = 0; i < palette.size(); ++i) {
                EXPECT_EQ(ArgbColor::FromArgb(reference.Alpha[i], reference.Palette[3 * i],
                                              reference.Palette[3 * i + 1], reference.Palette[3 * i + 2]),
                          palette[i]);
            }
        }
    }
}

// A palette read from a truecolour file is only a suggestion: it is written
// back, but its alpha is not, since a transparency chunk in a truecolour file
// would mean a colour key (and be refused by other readers as malformed).
TEST(RawImage, WritesASuggestedPaletteWithoutItsAlpha) {
    Testing::PngFileBuilder b;
    // The transparency chunk covers only the first of the two entries. That one becomes clear and
    // the second keeps full alpha, as the expected palette shows. In the image data the leading 0
    // is the row's filter type and 7, 8, 9 the single pixel.
    b.Header(1, 1, 8, 2).Chunk("PLTE", {1, 2, 3, 4, 5, 6}).Chunk("tRNS", {0}).Data(Bytes{0, 7, 8, 9}).End();
    const RawImage image = Decode(b.Bytes());
    EXPECT_EQ(image.Format(), RawImageFormat::Rgb24);
    EXPECT_EQ(image.Palette(), (std::vector<ArgbColor>{ArgbColor(0x00010203), ArgbColor(0xFF040506)}));

    const Bytes file = image.EncodePng();
    EXPECT_EQ(ChunkTypes(image), (std::vector<std::string>{"IHDR", "PLTE", "IDAT", "IEND"}));
    const Testing::LibPngImage reference = Testing::LibPngDecode(file);
    EXPECT_EQ(reference.Pixels, (Bytes{7, 8, 9}));
    EXPECT_TRUE(reference.Alpha.empty());
}

TEST(RawImage, TextMetadataIsWrittenAsLatin1) {
    RawImage::TextMetadata latin;
    // The input is UTF-8: C3 A9 is U+00E9, which becomes the single byte E9.
    latin.Add("Title", "caf\xC3\xA9 \xE2\x82\xAC");
    const Bytes file = RawImage(Bytes(3), RawImageFormat::Rgb24, 1, 1, {}, latin).EncodePng();
    const Testing::LibPngImage reference = Testing::LibPngDecode(file);
    ASSERT_EQ(reference.Texts.size(), 1u);
    EXPECT_EQ(reference.Texts[0].second, "caf\xE9 ?"); // U+20AC has no Latin-1 form

    // A PNG keyword has 1 to 79 bytes, so 0 and 80 lie just outside. A zero byte inside would end
    // the keyword early; the explicit length 3 keeps it in the string.
    for (const std::string& keyword : {std::string(), std::string(80, 'k'), std::string("a\0b", 3)}) {
        RawImage::TextMetadata bad;
        // Adding sits outside the expected throw, so the metadata itself must accept the bad
        // keyword; the refusal comes later.
        bad.Add(keyword, "text");
        EXPECT_THROW(RawImage(Bytes(3), RawImageFormat::Rgb24, 1, 1, {}, bad).EncodePng(), FormatError);
    }
}

TEST(RawImage, SaveWritesTheEncodedFile) {
    Testing::TempDirectory directory;
    const auto path = directory / "image.png";
    {
        // The old file is far longer than the new one, so writing over it in place would leave a
        // tail of 0xAA. The enclosing block closes it before the save.
        FileStream old(path, FileOpenMode::Create);
        old.Write(Bytes(5000, 0xAA));
    }
    // A reader of the old file keeps the old bytes: the new file replaces
    // it whole instead of being written into it.
    auto reader = std::make_unique<FileStream>(path, FileOpenMode::Read);
    const RawImage image(Pattern(48, 3), RawImageFormat::Rgba32, 4, 3);
    image.Save(path);
    // Encoding the same image twice has to give identical bytes for this comparison to hold.
    EXPECT_EQ(ReadAllBytes(std::make_unique<FileStream>(path, FileOpenMode::Read)), image.EncodePng());
    EXPECT_EQ(ReadAllBytes(std::move(reader)), Bytes(5000, 0xAA));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(directory.Path()), {}), 1) << "no temporary file";

    // Saving does not create missing directories.
    EXPECT_THROW(image.Save(directory / "missing" / "image.png"), IoError);
    EXPECT_FALSE(std::filesystem::exists(directory / "missing"));
}

TEST(RawImage, IsPngNeedsASeekableStreamAndKeepsItsPosition) {
    Bytes file = RawImage(Bytes(4), RawImageFormat::Rgba32, 1, 1).EncodePng();
    // Two stray bytes put the PNG at offset 2, so detection must look at the current position and
    // not at the start of the stream.
    file.insert(file.begin(), {7, 7});
    MemoryStream stream(file);
    EXPECT_FALSE(RawImage::IsPng(stream));
    EXPECT_EQ(stream.Position(), 0);
    stream.SetPosition(2);
    EXPECT_TRUE(RawImage::IsPng(stream));
    EXPECT_EQ(stream.Position(), 2);
    const RawImage decoded(stream);
    // Decoding starts at the current position and leaves the stream just past the end of the
    // image.
    EXPECT_EQ(stream.Position(), static_cast<int64_t>(file.size()));
    EXPECT_EQ(decoded.Width(), 1);

    // Seven bytes, one short of the signature: the answer is no, without an error, and the
    // position is put back.
    MemoryStream shortStream(Bytes(file.begin() + 2, file.begin() + 9));
    EXPECT_FALSE(RawImage::IsPng(shortStream));
    EXPECT_EQ(shortStream.Position(), 0);

    // The stream holds a complete PNG, yet detection says no because it could not return to where
    // it started; the constructor refuses such a stream with an argument error, not a format
    // error.
    Testing::TrickleStream unseekable(Bytes(file.begin() + 2, file.end()));
    EXPECT_FALSE(RawImage::IsPng(unseekable));
    EXPECT_THROW(RawImage{unseekable}, ArgumentError);

    MemoryStream notPng(Bytes(64, 0));
    EXPECT_THROW(RawImage{notPng}, FormatError);
}

} // namespace RawImageTests
} // namespace Veltor
