// Cutting a 1024 x 1024 RGBA sheet into 256 frames of 64 x 64 by the
// shared rules' PNG sheet loader, against libspng decoding the same file and
// copying the same rows into 256 buffers (reference only, no goal).

#include "Veltor.Game/Graphics/RawImage.h"
#include "Veltor.Game/Support/Streams/MemoryStream.h"
#include "Veltor.Mods.Common/Loaders/PngSheetLoader.h"

#include <benchmark/benchmark.h>
#include <spng.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace PngSheetBench {

constexpr int32_t Side = 1024;
constexpr int32_t FrameSide = 64;
// 16 columns by 16 rows, 256 frames.
constexpr int32_t FrameCount = (Side / FrameSide) * (Side / FrameSide);

// Encoded once, on the first call, and kept for the whole run. Both benchmarks call it before
// their loops, so encoding is not timed.
const std::vector<uint8_t>& SheetFile() {
    static const std::vector<uint8_t> file = [] {
        std::vector<uint8_t> pixels(static_cast<std::size_t>(Side) * Side * 4);
        uint32_t seed = 99;
        for (std::size_t i = 0; i < pixels.size(); ++i) {
            seed = seed * 1103515245u + 12345u;
            // i / 4 % Side is the pixel's column, so the value climbs by one every 8 columns, from
            // 0 to 127, and the top two bits of the generator add 0 to 3. The largest sum, 130,
            // fits a byte. The noise keeps the rows from being identical.
            pixels[i] = static_cast<uint8_t>((i / 4 % Side) / 8 + (seed >> 30));
        }
        Veltor::RawImage::TextMetadata text;
        // These texts repeat FrameSide and FrameCount and must be changed along with them.
        text.Add("FrameSize", "64,64");
        text.Add("FrameAmount", "256");
        return Veltor::RawImage(std::move(pixels), Veltor::RawImageFormat::Rgba32, Side, Side, {}, std::move(text))
            .EncodePng();
    }();
    return file;
}

void BM_SheetOurs(benchmark::State& state) {
    Veltor::MemoryStream stream(SheetFile(), false);
    Veltor::Common::PngSheetLoader loader;
    for (auto _ : state) {
        // The one stream serves all iterations, so each has to start again at the first byte.
        stream.SetPosition(0);
        // New in every iteration, so allocating and freeing the frames is timed, as it is in the
        // reference.
        Veltor::FrameLoader::Frames frames;
        std::unique_ptr<Veltor::TypeIndexedSet> metadata;
        loader.TryParseSprite(stream, "sheet.png", frames, metadata);
        if (frames.size() != FrameCount) state.SkipWithError("wrong frame count");
        benchmark::DoNotOptimize(frames.data());
    }
}
BENCHMARK(BM_SheetOurs)->Name("PngSheet.Cut256/Ours")->Unit(benchmark::kMillisecond);

void BM_SheetSpng(benchmark::State& state) {
    const std::vector<uint8_t>& file = SheetFile();
    for (auto _ : state) {
        spng_ctx* ctx = spng_ctx_new(0);
        std::size_t size = 0;
        // The first error is kept and the steps after it are skipped. If the size query is not
        // reached or fails, no decoding into the pixel buffer is attempted.
        int error = spng_set_png_buffer(ctx, file.data(), file.size());
        if (error == 0) error = spng_decoded_image_size(ctx, SPNG_FMT_RGBA8, &size);
        std::vector<uint8_t> pixels(size);
        if (error == 0) error = spng_decode_image(ctx, pixels.data(), pixels.size(), SPNG_FMT_RGBA8, 0);
        // Freed before the error is looked at, so the failure path releases it as well.
        spng_ctx_free(ctx);
        if (error != 0) {
            state.SkipWithError(spng_strerror(error));
            // Leaves before the copying below, which would read a buffer that may be empty or half
            // decoded.
            break;
        }
        std::vector<std::vector<uint8_t>> frames;
        // Room for every frame up front, so adding one does not move the others.
        frames.reserve(FrameCount);
        for (int32_t f = 0; f < FrameCount; ++f) {
            std::vector<uint8_t>& frame = frames.emplace_back(static_cast<std::size_t>(FrameSide) * FrameSide * 4);
            // Frames are numbered row by row. Frame 17 is in column 1 and row 1, so x = 64 and y =
            // 64, and its first row starts at byte (64 * 1024 + 64) * 4 = 262400 of the sheet.
            const std::size_t x = static_cast<std::size_t>(f % (Side / FrameSide) * FrameSide);
            const std::size_t y = static_cast<std::size_t>(f / (Side / FrameSide) * FrameSide);
            // A frame's rows are not adjacent in the sheet, so each row of 256 bytes is copied by
            // itself.
            for (std::size_t row = 0; row < FrameSide; ++row)
                std::memcpy(frame.data() + row * FrameSide * 4, pixels.data() + ((y + row) * Side + x) * 4,
                            FrameSide * 4);
        }
        benchmark::DoNotOptimize(frames.data());
    }
}
BENCHMARK(BM_SheetSpng)->Name("PngSheet.Cut256/Reference.libspng")->Unit(benchmark::kMillisecond);

} // namespace PngSheetBench
