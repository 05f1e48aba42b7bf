// The first game's frame decoders against plain copies of what they produce:
// the command-byte decoder on 8192-byte blocks and on a 0x40000-byte pack
// against memcpy of the output and against liblzo2's LZO1X decoder on the
// same bytes; reading 1000 sprite file A frames against
// copying their payloads; trimming 1000 frames against a plain bounding-box
// scan and copy; decoding isometric tiles, with and without extra blocks,
// against memcpy of their planes.

#include "Veltor.Game/Support/Streams/MemoryStream.h"
#include "Veltor.Mods.Common/LegacyFormats/CommandLz.h"
#include "Veltor.Mods.Tesk/Formats/Frames/IsoTileFile.h"
#include "Veltor.Mods.Tesk/Formats/Frames/LegacySpriteFile.h"
#include "Veltor.Mods.Tesk/Formats/Frames/SpriteFileCFrame.h"
#include "Veltor.Mods.Tesk/Formats/Frames/TrimmedSpriteFrame.h"

#include <benchmark/benchmark.h>
#include <lzo/lzo1x.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace LegacyFramesBench {

using Bytes = std::vector<uint8_t>;

// Sprite-like pixels: a zero border, runs of a few colours, some noise.
Bytes SpritePixels(int32_t w, int32_t h, uint32_t seed) {
    // The buffer starts at zero, so the untouched border stays zero. The loops skip a sixth of the
    // height and a fifth of the width on each side: a 48 x 40 frame is painted in columns 9 to 38
    // and rows 6 to 33.
    Bytes pixels(static_cast<std::size_t>(w * h), 0);
    uint32_t state = seed;
    for (int32_t y = h / 6; y < h - h / 6; ++y)
        for (int32_t x = w / 5; x < w - w / 5; ++x) {
            // A linear congruential step modulo 2^32. Only its upper bits are used, since the low
            // bits of such a generator repeat after short periods. When the top three are zero,
            // about one pixel in eight, the top byte is stored and lies in 0 to 31; otherwise the
            // colour is 0x40 to 0x43 in bands seven columns wide.
            state = state * 1664525u + 1013904223u;
            pixels[static_cast<std::size_t>(y * w + x)] =
                static_cast<uint8_t>((state >> 29) == 0 ? state >> 24 : 0x40 + (x / 7) % 4);
        }
    return pixels;
}

struct CodedInput {
    Bytes plain;
    Bytes coded;
};

// Only 8192 is matched (128 x 64); another size gets the 512 x 512 image, which is 0x40000 bytes.
// The statics keep both images and their encodings for the whole run, so the returned reference
// stays valid and the encoder runs once for each.
const CodedInput& Coded(std::size_t size) {
    static CodedInput blocks{SpritePixels(128, 64, 1), {}}, pack{SpritePixels(512, 512, 2), {}};
    CodedInput& input = size == 8192 ? blocks : pack;
    if (input.coded.empty()) input.coded = Veltor::Common::EncodeCommandLz(input.plain);
    return input;
}

void DecodeBlocks(benchmark::State& state, std::size_t size) {
    const CodedInput& input = Coded(size);
    Bytes out(input.plain.size());
    for (auto _ : state) benchmark::DoNotOptimize(Veltor::Common::DecodeCommandLz(input.coded, out, 0, false));
    // Counts decoded bytes, not coded ones, so the rate compares directly with those of the copy
    // and of LZO.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * out.size()));
}

void CopyBlocks(benchmark::State& state, std::size_t size) {
    const CodedInput& input = Coded(size);
    Bytes out(input.plain.size());
    for (auto _ : state) {
        std::memcpy(out.data(), input.plain.data(), out.size());
        benchmark::DoNotOptimize(out.data());
        // The clobber makes the compiler treat the copied bytes as read; otherwise it could drop
        // copies that the next pass overwrites.
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * out.size()));
}

// liblzo2's checked decoder on the same bytes, compressed by its own coder.
void DecodeLzoBlocks(benchmark::State& state, std::size_t size) {
    const CodedInput& input = Coded(size);
    // liblzo2 must be initialised before its other calls; this and the compression are done before
    // timing starts.
    lzo_init();
    Bytes work(LZO1X_1_MEM_COMPRESS);
    // LZO can expand input it cannot compress, so the buffer holds the worst case: 8192 + 512 + 67
    // = 8771 bytes for a block.
    Bytes coded(input.plain.size() + input.plain.size() / 16 + 67);
    lzo_uint codedLength = coded.size();
    lzo1x_1_compress(input.plain.data(), input.plain.size(), coded.data(), &codedLength, work.data());
    Bytes out(input.plain.size());
    for (auto _ : state) {
        // In and out: the decoder takes it as the room in the output and overwrites it with the
        // bytes produced, so it is set again for each pass.
        lzo_uint written = out.size();
        lzo1x_decompress_safe(coded.data(), codedLength, out.data(), &written, nullptr);
        benchmark::DoNotOptimize(written);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * out.size()));
}

