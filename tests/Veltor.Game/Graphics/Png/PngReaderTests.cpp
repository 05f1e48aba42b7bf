/*
 * Checks the PNG reader by building files chunk by chunk, decoding them through RawImage and
 * comparing pixels, palette and metadata, or expecting a FormatError. Most refusal cases start
 * from a valid 2 x 2 indexed layout and change one thing, so the fault is the one the case names.
 * Where several checks could refuse the same file, the tests compare the message as well, which
 * shows which check fired. Further cases cover decode limits, the compression ratio and packed
 * indices, and files written by libpng are compared with libpng's own decoding. The last test
 * calls the reader's helper functions directly.
 */
#include "Veltor.Game/Graphics/Png/PngReader.h"

#include "Veltor.Game/Content/Limits/ImageDecodeLimits.h"
#include "Veltor.Game/Graphics/RawImage.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/MemoryStream.h"

#include "TestSupport/ErrorMessage.h"
#include "TestSupport/Files/DeflateBitWriter.h"
#include "TestSupport/Files/LibPngCodec.h"
#include "TestSupport/Files/PngFileBuilder.h"
#include "TestSupport/Files/TrickleStream.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace Veltor {
namespace PngReaderTests {

using Bytes = std::vector<uint8_t>;
using Testing::PngFileBuilder;
using Rgb = std::array<uint8_t, 3>;

// Four entries cover each possible 2-bit index, so packed 2-bit data can't point beyond this
// palette.
const std::array<Rgb, 4> FourColours = {Rgb{0, 0, 0}, Rgb{255, 0, 0}, Rgb{0, 255, 0}, Rgb{0, 0, 255}};

// The stream is gone when this returns, so the image must hold its own pixels.
RawImage Decode(const Bytes& file, const ImageDecodeLimits& limits = *ImageDecodeLimits::Default()) {
    MemoryStream stream(file);
    return RawImage(stream, limits);
}

Bytes DataOf(const RawImage& image) { return Bytes(image.Data().begin(), image.Data().end()); }

// Unfiltered rows of a 2 x 2 indexed image (filter byte 0 before each row).
const Bytes IndexedRows = {0, 0, 1, 0, 2, 3};

// A valid 2 x 2 indexed file with the given chunks between header and end.
Bytes IndexedFile(const std::function<void(PngFileBuilder&)>& middle) {
    PngFileBuilder b;
    b.Header(2, 2, 8, 3);
    // The callback supplies the palette and the image data in whatever order it likes, which is
    // how the order faults below are made.
    middle(b);
    b.End();
    return b.Bytes();
}

void ExpectFormatError(const Bytes& file, const std::string& why,
                       const ImageDecodeLimits& limits = *ImageDecodeLimits::Default()) {
    // The trace names the case in a failure report, since many cases share the check below.
    SCOPED_TRACE(why);
    MemoryStream stream(file);
    EXPECT_THROW(RawImage(stream, limits), FormatError);
}

TEST(PngReader, ReadsAValidIndexedFile) {
    const Bytes file = IndexedFile([](PngFileBuilder& b) {
        // The text contains a zero byte, so its length is given: 5 + 1 + 3 = 9. The transparency
        // chunk covers two of the four colours, and the rest stay opaque.
        b.Palette(FourColours).Chunk("tRNS", {0, 128}).Chunk("tEXt", std::string_view("Title\0Map", 9));
        b.Data(IndexedRows);
    });
    const RawImage image = Decode(file);
    EXPECT_EQ(image.Format(), RawImageFormat::Indexed8);
    EXPECT_EQ(DataOf(image), (Bytes{0, 1, 2, 3}));
    EXPECT_EQ(image.Palette(), (std::vector<ArgbColor>{ArgbColor(0x00000000), ArgbColor(0x80FF0000),
                                                       ArgbColor(0xFF00FF00), ArgbColor(0xFF0000FF)}));
    EXPECT_EQ(image.Metadata().Get("Title"), "Map");
}

TEST(PngReader, RefusesMalformedFiles) {
    const auto palette = [](PngFileBuilder& b) { b.Palette(FourColours); };
    const Bytes valid = IndexedFile([&](PngFileBuilder& b) {
        palette(b);
        b.Data(IndexedRows);
    });
    // If the unchanged file were refused, the refusals below would prove nothing, so the test
    // stops here.
    ASSERT_NO_THROW(Decode(valid));

    ExpectFormatError(IndexedFile([&](PngFileBuilder& b) {
                          b.Data(IndexedRows);
                          palette(b);
                      }),
                      "image data before the palette");
    ExpectFormatError(IndexedFile([&](PngFileBuilder& b) {
                          b.Chunk("tRNS", {1});
                          palette(b);
                          b.Data(IndexedRows);
                      }),
                      "transparency before the palette");
    ExpectFormatError(IndexedFile([&](PngFileBuilder& b) {
                          palette(b);
                          // One such chunk after the palette is accepted, so the repeat is the
                          // fault.
                          b.Chunk("tRNS", {1}).Chunk("tRNS", {1});
                          b.Data(IndexedRows);
                      }),
                      "second transparency chunk");
    ExpectFormatError(IndexedFile([&](PngFileBuilder& b) {
                          palette(b);
                          palette(b);
                          b.Data(IndexedRows);
                      }),
                      "second palette");
    ExpectFormatError(IndexedFile([&](PngFileBuilder& b) {
                          b.Chunk("PLTE", {1, 2, 3, 4}).Data(IndexedRows);
                      }),
                      "palette length not a multiple of 3");

    // A bit of the IHDR CRC, of the palette data and of the IEND CRC.
    for (std::size_t at : {std::size_t{29}, std::size_t{42}, valid.size() - 1}) {
        // The signature takes 8 bytes, then length, type and 13 data bytes put the IHDR CRC at
        // byte 29. The palette chunk starts at 33 and its data at 41, so byte 42 is the green of
        // the first colour. The lowest and the highest bit are tried in turn.
        for (int bit : {0, 7}) {
            Bytes flipped = valid;
            flipped[at] ^= static_cast<uint8_t>(1u << bit);
            ExpectFormatError(flipped, "bit " + std::to_string(bit) + " of byte " + std::to_string(at) + " flipped");
        }
    }

    Bytes trailing = valid;
    trailing.push_back(0);
    ExpectFormatError(trailing, "a byte after the end chunk");
    // Dropping one byte leaves the end chunk's CRC incomplete.
    ExpectFormatError(Bytes(valid.begin(), valid.end() - 1), "a file cut short");

    // Built by hand, because IndexedFile writes the header first.
    PngFileBuilder noHeader;
    noHeader.Palette(FourColours).Header(2, 2, 8, 3).Data(IndexedRows).End();
    ExpectFormatError(noHeader.Bytes(), "first chunk not IHDR");

    PngFileBuilder shortHeader;
    // The thirteenth byte, the interlace method, is left out.
    shortHeader.Chunk("IHDR", {0, 0, 0, 2, 0, 0, 0, 2, 8, 3, 0, 0});
    shortHeader.Palette(FourColours).Data(IndexedRows).End();
    ExpectFormatError(shortHeader.Bytes(), "IHDR of 12 bytes");

    // 0x80000000 is one more than the largest int32, so it would turn negative if stored as one.
    const struct {
        const char* why;
        uint32_t width, height;
        uint8_t bitDepth, colourType, interlace;
    } headers[] = {
        {"greyscale", 2, 2, 8, 0, 0},
        {"16-bit truecolour", 2, 2, 16, 2, 0},
        {"2-bit truecolour", 2, 2, 2, 2, 0},
        {"grey with alpha", 2, 2, 8, 4, 0},
        {"interlaced", 2, 2, 8, 3, 1},
        {"width 0", 0, 2, 8, 3, 0},
        {"width beyond int32", 0x80000000u, 2, 8, 3, 0},
        {"height above 4096", 2, 4097, 8, 3, 0},
    };
    for (const auto& h : headers) {
        PngFileBuilder b;
        b.Header(h.width, h.height, h.bitDepth, h.colourType, h.interlace).Palette(FourColours).Data(IndexedRows).End();
        ExpectFormatError(b.Bytes(), h.why);
    }

    ExpectFormatError(IndexedFile([&](PngFileBuilder& b) {
                          palette(b);
                          // This chunk is present but empty, while the next case has no image data
                          // chunk. Both must be refused.
                          b.Chunk("IDAT", Bytes{});
                      }),
                      "empty image data");
    ExpectFormatError(IndexedFile([&](PngFileBuilder& b) { palette(b); }), "no image data");
    ExpectFormatError(IndexedFile([&](PngFileBuilder& b) {
                          palette(b);
                          // The two-byte zlib header is valid. The next byte, 0xFF, asks for
                          // deflate block type 3, which is reserved.
                          b.Chunk("IDAT", Bytes{0x78, 0x9C, 0xFF, 0xFF, 0xFF, 0xFF});
                      }),
                      "damaged zlib data");
    ExpectFormatError(IndexedFile([&](PngFileBuilder& b) {
                          palette(b);
                          // Two rows of a filter byte and two indices make 6 bytes. This has 5,
                          // and the next case 7.
                          b.Data(Bytes{0, 0, 1, 0, 2});
                      }),
                      "rows missing");
    ExpectFormatError(IndexedFile([&](PngFileBuilder& b) {
                          palette(b);
                          b.Data(Bytes{0, 0, 1, 0, 2, 3, 0});
                      }),
                      "more data than rows");
    ExpectFormatError(IndexedFile([&](PngFileBuilder& b) {
                          palette(b);
                          // PNG defines row filters 0 to 4, so 5 is the first unknown one.
                          b.Data(Bytes{5, 0, 1, 0, 2, 3});
                      }),
                      "unknown row filter");
    ExpectFormatError(IndexedFile([&](PngFileBuilder& b) {
                          palette(b);
                          // The palette has four colours, so index 3 is the last one allowed.
                          b.Data(Bytes{0, 0, 1, 0, 2, 5});
                      }),
                      "index beyond the palette");
    ExpectFormatError(IndexedFile([&](PngFileBuilder& b) {
                          palette(b);
                          b.Data(IndexedRows).Chunk("IEND", Bytes{0});
                      }),
                      "end chunk with data");
    ExpectFormatError(IndexedFile([&](PngFileBuilder& b) {
                          palette(b);
                          // The lower-case first letter would make this an ancillary chunk that
                          // may be skipped, so the refusal has to come from the digit.
                          b.Chunk("cHR1", Bytes{}).Data(IndexedRows);
                      }),
                      "a digit in the chunk type");
    ExpectFormatError(IndexedFile([&](PngFileBuilder& b) {
                          palette(b);
                          // An upper-case first letter marks a chunk as critical: a reader that
                          // doesn't know it must not skip it.
                          b.Chunk("XYZW", Bytes{}).Data(IndexedRows);
                      }),
                      "unknown critical chunk");
}

// Image data whose zlib stream is cut before its end and checksum is refused,
// also when every row could still be inflated from what is there.
TEST(PngReader, RefusesImageDataCutShortOrLongerThanTheRows) {
    // Sixteen rows of one filter byte and 48 colour bytes, 784 bytes in all.
    Bytes rows;
    for (int y = 0; y < 16; ++y) {
        rows.push_back(0);
        for (int x = 0; x < 16 * 3; ++x) rows.push_back(static_cast<uint8_t>(x * 7 + y));
    }
    const Bytes compressed = Testing::ZlibCompress(rows);
    // Passes the bytes on as they are, so a cut or lengthened zlib stream reaches the reader
    // unchanged.
    const auto rgbFile = [](std::span<const uint8_t> imageData) {
        PngFileBuilder b;
        b.Header(16, 16, 8, 2).Chunk("IDAT", imageData).End();
        return b.Bytes();
    };
    ASSERT_EQ(DataOf(Decode(rgbFile(compressed))).size(), 16u * 16u * 3u);

    const std::span<const uint8_t> all(compressed);
    for (std::size_t cut :
         {std::size_t{1}, std::size_t{2}, std::size_t{5}, compressed.size() / 2, std::size_t{4}, std::size_t{3}}) {
        SCOPED_TRACE(testing::Message() << cut << " bytes cut from the end of " << compressed.size());
        // The last four bytes are the Adler-32 checksum. Cuts of 1 to 4 bytes leave the deflate
        // data whole and damage the checksum alone, while a cut of 5 also takes the last deflate
        // byte.
        MemoryStream stream(rgbFile(all.first(compressed.size() - cut)));
        EXPECT_THROW(RawImage(stream, *ImageDecodeLimits::Default()), FormatError);
    }
    // The stream's first bytes only.
    ExpectFormatError(rgbFile(all.first(6)), "zlib stream cut after its first bytes");

    Bytes longer = rows;
    // Three bytes more than the 784 that the rows need.
    longer.insert(longer.end(), {0, 1, 2});
    ExpectFormatError(rgbFile(Testing::ZlibCompress(longer)), "zlib stream longer than the rows");

    // A whole zlib stream of fewer rows says where the rows run out.
    const auto messageFor = [&](std::size_t inflatedBytes) {
        // The shortened rows are compressed afresh, so the zlib stream is complete and its
        // checksum holds. Only the row count is wrong.
        const Bytes file = rgbFile(Testing::ZlibCompress(Bytes(rows.begin(), rows.begin() + inflatedBytes)));
        return Testing::MessageOf<FormatError>([&] { Decode(file); });
    };
    const std::size_t row = 1 + 16 * 3;
    // 15 x 49 bytes end exactly between two rows, so no row is partly filled and the message
    // speaks of the last row instead.
    EXPECT_EQ(messageFor(15 * row), "The PNG image data ends before the image's last row.");
    EXPECT_EQ(messageFor(15 * row + 1), "The PNG data ends 48 bytes early.");
    // The count covers the row that was begun, not the rows after it: 49 - 11 = 38 bytes.
    EXPECT_EQ(messageFor(3 * row + 11), "The PNG data ends 38 bytes early.");
}

// The zlib stream's own checks give their messages whichever way the data is
// inflated, for truecolour rows and for packed indices alike; bytes after the
// stream's end are ignored.
TEST(PngReader, KeepsTheChecksOfTheZlibStream) {
    Bytes rgbRows, indexedRows;
    for (int y = 0; y < 16; ++y) {
        // The filter byte runs through 0 to 4, so each PNG row filter is undone in both images.
        rgbRows.push_back(static_cast<uint8_t>(y % 5));
        for (int x = 0; x < 16 * 3; ++x) rgbRows.push_back(static_cast<uint8_t>(x * 7 + y));
        // Sixteen 2-bit indices pack into four bytes after the filter byte. Any value the filters
        // produce is a valid index, since the palette has four colours.
        indexedRows.insert(indexedRows.end(),
                           {static_cast<uint8_t>(y % 5), static_cast<uint8_t>(y * 17), 0x1B, 0xE4, 0x39});
    }
    const struct {
        const char* what;
        std::function<Bytes(std::span<const uint8_t>)> file;
        const Bytes& rows;
    } images[] = {
        {"RGB",
         [](std::span<const uint8_t> data) {
             PngFileBuilder b;
             b.Header(16, 16, 8, 2).Chunk("IDAT", data).End();
             return b.Bytes();
         },
         rgbRows},
        {"2-bit indexed",
         [](std::span<const uint8_t> data) {
             PngFileBuilder b;
             b.Header(16, 16, 2, 3).Palette(FourColours).Chunk("IDAT", data).End();
             return b.Bytes();
         },
         indexedRows},
    };
    for (const auto& image : images) {
        SCOPED_TRACE(image.what);
        const Bytes compressed = Testing::ZlibCompress(image.rows);
        // The pixels of the untouched stream are the reference for the one with extra bytes.
        const Bytes pixels = DataOf(Decode(image.file(compressed)));
        Bytes trailing = compressed;
        trailing.insert(trailing.end(), {1, 2, 3});
        EXPECT_EQ(DataOf(Decode(image.file(trailing))), pixels);

        Bytes adler = compressed, method = compressed, check = compressed;
        // Changes the stored checksum while the deflate data stays intact.
        adler.back() ^= 1;
        // Method 7 with a header check that still holds.
        method[0] = 0x77;
        // The two header bytes, read as a big-endian number, must be a multiple of 31. With flag
        // bits of 0x80, 0x7780 is 30592 and leaves 26, so 5 is added to reach 30597 = 31 x 987.
        // The outer remainder turns 31 into 0 when nothing needs adding, which keeps the sum
        // within its five bits.
        method[1] = static_cast<uint8_t>((method[1] & 0xE0) + (31 - (0x77 * 256 + (method[1] & 0xE0)) % 31) % 31);
        // The method stays valid, but the number moves by one and is no longer a multiple of 31.
        check[1] ^= 1;
        const struct {
            const Bytes& data;
            const char* message;
        } faults[] = {
            {adler, "The compressed image data is damaged: incorrect data check."},
            {method, "The compressed image data is damaged: unknown compression method."},
            {check, "The compressed image data is damaged: incorrect header check."},
        };
        for (const auto& fault : faults) {
            const Bytes file = image.file(fault.data);
            EXPECT_EQ(Testing::MessageOf<FormatError>([&] { Decode(file); }), fault.message);
        }
    }
}

// Image data that zlib refuses is refused with zlib's reason, also where a
// more lenient inflater would read it to the rows and the Adler-32.
TEST(PngReader, RefusesImageDataThatZlibRefuses) {
    const struct {
        const char* what;
        uint8_t bitDepth, colourType;
        // The size of the unfiltered rows: a filter byte and 256 index bytes for 8 bits, or a
        // filter byte and 64 packed bytes for 2 bits, over 64 rows.
        std::size_t inflated;
    } images[] = {{"8-bit indexed", 8, 3, 257 * 64}, {"2-bit indexed", 2, 3, 65 * 64}};
    for (const auto& image : images) {
        for (const Testing::LenientDeflateForm& form : Testing::LenientDeflateForms()) {
            SCOPED_TRACE(std::string(image.what) + ", " + form.What);
            // A valid zlib header, since 0x7801 is 30721 = 31 x 991. The refusal must therefore
            // come from the deflate data after it.
            Bytes data = {0x78, 0x01};
            const Bytes raw = form.Raw(image.inflated), zeros(image.inflated, 0);
            data.insert(data.end(), raw.begin(), raw.end());
            // The checksum is that of the zeros the rows should hold, so it can't be the reason
            // for the refusal. Adler-32 starts from 1.
            Testing::AppendBigEndian(data,
                                     static_cast<uint32_t>(adler32(1, zeros.data(), static_cast<uInt>(zeros.size()))));
            PngFileBuilder b;
            b.Header(256, 64, image.bitDepth, image.colourType);
            if (image.colourType == 3) b.Palette(FourColours);
            b.Chunk("IDAT", data).End();
            EXPECT_EQ(Testing::MessageOf<FormatError>([&] { Decode(b.Bytes()); }),
                      std::string("The compressed image data is damaged: ") + form.ZlibMessage + ".");
        }
    }
}

TEST(PngReader, RefusesTransparencyInATruecolourImageForWhatItIs) {
    for (uint8_t colourType : {uint8_t{2}, uint8_t{6}}) {
        PngFileBuilder b;
        // The row has five bytes, which fits RGBA but is one too long for RGB. The message shows
        // that the transparency chunk before it was what the reader refused.
        b.Header(1, 1, 8, colourType).Chunk("tRNS", {0, 0, 0, 0, 0, 0}).Data(Bytes{0, 1, 2, 3, 4}).End();
        const std::string message = Testing::MessageOf<FormatError>([&] { Decode(b.Bytes()); });
        EXPECT_NE(message.find(colourType == 2 ? "RGB image has no palette" : "RGBA image has no palette"),
                  std::string::npos)
            << message;
        // A hint about chunk order would mislead here, because no palette is expected in these
        // images.
        EXPECT_EQ(message.find("before the palette"), std::string::npos) << message;
    }
}

TEST(PngReader, SkipsAncillaryChunksAndJoinsAdjacentImageData) {
    const Bytes compressed = Testing::ZlibCompress(IndexedRows);
    // The cut falls after the two header bytes and one deflate byte, so neither part can be
    // inflated alone.
    const Bytes first(compressed.begin(), compressed.begin() + 3), second(compressed.begin() + 3, compressed.end());
    const Bytes joined = IndexedFile([&](PngFileBuilder& b) {
        // The large ancillary chunk before the palette has to be skipped without disturbing the
        // chunks that follow.
        b.Chunk("vpAg", Bytes(70000, 9)).Palette(FourColours).Chunk("IDAT", first).Chunk("IDAT", second);
    });
    EXPECT_EQ(DataOf(Decode(joined)), (Bytes{0, 1, 2, 3}));

    ExpectFormatError(IndexedFile([&](PngFileBuilder& b) {
                          // Uses the same two parts that decode when adjacent, so the chunk
                          // between them is the only fault.
                          b.Palette(FourColours).Chunk("IDAT", first).Chunk("tEXt", std::string_view("a\0b", 3));
                          b.Chunk("IDAT", second);
                      }),
                      "image data split by a text chunk");
    // An ancillary chunk between data chunks ends the data as well.
    ExpectFormatError(IndexedFile([&](PngFileBuilder& b) {
                          b.Palette(FourColours).Chunk("IDAT", first).Chunk("vpAg", Bytes{}).Chunk("IDAT", second);
                      }),
                      "image data split by an ancillary chunk");
}

TEST(PngReader, ChecksTextChunks) {
    const auto withText = [](const std::string& text) {
        return IndexedFile([&](PngFileBuilder& b) { b.Palette(FourColours).Chunk("tEXt", text).Data(IndexedRows); });
    };
    // 79 bytes is the longest keyword accepted; the 80-byte one below is refused.
    const std::string keyword79(79, 'k');
    EXPECT_EQ(Decode(withText(keyword79 + '\0' + "value")).Metadata().Get(keyword79), "value");
    // A keyword with nothing after its zero byte is valid and gives an empty value.
    EXPECT_EQ(Decode(withText(std::string("Empty\0", 6))).Metadata().Get("Empty"), "");

    ExpectFormatError(withText(std::string(80, 'k') + '\0' + "value"), "80-byte keyword");
    ExpectFormatError(withText(std::string("\0value", 6)), "empty keyword");
    ExpectFormatError(withText("no separator"), "keyword without its zero byte");
    // 0xE9 is a letter in Latin-1 but lies outside ASCII, and the reader refuses it.
    ExpectFormatError(withText(std::string("Title\0caf\xE9", 10)), "a text byte of 0xE9");
    ExpectFormatError(IndexedFile([&](PngFileBuilder& b) {
                          b.Palette(FourColours).Chunk("tEXt", std::string_view("A\0x", 3)).Data(IndexedRows);
                          // The second chunk comes after the image data and has another value, so
                          // the keyword alone is what repeats.
                          b.Chunk("tEXt", std::string_view("A\0y", 3));
                      }),
                      "repeated keyword");
}

TEST(PngReader, UnpacksSubByteIndices) {
    // 1-bit, width 9: two packed bytes a row; the seven padding bits are dropped.
    PngFileBuilder b;
    // 0xA5 is 10100101, which gives the first eight pixels. The ninth is the top bit of the next
    // byte: 1 from 0xFF in the first row and 0 from 0x00 in the second.
    b.Header(9, 2, 1, 3).Palette(std::span(FourColours).first(2)).Data(Bytes{0, 0xA5, 0xFF, 0, 0x0F, 0x00}).End();
    const RawImage image = Decode(b.Bytes());
    EXPECT_EQ(DataOf(image), (Bytes{1, 0, 1, 0, 0, 1, 0, 1, 1, /**/ 0, 0, 0, 0, 1, 1, 1, 1, 0}));

    PngFileBuilder three;
    // The same rows as above use indices 0 and 1 alone, so the palette's size is what gets
    // refused.
    three.Header(9, 2, 1, 3).Palette(std::span(FourColours).first(3)).Data(Bytes{0, 0xA5, 0xFF, 0, 0x0F, 0x00}).End();
    ExpectFormatError(three.Bytes(), "3-entry palette for 1-bit indices");

    // 2-bit, width 3, with a sub filter on the packed bytes.
    PngFileBuilder two;
    // The sub filter adds the byte to the left, and the first byte has none, so it stays 00 01 10
    // 11. Three pixels take 0, 1 and 2, and the last pair is padding.
    two.Header(3, 1, 2, 3).Palette(FourColours).Data(Bytes{1, 0b00011011}).End();
    EXPECT_EQ(DataOf(Decode(two.Bytes())), (Bytes{0, 1, 2}));
}

TEST(PngReader, AppliesEveryDecodeLimit) {
    const Bytes rows = {0, 0, 1, 0, 2, 3};
    const Bytes file = IndexedFile(
        [&](PngFileBuilder& b) { b.Palette(FourColours).Chunk("tEXt", std::string_view("Key\0value", 9)).Data(rows); });
    const int64_t text = 9, compressed = static_cast<int64_t>(Testing::ZlibCompress(rows).size());
    // Dimension, pixel count and chunk count sit exactly at their limits: 2, 4 and 5 (header,
    // palette, text, data, end). The third limit equals the 9 text bytes, so reaching a limit is
    // allowed and passing it is not.
    ASSERT_NO_THROW(Decode(file, ImageDecodeLimits(2, 4, 9, 5, std::max(compressed, text), 100)));
    ExpectFormatError(file, "dimension", ImageDecodeLimits(1, 4, 9, 5, 1000, 100));
    ExpectFormatError(file, "pixels", ImageDecodeLimits(2, 3, 9, 5, 1000, 100));
    // Three is below the four pixel bytes of the image.
    ExpectFormatError(file, "decoded bytes", ImageDecodeLimits(2, 4, 3, 5, 1000, 100));
    ExpectFormatError(file, "chunks", ImageDecodeLimits(2, 4, 9, 4, 1000, 100));
    ExpectFormatError(file, "compressed bytes", ImageDecodeLimits(2, 4, 9, 5, compressed - 1, 100));
    // The third limit also covers text: 8 still leaves room for the pixels but not for the 9 text
    // bytes.
    ExpectFormatError(file, "text bytes", ImageDecodeLimits(2, 4, 8, 5, 1000, 100));
}

// 4096 x 4096 RGBA of zeros deflates to about 65 kB, a ratio near 1000; 140 kB
// claiming as much is still far beyond 100, and the reader refuses it from the
// sizes alone. The data here is not even valid
// zlib, so anything but the ratio error shows that inflation had started.
TEST(PngReader, RefusesACompressionBombBeforeInflating) {
    PngFileBuilder b;
    // The rows come to 4096 x 16385 = 67,112,960 bytes, about 479 times the 140,000 given. That is
    // above 100 but below 512, so the two limit sets used here disagree about it.
    b.Header(4096, 4096, 8, 6).Chunk("IDAT", Bytes(140000, 0xFF)).End();
    MemoryStream stream(b.Bytes());
    try {
        RawImage image(stream);
        FAIL() << "bomb accepted";
    } catch (const FormatError& e) {
        EXPECT_NE(std::string(e.what()).find("compression ratio"), std::string::npos) << e.what();
    }
    // The same sizes pass the ratio check of 512, and then the data is inflated.
    stream.SetPosition(0);
    try {
        RawImage image(stream, *ImageDecodeLimits::SheetImages());
        FAIL() << "damaged data accepted";
    } catch (const FormatError& e) {
        // A FormatError without the ratio text shows that the reader got past that check and
        // failed on the data itself.
        EXPECT_EQ(std::string(e.what()).find("compression ratio"), std::string::npos) << e.what();
    }
}

// Files written by libpng with each filter (and its own choice per row),
// for every supported bit depth and colour type, decode to libpng's pixels.
TEST(PngReader, DecodesEveryFilterAndBitDepthAsLibpngDoes) {
    const struct {
        int bitDepth, colourType, channels;
    } kinds[] = {{1, 3, 1}, {2, 3, 1}, {4, 3, 1}, {8, 3, 1}, {8, 2, 3}, {8, 6, 4}};
    const int filters[] = {PNG_FILTER_NONE, PNG_FILTER_SUB,   PNG_FILTER_UP,
                           PNG_FILTER_AVG,  PNG_FILTER_PAETH, PNG_ALL_FILTERS};
    // An odd width leaves padding at the end of packed rows: 23 pixels take 3 bytes at 1 bit, 6 at
    // 2 bits and 12 at 4 bits.
    const uint32_t width = 23, height = 9;
    for (const auto& kind : kinds) {
        // Rounds up to whole bytes: (23 + 7) / 8 is 3 at 1 bit, and RGB gives 23 x 3 = 69.
        const std::size_t rowBytes = (width * static_cast<uint32_t>(kind.bitDepth * kind.channels) + 7) / 8;
        Bytes rows(rowBytes * height);
        uint32_t seed = 99;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            // A fixed seed and unsigned wrap-around give the same bytes on each run, so a failure
            // can be repeated. The top four bits add noise of 0 to 15.
            seed = seed * 1103515245u + 12345u;
            // Smooth with some noise, so every filter has work to do.
            rows[i] = static_cast<uint8_t>(i * 3 + (seed >> 28));
        }
        Bytes palette;
        // The palette is as large as the bit depth allows, so any noise value is a valid index.
        // Truecolour kinds get no palette, and the size check below then expects 0.
        for (int i = 0; i < (kind.colourType == 3 ? 1 << kind.bitDepth : 0); ++i)
            palette.insert(palette.end(), {static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i), 7});
        for (int filter : filters) {
            SCOPED_TRACE(testing::Message() << "bit depth " << kind.bitDepth << ", colour type " << kind.colourType
                                            << ", filters " << filter);
            const Bytes file =
                Testing::LibPngEncode(width, height, kind.bitDepth, kind.colourType, rows, palette, {}, filter);
            // libpng decodes its own file, so the comparison doesn't rely on how the test packed
            // its rows.
            const Testing::LibPngImage reference = Testing::LibPngDecode(file);
            const RawImage image = Decode(file);
            EXPECT_EQ(DataOf(image), reference.Pixels);
            EXPECT_EQ(image.Palette().size(), palette.size() / 3);
        }
    }
}

