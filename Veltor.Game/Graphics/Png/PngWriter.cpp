/*
 * Turns a RawImage into a complete PNG byte vector, built in a growing MemoryStream. EncodePng
 * fixes the order: the metadata is converted and checked first, then come the signature, header,
 * palette, pixel data, text and end marker. Each chunk's payload is gathered in a MemoryStream of
 * its own and handed to WritePngChunk with its four-letter type. The pixel rows take a different
 * path: they pass through ZlibWriter, which compresses them piece by piece, and its finished
 * output becomes the one IDAT payload.
 */
#include "Veltor.Game/Graphics/Png/PngWriter.h"

#include "Veltor.Game/Graphics/Png/PngChunks.h"
#include "Veltor.Game/Graphics/RawImage.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/MemoryStream.h"
#include "Veltor.Game/Support/Text/Utf8Text.h"

#include <fmt/format.h>
#include <zlib.h>

#include <algorithm>
#include <limits>
#include <string>
#include <string_view>

namespace Veltor::Png {

namespace {

// PNG colour types.
constexpr uint8_t ColourTypeTruecolour = 2;
constexpr uint8_t ColourTypeIndexed = 3;
constexpr uint8_t ColourTypeTruecolourAlpha = 6;

// PNG stores integers most significant byte first, and the shifts give that order on any
// processor. A width of 300 is written as 00 00 01 2C.
void PutUInt32BigEndian(MemoryStream& stream, uint32_t value) {
    const uint8_t bytes[4] = {static_cast<uint8_t>(value >> 24), static_cast<uint8_t>(value >> 16),
                              static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value)};
    stream.Write(bytes);
}

// Bgr24 counts as plain truecolour because RawImage has already swapped its bytes to red-first.
// The default branch takes the four-byte formats, so the colour type agrees with the bytes per
// pixel that WriteImageData uses.
uint8_t ColourTypeOf(RawImageFormat format) {
    switch (format) {
    case RawImageFormat::Indexed8: return ColourTypeIndexed;
    case RawImageFormat::Rgb24:
    case RawImageFormat::Bgr24: return ColourTypeTruecolour;
    default: return ColourTypeTruecolourAlpha;
    }
}

// One zlib stream (deflate at level 9) fed piece by piece, so the rows need
// not be copied into one buffer with their filter bytes first.
class ZlibWriter {
public:
    explicit ZlibWriter(std::size_t inputSize) {
        if (deflateInit(&z_, 9) != Z_OK) throw InvalidOperationError("The zlib compressor could not be started.");
        // deflateBound depends on the settings in z_, so it is asked only after deflateInit. With
        // the announced size honoured, the buffer holds the whole result without growing.
        output_.resize(deflateBound(&z_, static_cast<uLong>(inputSize)));
        z_.next_out = output_.data();
        z_.avail_out = static_cast<uInt>(std::min<std::size_t>(output_.size(), std::numeric_limits<uInt>::max()));
    }
    ~ZlibWriter() { deflateEnd(&z_); }
    // A copy would end the same zlib state twice, and its next_out would still point into the
    // first object's buffer.
    ZlibWriter(const ZlibWriter&) = delete;
    ZlibWriter& operator=(const ZlibWriter&) = delete;

    void Add(std::span<const uint8_t> bytes) {
        while (!bytes.empty()) {
            // avail_in is a uInt, which can be narrower than size_t, so a larger span is fed in
            // several slices. The cast below only satisfies zlib's non-const pointer type; deflate
            // does not write to its input.
            const std::size_t n = std::min<std::size_t>(bytes.size(), std::numeric_limits<uInt>::max());
            z_.next_in = const_cast<Bytef*>(bytes.data());
            z_.avail_in = static_cast<uInt>(n);
            while (z_.avail_in > 0) Run(Z_NO_FLUSH);
            bytes = bytes.subspan(n);
        }
    }

    std::vector<uint8_t> Finish() {
        z_.next_in = nullptr;
        z_.avail_in = 0;
        // Z_FINISH has to be repeated until zlib reports the stream's end, because a full output
        // buffer stops it early; the next Run then makes room. The buffer is trimmed to the
        // produced bytes and moved out, so this is the last call on the object.
        while (Run(Z_FINISH) != Z_STREAM_END) {
        }
        output_.resize(Produced());
        return std::move(output_);
    }

private:
    std::size_t Produced() const { return static_cast<std::size_t>(z_.next_out - output_.data()); }

    int Run(int flush) {
        if (z_.avail_out == 0) Grow();
        const int result = deflate(&z_, flush);
        // Z_BUF_ERROR only means that no progress was possible in this call. The loops in Add and
        // Finish call again, so it is passed over here.
        if (result != Z_OK && result != Z_STREAM_END && result != Z_BUF_ERROR)
            throw InvalidOperationError(fmt::format("The zlib compressor failed ({}).", result));
        return result;
    }

    // deflateBound is an upper bound, so this happens only for inputs fed
    // beyond the announced size.
    void Grow() {
        // The count is taken before the resize, which may move the buffer and leave next_out
        // pointing into freed memory. A full buffer of 100 bytes grows to 264, and writing resumes
        // at offset 100.
        const std::size_t produced = Produced();
        output_.resize(output_.size() * 2 + 64);
        z_.next_out = output_.data() + produced;
        z_.avail_out =
            static_cast<uInt>(std::min<std::size_t>(output_.size() - produced, std::numeric_limits<uInt>::max()));
    }

