/*
 * Decodes a PNG stream into an image in two stages. DecodePng checks the signature and starts a
 * Decoder, whose Run reads chunks in file order up to the end chunk, tests them against the limits
 * and their CRCs, and gathers the image data in one buffer. That buffer is then inflated in one
 * piece or, if this fails, again in smaller pieces to find the fault. The chunk methods pass state
 * on through members, so order matters: the header fixes format and sizes, and a palette must come
 * before its transparency and before the image data.
 */
#include "Veltor.Game/Graphics/Png/PngReader.h"

#include "Veltor.Game/Content/Limits/ImageDecodeLimits.h"
#include "Veltor.Game/Graphics/Png/PngChunks.h"
#include "Veltor.Game/Graphics/Png/PngRows.h"
#include "Veltor.Game/Graphics/Png/ZlibReadStream.h"
#include "Veltor.Game/Support/Text/CheckedMath.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/WholeInflate.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <utility>

namespace Veltor::Png {

namespace {

// Held in 64 bits so that it can stand beside the 64-bit limits in comparisons and in std::min.
constexpr int64_t Int32Max = std::numeric_limits<int32_t>::max();
constexpr int32_t CopyBlockSize = 65536;
constexpr std::size_t MaxKeywordLength = 79;

bool IsAsciiLetter(uint8_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Each byte becomes unsigned before its shift, so a top byte of 0x80 or more does not shift into
// the sign of an int. Bytes 00 00 01 00 give 256. Values from 0x80000000 up come out negative,
// which ReadHeader's lower bound of 1 then refuses.
int32_t ReadInt32BigEndian(std::span<const uint8_t> bytes) {
    return static_cast<int32_t>(static_cast<uint32_t>(bytes[0]) << 24 | static_cast<uint32_t>(bytes[1]) << 16 |
                                static_cast<uint32_t>(bytes[2]) << 8 | static_cast<uint32_t>(bytes[3]));
}

// The rows of the image data, inflated many rows at a time: asked for a row
// at a time, zlib leaves its fast loop at every filter byte and row end. It
// never asks for more than the rows hold, so what follows them is left for
// the check after the last row.
class InflatedRows {
public:
    // The buffer holds at least one whole row with its filter byte, so a row of any width fits
    // once Refill has moved the unread bytes to the front.
    InflatedRows(Stream& inflater, std::size_t rowBytes, int64_t total)
        : inflater_(inflater), buffer_(std::max<std::size_t>(PieceSize, rowBytes + 1)), left_(total) {}

    // The next row's filter type and bytes; the bytes stay valid until the next call.
    std::span<const uint8_t> Next(std::size_t rowBytes, uint8_t& filter) {
        const std::size_t wanted = rowBytes + 1;
        if (end_ - begin_ < wanted) Refill();
        const std::size_t have = std::min(end_ - begin_, wanted);
        // Nothing at all left means that whole rows are missing; a partial row gets the next
        // message, with the number of bytes it lacks.
        if (have == 0) throw FormatError("The PNG image data ends before the image's last row.");
        if (have < wanted) throw FormatError(fmt::format("The PNG data ends {} bytes early.", wanted - have));
        filter = buffer_[begin_];
        const std::span<const uint8_t> row(buffer_.data() + begin_ + 1, rowBytes);
        begin_ += wanted;
        return row;
    }

private:
    static constexpr std::size_t PieceSize = 64 * 1024;

    // Moves the unread tail to the front and reads on until the buffer is full, the rows' total is
    // used up or the stream ends. With 65536 bytes of buffer and 1001 bytes a row, 65 rows use
    // 65065 bytes; the 471 left over move down and up to 65065 new ones follow. This invalidates
    // the span that Next returned before.
    void Refill() {
        std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
        end_ -= begin_;
        begin_ = 0;
        const std::size_t target =
            end_ + static_cast<std::size_t>(std::min<int64_t>(left_, static_cast<int64_t>(buffer_.size() - end_)));
        // One Read may give fewer bytes than asked for, hence the loop. An early end is not an
        // error here: Next sees the shortfall and reports it.
        while (end_ < target) {
            const int32_t n = inflater_.Read(std::span(buffer_.data() + end_, target - end_));
            if (n == 0) break;
            end_ += static_cast<std::size_t>(n);
            left_ -= n;
        }
    }

    Stream& inflater_;
    std::vector<uint8_t> buffer_;
    std::size_t begin_ = 0;
    std::size_t end_ = 0;
    int64_t left_;
};

// The state of one read, chunk by chunk.
class Decoder {
public:
    // Keeps references to both arguments, so the stream and the limits must outlive the decoder.
    Decoder(Stream& stream, const ImageDecodeLimits& limits) : stream_(stream), limits_(limits) {}

    // Pixels wait until the whole file has been parsed, so a bad CRC or a stray byte after the end
    // chunk is reported before any inflating is done. The image is moved out at the end, which
    // makes a decoder good for one run.
    DecodedPng Run() {
        while (!endSeen_) ReadChunk();
        if (Remaining() > 0)
            throw FormatError(fmt::format("{} bytes follow the end chunk of the PNG file.", Remaining()));
        CheckPalette();
        DecodePixels();
        return std::move(image_);
    }

private:
    int64_t Remaining() const { return stream_.Length() - stream_.Position(); }
    bool Indexed() const { return image_.Format == RawImageFormat::Indexed8; }

    // Reads one chunk: length, type, data, CRC. The order and size rules are tested before the
    // data is read, and the content is interpreted after the CRC has matched. Image data is the
    // exception in that it is stored at once, but it is not inflated until Run has finished with
    // the chunks.
    void ReadChunk() {
        // Where the chunk starts, so that a cut file says where it was cut.
        const int64_t at = stream_.Position();
        // The smallest chunk is 12 bytes: length, type and CRC of 4 bytes each, with no data.
        if (Remaining() < 12)
            throw FormatError(
                fmt::format("The PNG file ends inside the chunk at byte {}: {} bytes left.", at, Remaining()));
        const uint32_t length = ReadUInt32BigEndian(stream_);
        // The 8 bytes are the type and the CRC still to come. The sum is made in 64 bits, because
        // a length of 0xFFFFFFFF plus 8 would wrap to 7 in 32 bits and pass.
        if (Remaining() < static_cast<int64_t>(length) + 8)
            throw FormatError(fmt::format("The PNG chunk of {} bytes at byte {} runs past the end of the file "
                                          "({} bytes).",
                                          length, at, stream_.Length()));
        // Counts chunks of every type, so a file of countless empty or skipped chunks is stopped
        // as well.
        if (++chunkCount_ > limits_.MaxChunks())
            throw FormatError(fmt::format("The PNG file has more than {} chunks.", limits_.MaxChunks()));

        std::array<uint8_t, 4> typeBytes{};
        FillBuffer(stream_, typeBytes, 0, 4);
        for (uint8_t c : typeBytes)
            if (!IsAsciiLetter(c))
                throw FormatError(fmt::format("A PNG chunk type holds the byte 0x{:02X}, which is not a letter.", c));
        const std::string type(typeBytes.begin(), typeBytes.end());

        if (!headerSeen_ && type != "IHDR")
            throw FormatError(fmt::format("The PNG file starts with a {} chunk instead of IHDR.", type));
        // Latches at the first other chunk after image data: in the sequence IDAT, tEXt, IDAT the
        // second IDAT is refused. IEND is left out because no chunk is read after it.
        if (dataSeen_ && type != "IDAT" && type != "IEND") dataEnded_ = true;
        if (dataEnded_ && type == "IDAT") throw FormatError("The PNG image data chunks are not consecutive.");

        uint32_t crc = UpdateCrc(0, typeBytes);
        std::vector<uint8_t> data;
        bool skipped = false;
        if (type == "IDAT") {
            if (Indexed() && image_.Palette.empty())
                throw FormatError("The PNG image data comes before the palette of an indexed image.");
            // The running total is tested before AppendImageData grows the buffer, so an oversized
            // chunk costs no memory. Many small chunks count together against the same limit.
            dataTotal_ = CheckedAdd(dataTotal_, static_cast<int64_t>(length));
            if (dataTotal_ > limits_.MaxCompressedBytes() || dataTotal_ > Int32Max)
                throw FormatError(fmt::format("The PNG image data exceeds {} bytes.",
                                              std::min(limits_.MaxCompressedBytes(), Int32Max)));
            AppendImageData(length, crc);
            dataSeen_ = true;
        } else {
            // -1 marks a type that is not parsed here. Zero cannot serve for that, as it is the
            // real limit of IEND.
            int64_t maxLength = -1;
            if (type == "IHDR")
                maxLength = 13;
            else if (type == "PLTE")
                maxLength = 768;
            else if (type == "tRNS")
                maxLength = 256;
            else if (type == "IEND")
                maxLength = 0;
            else if (type == "tEXt") {
                // The limit applies to the text chunks together: each adds its length to
                // textTotal_, and the sum is compared before this chunk's data is allocated.
                maxLength = std::min(limits_.MaxDecodedBytes(), limits_.MaxCompressedBytes());
                textTotal_ = CheckedAdd(textTotal_, static_cast<int64_t>(length));
                if (textTotal_ > maxLength)
                    throw FormatError(fmt::format("The PNG text chunks exceed {} bytes.", maxLength));
            }
            // Bit 0x20 of the first letter is set in lower case, which marks a chunk that decoders
            // may ignore. For example, gAMA starts with 0x67 and is skipped, while an unknown type
            // starting with a capital is an error. Skipped data still runs through the CRC.
            if (maxLength >= 0) {
                if (length > maxLength)
                    throw FormatError(
                        fmt::format("A PNG {} chunk of {} bytes is longer than {}.", type, length, maxLength));
                data = ReadBytesExactly(stream_, static_cast<int32_t>(length));
                crc = UpdateCrc(crc, data);
            } else if ((typeBytes[0] & 0x20) != 0) {
                CopyChunkData(stream_, nullptr, length, crc);
                skipped = true;
            } else {
                throw FormatError(fmt::format("The PNG file holds an unknown critical chunk {}.", type));
            }
        }

        // The stream stands just behind the data here, whichever branch consumed it, and the CRC
        // covers the type and the data but not the length.
        const uint32_t stored = ReadUInt32BigEndian(stream_);
        if (stored != crc)
            throw FormatError(fmt::format("The CRC of a PNG {} chunk is 0x{:08X}, not 0x{:08X}.", type, stored, crc));

        if (skipped || type == "IDAT") return;
        if (type == "IHDR")
            ReadHeader(data);
        else if (type == "PLTE")
            ReadPalette(data);
        else if (type == "tRNS")
            ReadTransparency(data);
        else if (type == "tEXt")
            ReadText(data);
        else
            ReadEnd(data);
    }

    // Image data goes straight into one buffer, sized at the first chunk for
    // all the data the file can still hold (within the limit), so that joining
    // many small chunks neither copies nor reallocates.
    void AppendImageData(uint32_t length, uint32_t& crc) {
        // Remaining() still counts this chunk's data and everything after it, so the reserve is an
        // upper bound for the data to come. If the first chunk is empty, the buffer stays empty
        // and the next chunk reserves again.
        if (imageData_.empty())
            imageData_.reserve(static_cast<std::size_t>(std::min(Remaining(), limits_.MaxCompressedBytes())));
        const std::size_t start = imageData_.size();
        imageData_.resize(start + length);
        // The CRC follows the data block by block: 150000 bytes go as 65536, 65536 and 18928.
        // FillBuffer takes 32-bit offsets, so the position is put into the subspan and the offset
        // stays 0.
        for (std::size_t done = 0; done < length;) {
            const auto block = static_cast<int32_t>(std::min<std::size_t>(length - done, CopyBlockSize));
            FillBuffer(stream_, std::span(imageData_).subspan(start + done), 0, block);
            crc = UpdateCrc(crc, std::span(imageData_).subspan(start + done, static_cast<std::size_t>(block)));
            done += static_cast<std::size_t>(block);
        }
    }

    // The 13 bytes are width (0 to 3), height (4 to 7), bit depth, colour type, and the
    // compression, filter and interlace methods. Everything later sizes its buffers from the
    // values checked here, so headerSeen_ is set last.
    void ReadHeader(std::span<const uint8_t> data) {
        if (headerSeen_) throw FormatError("The PNG file has a second IHDR chunk.");
        if (data.size() != 13)
            throw FormatError(fmt::format("The PNG IHDR chunk has {} bytes instead of 13.", data.size()));
        const int32_t width = ReadInt32BigEndian(data.subspan(0, 4));
        const int32_t height = ReadInt32BigEndian(data.subspan(4, 4));
        bitDepth_ = data[8];
        const uint8_t colourType = data[9];
        // True means palette indices and false means truecolour; unsupported pairs throw inside
        // the call. Colour type 6 takes neither branch and leaves Format at its initial value.
        if (CheckPngBitDepth(bitDepth_, colourType))
            image_.Format = RawImageFormat::Indexed8;
        else if (colourType == 2)
            image_.Format = RawImageFormat::Rgb24;
        if (data[10] != 0 || data[11] != 0 || data[12] != 0)
            throw FormatError(fmt::format("The PNG compression, filter and interlace methods must be 0, not {}, {} "
                                          "and {}.",
                                          data[10], data[11], data[12]));
        const int32_t maxDimension = limits_.MaxDimension();
        // The message casts back to unsigned, so a side of 0x80000000 is shown as 2147483648, as
        // the file states it, and not as a negative number.
        if (width < 1 || height < 1 || width > maxDimension || height > maxDimension)
            throw FormatError(fmt::format("A PNG image of {} x {} pixels is outside 1 to {} pixels a side.",
                                          static_cast<uint32_t>(width), static_cast<uint32_t>(height), maxDimension));
        // Multiplied in 64 bits: two sides that each pass the limit can still have a product
        // beyond 32 bits.
        const int64_t pixels = CheckedMultiply<int64_t>(width, height);
        if (pixels > limits_.MaxPixels())
            throw FormatError(fmt::format("A PNG image of {} x {} pixels has more than {} pixels.", width, height,
                                          limits_.MaxPixels()));
        const int64_t decoded = CheckedMultiply<int64_t>(pixels, RawImageBytesPerPixel(image_.Format));
        // The Int32Max bound holds whatever the configured limit is, because decodedSize_ keeps
        // this value in 32 bits.
        if (decoded > limits_.MaxDecodedBytes() || decoded > Int32Max)
            throw FormatError(fmt::format("A PNG image of {} x {} pixels decodes to {} bytes, more than {}.", width,
                                          height, decoded, std::min(limits_.MaxDecodedBytes(), Int32Max)));
        image_.Width = width;
        image_.Height = height;
        decodedSize_ = static_cast<int32_t>(decoded);
        headerSeen_ = true;
    }

    // Accepted for truecolour images too. An empty palette must be refused, because other checks
    // take Palette.empty() to mean that no palette was read.
    void ReadPalette(std::span<const uint8_t> data) {
        if (dataSeen_) throw FormatError("The PNG palette comes after the image data.");
        if (!image_.Palette.empty()) throw FormatError("The PNG file has a second palette.");
        if (data.empty() || data.size() % 3 != 0 || data.size() > 768)
            throw FormatError(
                fmt::format("A PNG palette of {} bytes is not 1 to 256 entries of 3 bytes.", data.size()));
        image_.Palette.reserve(data.size() / 3);
        for (std::size_t i = 0; i < data.size(); i += 3)
            image_.Palette.push_back(ArgbColor::FromRgb(data[i], data[i + 1], data[i + 2]));
    }

    // Gives alpha to the first entries of the palette, in order. It may be shorter than the
    // palette: the bytes 0 and 128 on four entries set the alpha of entries 0 and 1, and entries 2
    // and 3 keep what ReadPalette gave them.
    void ReadTransparency(std::span<const uint8_t> data) {
        if (dataSeen_) throw FormatError("The PNG transparency comes after the image data.");
        // Needs its own flag, since the palette does not show whether alpha has already been
        // applied.
        if (transparencySeen_) throw FormatError("The PNG file has a second transparency chunk.");
        if (image_.Palette.empty()) {
            // Transparency data gives alpha to palette entries; a truecolour
            // image without a palette has nothing it could apply to, and its
            // alpha comes only from colour type 6.
            if (!Indexed())
                throw FormatError(fmt::format("A PNG transparency chunk gives alpha to palette entries, and this {} "
                                              "image has no palette; truecolour images carry alpha only as "
                                              "colour type 6.",
                                              image_.Format == RawImageFormat::Rgb24 ? "RGB" : "RGBA"));
            throw FormatError("The PNG transparency comes before the palette.");
        }
        if (data.size() > image_.Palette.size())
            throw FormatError(fmt::format("The PNG transparency has {} entries for a palette of {}.", data.size(),
                                          image_.Palette.size()));
        for (std::size_t j = 0; j < data.size(); ++j)
            image_.Palette[j] = ArgbColor::FromArgb(data[j], image_.Palette[j]);
        transparencySeen_ = true;
    }

    // Splits at the first zero byte: "Title", zero, "Map" gives the keyword "Title" and the value
    // "Map". The value may be empty, and later zero bytes stay in it.
    void ReadText(std::span<const uint8_t> data) {
        const auto zero = std::find(data.begin(), data.end(), uint8_t{0});
        const auto keywordLength = static_cast<std::size_t>(zero - data.begin());
        if (zero == data.end() || keywordLength == 0 || keywordLength > MaxKeywordLength)
            throw FormatError(fmt::format("A PNG text chunk needs a keyword of 1 to {} bytes ended by a zero byte.",
                                          MaxKeywordLength));
        if (std::any_of(data.begin(), data.end(), [](uint8_t b) { return b >= 0x80; }))
            throw FormatError("A PNG text chunk holds a byte beyond ASCII.");
        // Only ASCII is accepted, which reads the same in Latin-1 and UTF-8.
        std::string keyword(data.begin(), zero);
        // Looked up before adding, so a repeated keyword is a format error and does not replace
        // the earlier text.
        if (image_.Metadata.Contains(keyword))
            throw FormatError(fmt::format("The PNG file repeats the text keyword \"{}\".", keyword));
        image_.Metadata.Add(std::move(keyword), std::string(zero + 1, data.end()));
    }

    void ReadEnd(std::span<const uint8_t> data) {
        if (!data.empty()) throw FormatError("The PNG end chunk is not empty.");
        // The total is tested as well as the flag, because IDAT chunks that are all empty set
        // dataSeen_ without bringing any data.
        if (!dataSeen_ || dataTotal_ == 0) throw FormatError("The PNG file has no image data.");
        endSeen_ = true;
    }

    // An index of n bits can name 1 << n entries, so 17 entries at 4 bits are refused. This looks
    // at the final state, once every chunk has been read.
    void CheckPalette() const {
        if (!Indexed()) return;
        if (image_.Palette.empty()) throw FormatError("The indexed PNG image has no palette.");
        if (image_.Palette.size() > (std::size_t{1} << bitDepth_))
            throw FormatError(
                fmt::format("A palette of {} entries does not fit {}-bit indices.", image_.Palette.size(), bitDepth_));
    }

    // Works out the row sizes, tests the inflated size against the limits before any pixel buffer
    // is allocated, then decodes. The compressed size is known exactly by now, which the ratio
    // test needs.
    void DecodePixels() {
        const int32_t bytesPerPixel = RawImageBytesPerPixel(image_.Format);
        const int32_t width = image_.Width;
        const int32_t height = image_.Height;
        const int32_t pixelRowBytes = CheckedMultiply(width, bytesPerPixel);
        // Rounds up to whole bytes, as each row starts on a byte: 10 pixels of 1 bit give (10 + 7)
        // / 8 = 2 bytes. At 8 bits or in truecolour, the packed and unpacked row sizes are equal.
        const int32_t packedRowBytes =
            Indexed() ? CheckedAdd(CheckedMultiply(width, static_cast<int32_t>(bitDepth_)), 7) / 8 : pixelRowBytes;
        // The filter byte is added below in plain int arithmetic, which would overflow at this one
        // value.
        if (packedRowBytes == std::numeric_limits<int32_t>::max()) throw OverflowError();
        // One filter byte goes before each row: rows of 2 packed bytes and a height of 20 make (2
        // + 1) * 20 = 60 bytes.
        const int32_t inflatedSize = CheckedMultiply(packedRowBytes + 1, height);
        // inflated - height is the decoded size without filter bytes; comparing
        // that avoids overflowing a huge limit by adding the height to it.
        if (inflatedSize - height > limits_.MaxDecodedBytes())
            throw FormatError(fmt::format("The PNG image data would inflate to {} bytes, more than {}.", inflatedSize,
                                          limits_.MaxDecodedBytes()));
        // Stops a tiny file from claiming a huge image: with a ratio limit of 1000, 100 compressed
        // bytes allow up to 100000 inflated ones. Multiplying the compressed size avoids the
        // rounding of a division.
        if (CheckedMultiply<int64_t>(dataTotal_, limits_.MaxCompressionRatio()) < inflatedSize)
            throw FormatError(fmt::format("{} bytes of PNG image data would inflate to {} bytes, beyond the "
                                          "compression ratio limit of {}.",
                                          dataTotal_, inflatedSize, limits_.MaxCompressionRatio()));

        const auto packedSize = static_cast<std::size_t>(packedRowBytes);
        const auto rowSize = static_cast<std::size_t>(pixelRowBytes);
        if (!DecodeWhole(static_cast<std::size_t>(inflatedSize), packedSize, rowSize, bytesPerPixel))
            DecodeStreamed(inflatedSize, packedSize, rowSize, bytesPerPixel);

        // Indices of fewer bits than the palette has entries cannot lie beyond it.
        if (Indexed() && image_.Palette.size() < (std::size_t{1} << bitDepth_)) {
            // The size is below 1 << bitDepth_ here, so at most 255, and the cast keeps its value.
            // For 3 entries at 2 bits, the index 3 is the one that gets refused.
            const auto entries = static_cast<uint8_t>(image_.Palette.size());
            if (std::any_of(image_.Data.begin(), image_.Data.end(), [entries](uint8_t v) { return v >= entries; }))
                throw FormatError(
                    fmt::format("A PNG pixel names a colour beyond the palette of {} entries.", image_.Palette.size()));
        }
    }

    // The image data inflated in one piece, when it inflates cleanly to
    // exactly the rows (with a matching Adler-32); false for anything else,
    // which DecodeStreamed then reads again to find and report the fault.
    // A truecolour or 8-bit image is inflated into its own pixel buffer and
    // each row is moved down over its filter byte as it is unfiltered.
    bool DecodeWhole(std::size_t inflatedSize, std::size_t packedSize, std::size_t rowSize, int32_t bytesPerPixel) {
        const auto height = static_cast<std::size_t>(image_.Height);
        // Filters refer to the row above, and for the first row that counts as all zeros.
        const std::vector<uint8_t> zeros(packedSize, 0);
        if (bitDepth_ == 8) {
            // Larger than the image by one filter byte per row, so that inflating needs no second
            // buffer; the surplus is cut off after the last row.
            image_.Data.resize(inflatedSize);
            if (!InflateWhole(imageData_, image_.Data, DeflateWrapping::Zlib)) return false;
            uint8_t* const pixels = image_.Data.data();
            const uint8_t* previous = zeros.data();
            for (std::size_t y = 0; y < height; ++y) {
                uint8_t* const row = pixels + y * rowSize;
                const uint8_t* const inflated = pixels + y * (rowSize + 1);
                // Must be read before the move, which can overwrite it. With 4-byte rows, row 2
                // has its filter at byte 10 and moves from bytes 11 to 14 down to 8 to 11. Row 3
                // starts at byte 15, so going from top to bottom never overwrites a row still to
                // be moved.
                const uint8_t filter = inflated[0];
                std::memmove(row, inflated + 1, rowSize);
                UnfilterPngRow(filter, std::span(row, rowSize), std::span(previous, rowSize), bytesPerPixel);
                // The row above has to be the unfiltered one, so this points at the finished
                // pixels and not at the inflated bytes.
                previous = row;
            }
            image_.Data.resize(static_cast<std::size_t>(decodedSize_));
            return true;
        }
        // Samples of fewer than 8 bits grow to a byte each, so they cannot be unpacked in place
        // and get a buffer of their own.
        std::vector<uint8_t> inflated(inflatedSize);
        if (!InflateWhole(imageData_, inflated, DeflateWrapping::Zlib)) return false;
        image_.Data.resize(static_cast<std::size_t>(decodedSize_));
        uint8_t* const pixels = image_.Data.data();
        const uint8_t* previous = zeros.data();
        for (std::size_t y = 0; y < height; ++y) {
            uint8_t* const packed = inflated.data() + y * (packedSize + 1);
            // Filters work on the packed bytes, one byte to a "pixel".
            UnfilterPngRow(packed[0], std::span(packed + 1, packedSize), std::span(previous, packedSize), 1);
            UnpackSamplesInto(std::span(packed + 1, packedSize), std::span(pixels + y * rowSize, rowSize), bitDepth_);
            // Stays on the packed bytes, since the next row's filter works on those and not on the
            // unpacked indices.
            previous = packed + 1;
        }
        return true;
    }

    // The image data inflated through zlib a few rows at a time.
    void DecodeStreamed(int32_t inflatedSize, std::size_t packedSize, std::size_t rowSize, int32_t bytesPerPixel) {
        // Assigned, not just resized: a failed DecodeWhole may have left Data at the larger
        // inflated size with part of its output in it.
        image_.Data.assign(static_cast<std::size_t>(decodedSize_), 0);
        uint8_t* const pixels = image_.Data.data();
        ZlibReadStream inflater(imageData_);
        std::vector<uint8_t> zeros(packedSize, 0);

        // The total includes the filter bytes, and packedSize is the row without its own.
        InflatedRows rows(inflater, packedSize, inflatedSize);
        const int32_t height = image_.Height;
        if (bitDepth_ == 8) {
            // Rows are unfiltered in place; the previous row is the one just finished.
            const uint8_t* previous = zeros.data();
            for (int32_t y = 0; y < height; ++y) {
                uint8_t filter = 0;
                const std::span<const uint8_t> inflated = rows.Next(rowSize, filter);
                uint8_t* const row = pixels + static_cast<std::size_t>(y) * rowSize;
                std::memcpy(row, inflated.data(), rowSize);
                UnfilterPngRow(filter, std::span(row, rowSize), std::span(previous, rowSize), bytesPerPixel);
                previous = row;
            }
        } else {
            std::vector<uint8_t> packed(packedSize), previous = std::move(zeros);
            for (int32_t y = 0; y < height; ++y) {
                uint8_t filter = 0;
                const std::span<const uint8_t> inflated = rows.Next(packedSize, filter);
                // Copied out because Next gives read-only bytes that its next call may overwrite,
                // while unfiltering writes in place and the row is needed once more as the
                // previous one.
                std::memcpy(packed.data(), inflated.data(), packedSize);
                // Filters work on the packed bytes, one byte to a "pixel".
                UnfilterPngRow(filter, packed, previous, 1);
                UnpackSamplesInto(packed, std::span(pixels + static_cast<std::size_t>(y) * rowSize, rowSize),
                                  bitDepth_);
                // Makes the finished row the previous one without copying; the old buffer is
                // overwritten in full by the next row.
                std::swap(packed, previous);
            }
        }
        if (inflater.ReadByte() >= 0) throw FormatError("The PNG image data holds more than the image's rows.");
        inflater.Close();
    }

    Stream& stream_;
    const ImageDecodeLimits& limits_;
    DecodedPng image_;
    // The IDAT contents joined in file order. They form a single zlib stream, and chunk borders
    // can fall anywhere in it.
    std::vector<uint8_t> imageData_;
    int32_t chunkCount_ = 0;
    int64_t dataTotal_ = 0;
    int64_t textTotal_ = 0;
    int32_t decodedSize_ = 0;
    uint8_t bitDepth_ = 8;
    bool headerSeen_ = false;
    bool transparencySeen_ = false;
    bool dataSeen_ = false;
    // Set once another chunk has followed the image data; dataSeen_ alone cannot tell a gap from
    // consecutive IDAT chunks.
    bool dataEnded_ = false;
    bool endSeen_ = false;
};

} // namespace

// Probes without consuming: the position is put back on a match, on a mismatch and when a read
// throws, so a caller can go on to try another format. A stream that cannot seek gives false
// without being read.
bool StartsWithPngSignature(Stream& stream) {
    if (!stream.CanRead() || !stream.CanSeek()) return false;
    const int64_t start = stream.Position();
    bool matches = true;
    try {
        for (uint8_t expected : Signature) {
            // A stream shorter than the signature ends with a negative value from ReadByte, which
            // equals no expected byte, so it counts as a mismatch.
            if (stream.ReadByte() != expected) {
                matches = false;
                break;
            }
        }
    } catch (...) {
        stream.SetPosition(start);
        throw;
    }
    stream.SetPosition(start);
    return matches;
}

DecodedPng DecodePng(Stream& stream, const ImageDecodeLimits& limits) {
    if (!stream.CanRead() || !stream.CanSeek())
        throw ArgumentError("A PNG image is read from a stream that can read and seek.", "stream");
    if (!StartsWithPngSignature(stream)) throw FormatError("The data does not start with the PNG signature.");
    // The probe went back to the start, so the 8 signature bytes are stepped over here. The seek
    // is relative, which lets the image begin at a position other than 0.
    stream.Seek(static_cast<int64_t>(Signature.size()), SeekOrigin::Current);
    return Decoder(stream, limits).Run();
}

// The result tells indexed (true) from truecolour (false); unsupported pairs throw and do not
// return false. Depth 4 with type 3 gives true, depth 8 with type 6 gives false, and depth 16
// throws for every type.
bool CheckPngBitDepth(uint8_t bitDepth, uint8_t colourType) {
    if (colourType == 3 && (bitDepth == 1 || bitDepth == 2 || bitDepth == 4 || bitDepth == 8)) return true;
    if (bitDepth == 8 && (colourType == 2 || colourType == 6)) return false;
    throw FormatError(
        fmt::format("PNG images of bit depth {} and colour type {} are not supported.", bitDepth, colourType));
}

uint32_t ReadUInt32BigEndian(Stream& stream) {
    std::array<uint8_t, 4> bytes{};
    FillBuffer(stream, bytes, 0, 4);
    return static_cast<uint32_t>(ReadInt32BigEndian(bytes));
}

std::vector<uint8_t> ReadBytesExactly(Stream& stream, int32_t count) {
    // A negative count gives an empty result, as the vector gets size 0 and FillBuffer's loop does
    // not run.
    std::vector<uint8_t> bytes(static_cast<std::size_t>(std::max(count, 0)));
    FillBuffer(stream, bytes, 0, count);
    return bytes;
}

// Repeats short reads until count bytes are in place. If 10 are wanted and 6 arrive, the next read
// asks for 4 at offset + 6; should the stream end there, the error says 4 bytes early. The caller
// must provide room for offset + count bytes.
void FillBuffer(Stream& stream, std::span<uint8_t> buffer, int32_t offset, int32_t count) {
    int32_t filled = 0;
    while (filled < count) {
        const int32_t n = stream.Read(buffer, offset + filled, count - filled);
        if (n == 0) throw FormatError(fmt::format("The PNG data ends {} bytes early.", count - filled));
        filled += n;
    }
}

// Passes data through a buffer of at most 65536 bytes, so a long skipped chunk is never held
// whole. A null destination reads for the CRC alone, and crc is updated in place from the value
// the caller started with.
void CopyChunkData(Stream& source, Stream* destination, int64_t count, uint32_t& crc) {
    std::vector<uint8_t> buffer(static_cast<std::size_t>(std::clamp<int64_t>(count, 0, CopyBlockSize)));
    while (count > 0) {
        const auto wanted = static_cast<std::size_t>(std::min<int64_t>(count, CopyBlockSize));
        const int32_t n = source.Read(std::span(buffer.data(), wanted));
        if (n == 0) throw FormatError(fmt::format("A PNG chunk ends {} bytes early.", count));
        const std::span<const uint8_t> block(buffer.data(), static_cast<std::size_t>(n));
        crc = UpdateCrc(crc, block);
        if (destination != nullptr) destination->Write(block);
        // Counts what was read and not what was asked for, so short reads lose nothing and the
        // error above gives the exact number missing.
        count -= n;
    }
}

} // namespace Veltor::Png