TEST(PngReader, Helpers) {
    // The result is true for indexed images and false for RGB and RGBA. Unsupported pairs throw
    // instead of returning false.
    EXPECT_TRUE(Png::CheckPngBitDepth(1, 3));
    EXPECT_TRUE(Png::CheckPngBitDepth(8, 3));
    EXPECT_FALSE(Png::CheckPngBitDepth(8, 2));
    EXPECT_FALSE(Png::CheckPngBitDepth(8, 6));
    EXPECT_THROW(Png::CheckPngBitDepth(16, 6), FormatError);
    EXPECT_THROW(Png::CheckPngBitDepth(4, 2), FormatError);
    EXPECT_THROW(Png::CheckPngBitDepth(8, 0), FormatError);

    // Five bytes serve one full read and leave a single byte, so the second read must throw rather
    // than return a partial number.
    Testing::TrickleStream trickle({0x12, 0x34, 0x56, 0x78, 9});
    EXPECT_EQ(Png::ReadUInt32BigEndian(trickle), 0x12345678u);
    EXPECT_THROW(Png::ReadUInt32BigEndian(trickle), FormatError);

    Testing::TrickleStream source(Bytes(150000, 3));
    MemoryStream sink;
    uint32_t crc = 0;
    // The checksum is passed by reference and starts at 0, the same start as in the zlib call it
    // is compared with.
    Png::CopyChunkData(source, &sink, 140000, crc);
    EXPECT_EQ(sink.Length(), 140000);
    EXPECT_EQ(crc, crc32(0, sink.Bytes().data(), 140000));
    // 10,000 of the 150,000 bytes are left, so this asks for one too many. Without a sink the
    // bytes still have to be read, or the shortage would go unnoticed.
    EXPECT_THROW(Png::CopyChunkData(source, nullptr, 10001, crc), FormatError);
}

} // namespace PngReaderTests
} // namespace Veltor
