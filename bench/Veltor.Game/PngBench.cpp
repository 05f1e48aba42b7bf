// PNG decoding of 1024 x 1024 images (RGBA, RGB and 4-bit palette) by the
// engine's reader against libpng and against libspng, on the same files in
// memory. The files are written by libpng with its
// adaptive per-row filters, as typical tools write them. Throughput is in
// decoded bytes. libpng unpacks the 4-bit samples as the engine does; libspng
// has no such output and leaves them packed, which spares it some work.

#include "Veltor.Game/Graphics/RawImage.h"
#include "Veltor.Game/Support/Streams/MemoryStream.h"

#include "tests/TestSupport/Files/LibPngCodec.h"

#include <benchmark/benchmark.h>
#include <spng.h>

#include <cstdint>
#include <stdexcept>
#include <vector>

namespace PngBench {

// Builds three synthetic images, encodes each once, and times how fast three decoders turn the
// encoded bytes back into pixels. Each small benchmark function picks an image and passes it to
// the shared loop of one decoder. The images live in function-local statics, so all the decoders
// of one format see identical input. Rates use the decoded size stored with the image rather than
// the length of the encoded file.
constexpr uint32_t Side = 1024;

struct BenchImage {
    std::vector<uint8_t> File;
    // Counts one byte per sample, whatever the bit depth, and serves only for the throughput
    // figure.
    int64_t DecodedBytes = 0;
};

// Gradients with noise and flat patches: compressible, but every filter
// type finds rows it suits.
BenchImage MakeImage(int bitDepth, int colourType, int channels) {
    // Rounds the bits of a row up to whole bytes: 4096 for RGBA, 3072 for RGB and 512 for the
    // 4-bit palette.
    const std::size_t rowBytes = (Side * static_cast<uint32_t>(bitDepth * channels) + 7) / 8;
    std::vector<uint8_t> rows(rowBytes * Side);
    // A fixed seed gives the same pixels, and so the same work, on every run.
    uint32_t seed = 12345;
    for (uint32_t y = 0; y < Side; ++y) {
        for (std::size_t x = 0; x < rowBytes; ++x) {
            // Unsigned arithmetic wraps modulo 2^32, which this generator relies on.
            seed = seed * 1103515245u + 12345u;
            // Patches measure 64 bytes by 64 rows, not 64 pixels, and one in five along each row
            // of patches is flat.
            const bool flat = ((x / 64) + (y / 64)) % 5 == 0;
            // The sum is cut to 8 bits and wraps. With 4 channels, x = 6 and y = 8 it is 1 + 2 +
            // 80 = 83; the line below adds noise from 0 to 7.
            const auto smooth = static_cast<uint8_t>((x * 7 / static_cast<std::size_t>(channels)) / 8 + y / 4 +
                                                     (x % static_cast<std::size_t>(channels)) * 40);
            rows[y * rowBytes + x] = flat ? 0x55 : static_cast<uint8_t>(smooth + (seed >> 29));
        }
    }
    std::vector<uint8_t> palette;
    // Only colour type 3 carries a palette. Four bits give 16 entries, the last being 240, 135,
    // 40, so any 4-bit value in the rows is a valid index.
    if (colourType == 3)
        for (int i = 0; i < (1 << bitDepth); ++i)
            palette.insert(palette.end(), {static_cast<uint8_t>(i * 16), static_cast<uint8_t>(255 - i * 8), 40});
    BenchImage image;
    image.File = Veltor::Testing::LibPngEncode(Side, Side, bitDepth, colourType, rows, palette);
    // For the palette image this is 1048576, twice its packed 524288 bytes, because unpacked
    // samples take a byte each.
    image.DecodedBytes = int64_t{Side} * Side * channels;
    return image;
}

const BenchImage& Rgba() {
    // The arguments are bit depth, PNG colour type and channel count; type 6 is RGB with alpha.
    static const BenchImage image = MakeImage(8, 6, 4);
    return image;
}
const BenchImage& Rgb() {
    static const BenchImage image = MakeImage(8, 2, 3);
    return image;
}
const BenchImage& Palette4() {
    static const BenchImage image = MakeImage(4, 3, 1);
    return image;
}

void DecodeOurs(benchmark::State& state, const BenchImage& image) {
    Veltor::MemoryStream stream(image.File, false);
    for (auto _ : state) {
        // Decoding moves the stream forward, so it must be rewound before the same file can be
        // read again.
        stream.SetPosition(0);
        Veltor::RawImage decoded(stream);
        benchmark::DoNotOptimize(decoded.Data().data());
    }
    state.SetBytesProcessed(state.iterations() * image.DecodedBytes);
}

void DecodeLibPng(benchmark::State& state, const BenchImage& image) {
    for (auto _ : state) {
        Veltor::Testing::LibPngImage decoded = Veltor::Testing::LibPngDecode(image.File);
        benchmark::DoNotOptimize(decoded.Pixels.data());
    }
    state.SetBytesProcessed(state.iterations() * image.DecodedBytes);
}

void DecodeSpng(benchmark::State& state, const BenchImage& image) {
    for (auto _ : state) {
        // Each iteration takes a new context, since a context decodes a single image.
        spng_ctx* ctx = spng_ctx_new(0);
        std::size_t size = 0;
        int error = spng_set_png_buffer(ctx, image.File.data(), image.File.size());
        // Every step runs only if the one before it succeeded. After a failure size stays 0, the
        // vector is empty and the first error code is kept.
        if (error == 0) error = spng_decoded_image_size(ctx, SPNG_FMT_PNG, &size);
        std::vector<uint8_t> pixels(size);
        if (error == 0) error = spng_decode_image(ctx, pixels.data(), pixels.size(), SPNG_FMT_PNG, 0);
        // Freed before the error is examined, so leaving the loop does not leak the context. The
        // message lookup needs only the code.
        spng_ctx_free(ctx);
        if (error != 0) {
            state.SkipWithError(spng_strerror(error));
            break;
        }
        benchmark::DoNotOptimize(pixels.data());
    }
    state.SetBytesProcessed(state.iterations() * image.DecodedBytes);
}

// The image is an argument, so it is encoded before the decoder's timed loop begins, and later
// calls reuse it.
void BM_PngRgbaOurs(benchmark::State& state) { DecodeOurs(state, Rgba()); }
void BM_PngRgbaLibPng(benchmark::State& state) { DecodeLibPng(state, Rgba()); }
void BM_PngRgbaSpng(benchmark::State& state) { DecodeSpng(state, Rgba()); }
BENCHMARK(BM_PngRgbaOurs)->Name("PngDecode.Rgba1024/Ours")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PngRgbaLibPng)->Name("PngDecode.Rgba1024/Reference.libpng")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PngRgbaSpng)->Name("PngDecode.Rgba1024/Reference.libspng")->Unit(benchmark::kMillisecond);

