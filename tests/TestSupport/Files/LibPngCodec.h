#pragma once

// libpng as an outside check of the engine's PNG codec (tests and benchmarks
// only; the engine never links it). Header only, so the benchmarks can use it
// without the test support library.

#include <png.h>

#include <csetjmp>
#include <cstdint>
#include <cstring>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace Veltor::Testing {

struct LibPngImage {
    uint32_t Width = 0, Height = 0;
    int BitDepth = 0, ColourType = 0;
    // One byte per sample (sub-byte samples unpacked), rows without padding.
    std::vector<uint8_t> Pixels;
    // RGB triples of PLTE and the alpha bytes of tRNS.
    std::vector<uint8_t> Palette, Alpha;
    std::vector<std::pair<std::string, std::string>> Texts;
};

namespace LibPngDetail {

struct Reader {
    std::span<const uint8_t> Bytes;
    std::size_t Position = 0;
};

inline void ReadBytes(png_structp png, png_bytep out, png_size_t count) {
    auto* r = static_cast<Reader*>(png_get_io_ptr(png));
    if (r->Bytes.size() - r->Position < count) png_error(png, "read past the end");
    std::memcpy(out, r->Bytes.data() + r->Position, count);
    r->Position += count;
}

inline void WriteBytes(png_structp png, png_bytep data, png_size_t count) {
    static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png))
        ->insert(static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png))->end(), data, data + count);
}

inline void Flush(png_structp) {}

inline void Warn(png_structp, png_const_charp) {}

} // namespace LibPngDetail

namespace LibPngDetail {

// The libpng calls of a decode; false when libpng raised an error. Kept apart
// so that the caller's locals never live across the setjmp.
inline bool DecodeInto(png_structp png, png_infop info, Reader& reader, bool unpack, LibPngImage& image,
                       std::vector<png_bytep>& rows) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_read_fn(png, &reader, ReadBytes);
    png_read_info(png, info);
    image.Width = png_get_image_width(png, info);
    image.Height = png_get_image_height(png, info);
    image.BitDepth = png_get_bit_depth(png, info);
    image.ColourType = png_get_color_type(png, info);
    png_colorp palette = nullptr;
    int entries = 0;
    if (png_get_PLTE(png, info, &palette, &entries) != 0)
        for (int i = 0; i < entries; ++i)
            image.Palette.insert(image.Palette.end(), {palette[i].red, palette[i].green, palette[i].blue});
    png_bytep alpha = nullptr;
    int alphaCount = 0;
    if (png_get_tRNS(png, info, &alpha, &alphaCount, nullptr) != 0 && alpha != nullptr)
        image.Alpha.assign(alpha, alpha + alphaCount);
    if (unpack && image.BitDepth < 8) png_set_packing(png);
    png_read_update_info(png, info);
    const std::size_t rowBytes = png_get_rowbytes(png, info);
    image.Pixels.resize(rowBytes * image.Height);
    rows.resize(image.Height);
    for (uint32_t y = 0; y < image.Height; ++y) rows[y] = image.Pixels.data() + y * rowBytes;
    png_read_image(png, rows.data());
    png_read_end(png, info);
    png_textp texts = nullptr;
    int textCount = 0;
    png_get_text(png, info, &texts, &textCount);
    for (int i = 0; i < textCount; ++i)
        image.Texts.emplace_back(texts[i].key, std::string(texts[i].text, texts[i].text_length));
    return true;
}

struct EncodeInput {
    uint32_t Width, Height;
    int BitDepth, ColourType, Filters, Level;
    std::span<const uint8_t> PackedRows;
    std::vector<png_color> Palette;
    std::vector<png_byte> Alpha;
};

inline bool EncodeInto(png_structp png, png_infop info, EncodeInput& in, std::vector<png_bytep>& rows,
                       std::vector<uint8_t>& out) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_write_fn(png, &out, WriteBytes, Flush);
    png_set_IHDR(png, info, in.Width, in.Height, in.BitDepth, in.ColourType, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (!in.Palette.empty()) png_set_PLTE(png, info, in.Palette.data(), static_cast<int>(in.Palette.size()));
    if (!in.Alpha.empty()) png_set_tRNS(png, info, in.Alpha.data(), static_cast<int>(in.Alpha.size()), nullptr);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, in.Filters);
    png_set_compression_level(png, in.Level);
    png_write_info(png, info);
    const std::size_t rowBytes = in.PackedRows.size() / in.Height;
    rows.resize(in.Height);
    for (uint32_t y = 0; y < in.Height; ++y) rows[y] = const_cast<png_bytep>(in.PackedRows.data() + y * rowBytes);
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    return true;
}

} // namespace LibPngDetail

// Decodes without colour transformations, except that samples below 8 bits
// are unpacked to a byte each (unless `unpack` is false). std::runtime_error
// when libpng refuses the file.
inline LibPngImage LibPngDecode(std::span<const uint8_t> file, bool unpack = true) {
    LibPngImage image;
    LibPngDetail::Reader reader{file, 0};
    std::vector<png_bytep> rows;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, LibPngDetail::Warn);
    png_infop info = png_create_info_struct(png);
    const bool ok = LibPngDetail::DecodeInto(png, info, reader, unpack, image, rows);
    png_destroy_read_struct(&png, &info, nullptr);
    if (!ok) throw std::runtime_error("libpng refused the file");
    return image;
}

// Encodes rows that are already packed as the bit depth stores them, with
// the given filter set (PNG_ALL_FILTERS lets libpng choose per row).
inline std::vector<uint8_t> LibPngEncode(uint32_t width, uint32_t height, int bitDepth, int colourType,
                                         std::span<const uint8_t> packedRows, std::span<const uint8_t> paletteRgb = {},
                                         std::span<const uint8_t> alpha = {}, int filters = PNG_ALL_FILTERS,
                                         int level = 6) {
    LibPngDetail::EncodeInput in{width, height, bitDepth, colourType, filters, level, packedRows, {}, {}};
    for (std::size_t i = 0; i + 2 < paletteRgb.size(); i += 3)
        in.Palette.push_back(png_color{paletteRgb[i], paletteRgb[i + 1], paletteRgb[i + 2]});
    in.Alpha.assign(alpha.begin(), alpha.end());
    std::vector<uint8_t> out;
    std::vector<png_bytep> rows;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, LibPngDetail::Warn);
    png_infop info = png_create_info_struct(png);
    const bool ok = LibPngDetail::EncodeInto(png, info, in, rows, out);
    png_destroy_write_struct(&png, &info);
    if (!ok) throw std::runtime_error("libpng could not encode the image");
    return out;
}

} // namespace Veltor::Testing