BENCHMARK_CAPTURE(DecodeBlocks, Block, 8192)->Name("CommandLzBlock/Ours");
BENCHMARK_CAPTURE(DecodeLzoBlocks, Block, 8192)->Name("CommandLzBlock/Reference.lzo1x");
BENCHMARK_CAPTURE(DecodeLzoBlocks, Pack, 0x40000)->Name("CommandLzPack/Reference.lzo1x");
BENCHMARK_CAPTURE(CopyBlocks, Block, 8192)->Name("CommandLzBlock/Reference.memcpy");
BENCHMARK_CAPTURE(DecodeBlocks, Pack, 0x40000)->Name("CommandLzPack/Ours");
BENCHMARK_CAPTURE(CopyBlocks, Pack, 0x40000)->Name("CommandLzPack/Reference.memcpy");

constexpr int32_t FrameCount = 1000;
constexpr int32_t FrameWidth = 48, FrameHeight = 40;

// Built once on first use and shared by the sprite benchmarks, so ours and the references work on
// the same frames. Seeds 7 to 1006 give the frames different noise over the same coloured area.
const std::vector<Bytes>& SpriteFrames() {
    static const std::vector<Bytes> frames = [] {
        std::vector<Bytes> all;
        for (int32_t i = 0; i < FrameCount; ++i) all.push_back(SpritePixels(FrameWidth, FrameHeight, 7u + i));
        return all;
    }();
    return frames;
}

void BM_SpriteFileARead(benchmark::State& state) {
    Veltor::MemoryStream file;
    Veltor::Tesk::LegacySpriteFile::Write(file, {FrameWidth, FrameHeight}, SpriteFrames());
    for (auto _ : state) {
        file.SetPosition(0);
        benchmark::DoNotOptimize(Veltor::Tesk::LegacySpriteFile::Read(file).Frames.size());
    }
    state.SetItemsProcessed(state.iterations() * FrameCount);
}
BENCHMARK(BM_SpriteFileARead)->Name("SpriteFileARead/Ours")->Unit(benchmark::kMicrosecond);

void BM_SpriteFileACopy(benchmark::State& state) {
    for (auto _ : state)
        for (const Bytes& frame : SpriteFrames()) {
            // A fresh vector per frame puts an allocation and a release into the measured cost
            // along with the 1920 copied bytes.
            Bytes copy(frame);
            benchmark::DoNotOptimize(copy.data());
        }
    state.SetItemsProcessed(state.iterations() * FrameCount);
}
BENCHMARK(BM_SpriteFileACopy)->Name("SpriteFileARead/Reference.copy")->Unit(benchmark::kMicrosecond);

void BM_Trim(benchmark::State& state) {
    std::vector<Veltor::Tesk::SpriteFileCFrame> sources(FrameCount);
    auto owner = std::make_shared<Veltor::Tesk::SpriteFileCHeader>(
        Veltor::Tesk::SpriteFileCHeader{FrameCount, FrameWidth, FrameHeight});
    for (int32_t i = 0; i < FrameCount; ++i) {
        sources[static_cast<std::size_t>(i)].Owner = owner;
        sources[static_cast<std::size_t>(i)].SetData(SpriteFrames()[static_cast<std::size_t>(i)]);
    }
    for (auto _ : state)
        for (const auto& source : sources)
            benchmark::DoNotOptimize(Veltor::Tesk::TrimmedSpriteFrame::Create(source).Size());
    state.SetItemsProcessed(state.iterations() * FrameCount);
}
BENCHMARK(BM_Trim)->Name("TrimmedSpriteFrame/Ours")->Unit(benchmark::kMicrosecond);