    // Zeroed before deflateInit reads it: null allocator fields make zlib use its own allocation
    // functions.
    z_stream z_{};
    std::vector<uint8_t> output_;
};

// UTF-8 text as Latin-1, which PNG text chunks use; characters beyond
// U+00FF become '?'.
std::string ToLatin1(std::string_view utf8) {
    const std::string text = DecodeUtf8(utf8);
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<uint8_t>(text[i]);
        // The lead byte gives the length of the UTF-8 sequence, so a character of several bytes
        // yields one output byte and the loop steps over the rest.
        std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        if (length == 1) {
            out += static_cast<char>(lead);
        } else if (length == 2 && lead <= 0xC3) {
            // Leads C2 and C3 cover U+0080 to U+00FF. For C3 A9, (03 << 6) | 29 gives E9, the
            // Latin-1 byte for that character.
            out += static_cast<char>(((lead & 0x1F) << 6) | (static_cast<uint8_t>(text[i + 1]) & 0x3F));
        } else {
            out += '?';
        }
        i += length;
    }
    return out;
}

void WriteHeader(MemoryStream& file, const RawImage& image) {
    MemoryStream chunk;
    PutUInt32BigEndian(chunk, static_cast<uint32_t>(image.Width()));
    PutUInt32BigEndian(chunk, static_cast<uint32_t>(image.Height()));
    // Bit depth 8, the colour type, then zeros for deflate compression, the standard filter set
    // and no interlacing. With width and height this makes the 13 bytes that IHDR must have.
    const uint8_t rest[5] = {8, ColourTypeOf(image.Format()), 0, 0, 0};
    chunk.Write(rest);
    WritePngChunk(file, "IHDR", chunk);
}

void WritePalette(MemoryStream& file, const RawImage& image) {
    const std::vector<ArgbColor>& palette = image.Palette();
    if (palette.empty()) return;
    MemoryStream chunk;
    for (ArgbColor c : palette) {
        const uint8_t rgb[3] = {c.R(), c.G(), c.B()};
        chunk.Write(rgb);
    }
    WritePngChunk(file, "PLTE", chunk);

    // Palette alpha belongs to indexed images only: in a truecolour file the
    // transparency chunk means a colour key, and a palette there (kept from a
    // decoded file) is only a suggestion.
    const bool anyAlpha = std::any_of(palette.begin(), palette.end(), [](ArgbColor c) { return c.A() > 0; });
    if (image.Format() != RawImageFormat::Indexed8 || !anyAlpha) return;
    MemoryStream alpha;
    // One alpha byte per palette entry, in palette order, since tRNS is matched to PLTE by
    // position. It must follow PLTE and precede the image data.
    for (ArgbColor c : palette) alpha.WriteByte(c.A());
    WritePngChunk(file, "tRNS", alpha);
}

void WriteImageData(MemoryStream& file, const RawImage& image) {
    const auto rowBytes = static_cast<std::size_t>(image.Width()) * static_cast<std::size_t>(image.BytesPerPixel());
    const auto height = static_cast<std::size_t>(image.Height());
    const std::span<const uint8_t> data = image.Data();
    // Each row has one filter byte in front, so a 2 x 2 image of four-byte pixels announces (8 +
    // 1) * 2 = 18 bytes. The figure must match what the loop adds.
    ZlibWriter zlib((rowBytes + 1) * height);
    const uint8_t noFilter[1] = {0};
    for (std::size_t row = 0; row < height; ++row) {
        zlib.Add(noFilter);
        zlib.Add(data.subspan(row * rowBytes, rowBytes));
    }
    MemoryStream chunk(zlib.Finish());
    WritePngChunk(file, "IDAT", chunk);
}

struct TextChunk {
    std::string Keyword, Text;
};

// The metadata in Latin-1, checked before any work is done, so that a
// keyword no reader accepts (or one that would split differently when read
// back) fails the encoding instead of producing a damaged file.
std::vector<TextChunk> TextChunksOf(const RawImage& image) {
    std::vector<TextChunk> chunks;
    for (const auto& [keyword, text] : image.Metadata()) {
        std::string key = ToLatin1(keyword);
        // The length is measured after conversion, because the limit applies to the Latin-1 bytes
        // in the file. Forty characters of two UTF-8 bytes each count as 40, not 80.
        if (key.empty() || key.size() > 79 || key.find('\0') != std::string::npos)
            throw FormatError(fmt::format("The metadata keyword \"{}\" cannot be written to a PNG file: it needs 1 to "
                                          "79 characters and no zero.",
                                          keyword));
        chunks.push_back({std::move(key), ToLatin1(text)});
    }
    return chunks;
}

void WriteText(MemoryStream& file, const TextChunk& text) {
    MemoryStream chunk;
    chunk.Write(std::span(reinterpret_cast<const uint8_t*>(text.Keyword.data()), text.Keyword.size()));
    // The zero marks where the keyword ends; the text needs no terminator because the chunk's
    // length bounds it.
    chunk.WriteByte(0);
    chunk.Write(std::span(reinterpret_cast<const uint8_t*>(text.Text.data()), text.Text.size()));
    WritePngChunk(file, "tEXt", chunk);
}

} // namespace

std::vector<uint8_t> EncodePng(const RawImage& image) {
    const std::vector<TextChunk> texts = TextChunksOf(image);
    MemoryStream file;
    file.Write(Signature);
    WriteHeader(file, image);
    WritePalette(file, image);
    WriteImageData(file, image);
    for (const TextChunk& text : texts) WriteText(file, text);
    MemoryStream end;
    WritePngChunk(file, "IEND", end);
    return file.ToVector();
}

} // namespace Veltor::Png