void BM_PngRgbOurs(benchmark::State& state) { DecodeOurs(state, Rgb()); }
void BM_PngRgbLibPng(benchmark::State& state) { DecodeLibPng(state, Rgb()); }
void BM_PngRgbSpng(benchmark::State& state) { DecodeSpng(state, Rgb()); }
BENCHMARK(BM_PngRgbOurs)->Name("PngDecode.Rgb1024/Ours")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PngRgbLibPng)->Name("PngDecode.Rgb1024/Reference.libpng")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PngRgbSpng)->Name("PngDecode.Rgb1024/Reference.libspng")->Unit(benchmark::kMillisecond);

void BM_PngPalette4Ours(benchmark::State& state) { DecodeOurs(state, Palette4()); }
void BM_PngPalette4LibPng(benchmark::State& state) { DecodeLibPng(state, Palette4()); }
void BM_PngPalette4Spng(benchmark::State& state) { DecodeSpng(state, Palette4()); }
BENCHMARK(BM_PngPalette4Ours)->Name("PngDecode.Palette4Bit1024/Ours")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PngPalette4LibPng)->Name("PngDecode.Palette4Bit1024/Reference.libpng")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PngPalette4Spng)->Name("PngDecode.Palette4Bit1024/Reference.libspng")->Unit(benchmark::kMillisecond);

} // namespace PngBench