void BM_BoxCopy(benchmark::State& state) {
    for (auto _ : state)
        for (const Bytes& frame : SpriteFrames()) {
            // The bounds start inside out, so the first non-zero pixel replaces all four. A blank
            // frame leaves them as they are.
            int32_t minX = FrameWidth, minY = FrameHeight, maxX = -1, maxY = -1;
            for (int32_t y = 0; y < FrameHeight; ++y)
                for (int32_t x = 0; x < FrameWidth; ++x)
                    if (frame[static_cast<std::size_t>(y * FrameWidth + x)] != 0) {
                        minX = std::min(minX, x);
                        maxX = std::max(maxX, x);
                        minY = std::min(minY, y);
                        maxY = std::max(maxY, y);
                    }
            const int32_t bw = maxX - minX + 1, bh = maxY - minY + 1;
            // Each side is clamped before multiplying: a blank frame gives bw = -48 and bh = -40,
            // whose product would otherwise be 1920. The box is then empty and the row loop below
            // does not run, so memcpy never sees a negative width.
            Bytes box(static_cast<std::size_t>(std::max(bw, 0) * std::max(bh, 0)));
            for (int32_t r = 0; r < bh; ++r)
                std::memcpy(box.data() + r * bw, frame.data() + (minY + r) * FrameWidth + minX,
                            static_cast<std::size_t>(bw));
            benchmark::DoNotOptimize(box.data());
        }
    state.SetItemsProcessed(state.iterations() * FrameCount);
}
BENCHMARK(BM_BoxCopy)->Name("TrimmedSpriteFrame/Reference.boxcopy")->Unit(benchmark::kMicrosecond);

constexpr int32_t TileWidth = 48, TileHeight = 24;

// One tile record (at offset 4 of the bytes), with an extra block of 48 x 16
// above the diamond when asked.
Bytes TileRecord(bool extra) {
    // Four lead bytes, then a 52-byte header that stays zero apart from the fields set below. The
    // planes are appended after it, from byte 56.
    Bytes out(4 + 52, 0);
    auto put = [&out](std::size_t at, int32_t value) {
        for (int i = 0; i < 4; ++i) out[at + i] = static_cast<uint8_t>(value >> (8 * i));
    };
    if (extra) {
        put(4 + 24, -16);
        put(4 + 28, TileWidth);
        put(4 + 32, 16);
        put(4 + 36, 1);
    }
    // Two planes of 48 * 24 / 2 = 576 bytes each, since a diamond fills half of its bounding
    // rectangle. Values run 1 to 31, so none is zero.
    for (int plane = 0; plane < 2; ++plane)
        for (int32_t i = 0; i < TileWidth * TileHeight / 2; ++i) out.push_back(static_cast<uint8_t>(1 + i % 31));
    // The extra block is a full rectangle, so its two planes hold 768 bytes each. Values run 0 to
    // 39, so unlike the diamond's they include zeros.
    if (extra)
        for (int plane = 0; plane < 2; ++plane)
            for (int32_t i = 0; i < TileWidth * 16; ++i) out.push_back(static_cast<uint8_t>(i % 40));
    return out;
}

void DecodeTiles(benchmark::State& state, bool extra) {
    Veltor::MemoryStream stream(TileRecord(extra), false);
    for (auto _ : state) {
        stream.SetPosition(4);
        benchmark::DoNotOptimize(Veltor::Tesk::IsoTileFile::DecodeTile(stream, {TileWidth, TileHeight}, 0, 0).Size());
    }
}

void CopyTilePlanes(benchmark::State& state, bool extra) {
    // Size of a decoded plane: 48 x 24 = 1152 bytes, or 48 x 40 = 1920 with the 16 extra rows.
    const std::size_t plane = static_cast<std::size_t>(TileWidth * (TileHeight + (extra ? 16 : 0)));
    const Bytes source = TileRecord(extra);
    for (auto _ : state) {
        Bytes colours(plane), depths(plane);
        // Both copies take bytes from the start of the record, header included, because only the
        // amount copied matters to the timing. The records are 1208 and 2744 bytes, so the minimum
        // is the full plane in both cases.
        std::memcpy(colours.data(), source.data(), std::min(plane, source.size()));
        std::memcpy(depths.data(), source.data(), std::min(plane, source.size()));
        benchmark::DoNotOptimize(colours.data());
        benchmark::DoNotOptimize(depths.data());
    }
}

BENCHMARK_CAPTURE(DecodeTiles, Plain, false)->Name("IsoTile/Ours");
BENCHMARK_CAPTURE(CopyTilePlanes, Plain, false)->Name("IsoTile/Reference.memcpy");
BENCHMARK_CAPTURE(DecodeTiles, Extra, true)->Name("IsoTileExtra/Ours");
BENCHMARK_CAPTURE(CopyTilePlanes, Extra, true)->Name("IsoTileExtra/Reference.memcpy");

} // namespace LegacyFramesBench
