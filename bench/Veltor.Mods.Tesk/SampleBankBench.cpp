// The first game's sample banks and chunked sounds: reading and validating
// an index of 65 536 entries against one plain read of its bytes, and both
// chunk streams read to their ends (10 s of mono sound at 22 050 Hz)
// against the bare decoders over the same chunks.

#include "Veltor.Game/Content/Packages/PackageReadContext.h"
#include "Veltor.Game/Support/Streams/MemoryStream.h"
#include "Veltor.Mods.Common/Audio/ImaAdpcm.h"
#include "Veltor.Mods.Common/LegacyFormats/AccessToken.h"
#include "Veltor.Mods.Common/Loaders/DeltaAudioDecoder.h"
#include "Veltor.Mods.Tesk/Formats/Audio/AdpcmChunkAudioStream.h"
#include "Veltor.Mods.Tesk/Formats/Audio/CompressedChunkAudioStream.h"
#include "Veltor.Mods.Tesk/Formats/Audio/LegacyAudioSoundLoader.h"
#include "Veltor.Mods.Tesk/Formats/SampleBanks/SampleBankReader.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

namespace SampleBankBench {

using namespace Veltor;
using Bytes = std::vector<uint8_t>;

constexpr int32_t Entries = 65536;
constexpr int32_t Seconds = 10;
constexpr int32_t Rate = 22050;

// Writes the low 16 bits, low byte first; higher bits are dropped by the casts.
void Put16(Bytes& bytes, uint32_t value) {
    bytes.push_back(static_cast<uint8_t>(value));
    bytes.push_back(static_cast<uint8_t>(value >> 8));
}
void Put32(Bytes& bytes, uint32_t value) {
    Put16(bytes, value & 0xFFFF);
    Put16(bytes, value >> 16);
}

// Entries named "s0".."s65535", each 64 PCM bytes one after another.
Bytes BankIndexBytes() {
    // A 12-byte header, then 36 bytes an entry (16 of name, 20 of numbers): 2,359,308 bytes in
    // all, which fits the 8,388,608 that BM_ReadIndex sets as its limit.
    Bytes bytes{'S', 'B', 'N', 'K'};
    Put32(bytes, 2);
    Put32(bytes, Entries);
    for (int32_t i = 0; i < Entries; ++i) {
        // Cleared for each entry, so the bytes after the name are zero when all 16 are written;
        // the longest name, s65535, leaves ample room for its terminator.
        char name[16] = {};
        std::snprintf(name, sizeof name, "s%d", i);
        bytes.insert(bytes.end(), name, name + 16);
        // The first number is the entry's byte offset, so the ranges neither overlap nor leave
        // gaps: the last starts at 4,194,240 and ends at 4,194,304, the Entries * 64 that
        // BM_ReadIndex passes on.
        for (uint32_t v : {static_cast<uint32_t>(i) * 64u, 64u, 22050u, 6u, 0u}) Put32(bytes, v);
    }
    return bytes;
}

void BM_ReadIndex(benchmark::State& state) {
    const Bytes bytes = BankIndexBytes();
    Tesk::SampleBankLimits limits;
    limits.MaxIndexBytes = int64_t{8} << 20;
    for (auto _ : state) {
        // Token, reservation and stream are made anew in each pass, so one pass leaves nothing in
        // them for the next; their setup counts in the time.
        Common::AccessToken token(
            PackageReadContext(std::stop_token{}, PackageReadGuard::AllowAll(), 4, Entries, int64_t{1} << 40));
        std::optional<Common::AccessToken> reservation;
        MemoryStream stream(bytes, false);
        benchmark::DoNotOptimize(Tesk::SampleBankReader::ReadIndex(stream, static_cast<int64_t>(bytes.size()),
                                                                   int64_t{Entries} * 64, limits, token, reservation));
    }
    state.SetItemsProcessed(state.iterations() * Entries);
}

void BM_ReadIndexBytes(benchmark::State& state) {
    const Bytes bytes = BankIndexBytes();
    Bytes copy(bytes.size());
    for (auto _ : state) {
        MemoryStream stream(bytes, false);
        stream.Read(copy);
        benchmark::DoNotOptimize(copy.data());
    }
    state.SetItemsProcessed(state.iterations() * Entries);
}

// Chunks of 512 stored bytes: ADPCM codes (1024 samples a chunk) or raw
// delta blocks (512 samples a chunk).
Bytes Chunks(int32_t storedPerChunk, int32_t outputPerChunk, int32_t chunks) {
    // A chunk is an 8-byte header (stored length, output length, a fixed word) and then its
    // payload, so with 512 stored bytes chunks lie 520 apart. The plain decoders below rely on
    // that distance.
    Bytes bytes;
    for (int32_t c = 0; c < chunks; ++c) {
        Put16(bytes, static_cast<uint32_t>(storedPerChunk));
        Put16(bytes, static_cast<uint32_t>(outputPerChunk));
        Put32(bytes, 0xDEAF);
        // Cut to a byte: chunk 1, byte 7 gives 260, stored as 4. As 37 is odd, 256 bytes in a row
        // take each value once.
        for (int32_t i = 0; i < storedPerChunk; ++i) bytes.push_back(static_cast<uint8_t>(i * 37 + c));
    }
    return bytes;
}

// Whole chunks only: 220,500 / 1024 gives 215 and 220,500 / 512 gives 430, so both streams cover
// 220,160 samples, slightly under ten seconds.
constexpr int32_t AdpcmChunks = Seconds * Rate / 1024;
constexpr int32_t DeltaChunks = Seconds * Rate / 512;

void Drain(Stream& stream) {
    Bytes buffer(16384);
    while (stream.Read(buffer) != 0) benchmark::DoNotOptimize(buffer.data());
}

void BM_AdpcmStream(benchmark::State& state) {
    const Bytes data = Chunks(512, 0, AdpcmChunks);
    for (auto _ : state) {
        // Each stored byte holds two 4-bit codes and each code becomes a 16-bit sample, so 512
        // bytes decode to 2048.
        Tesk::AdpcmChunkAudioStream stream(std::make_unique<MemoryStream>(data, false), AdpcmChunks * 2048,
                                           static_cast<int32_t>(data.size()));
        Drain(stream);
    }
}

void BM_AdpcmDecoder(benchmark::State& state) {
    const Bytes data = Chunks(512, 0, AdpcmChunks);
    Bytes out(static_cast<std::size_t>(AdpcmChunks) * 2048);
    for (auto _ : state) {
        // Set to zero once a pass, outside the chunk loop, so decoder state runs on across chunk
        // borders instead of starting afresh.
        int32_t step = 0, sample = 0;
        std::size_t at = 0;
        for (int32_t c = 0; c < AdpcmChunks; ++c)
            for (int32_t i = 0; i < 512; ++i) {
                // Steps over the headers by arithmetic instead of parsing them: the payload of
                // chunk 2 starts at 2 * 520 + 8 = 1048.
                const uint8_t b = data[static_cast<std::size_t>(c) * 520 + 8 + static_cast<std::size_t>(i)];
                for (uint8_t nibble : {static_cast<uint8_t>(b & 15), static_cast<uint8_t>(b >> 4)}) {
                    // The unsigned cast lets the sample be split into bytes, low first: -2 becomes
                    // FFFE and is stored as FE FF.
                    const auto s = static_cast<uint16_t>(Common::ImaAdpcm::DecodeSample(nibble, step, sample));
                    out[at++] = static_cast<uint8_t>(s);
                    out[at++] = static_cast<uint8_t>(s >> 8);
                }
            }
        benchmark::DoNotOptimize(out.data());
    }
}

void BM_DeltaStream(benchmark::State& state) {
    const Bytes data = Chunks(512, 512, DeltaChunks);
    const Common::DeltaAudioDecoder& decoder = Tesk::LegacyAudioSoundLoader::StandInDecoder();
    for (auto _ : state) {
        Tesk::CompressedChunkAudioStream stream(std::make_unique<MemoryStream>(data, false), DeltaChunks * 512,
                                                static_cast<int32_t>(data.size()), decoder);
        Drain(stream);
    }
}

void BM_DeltaDecoder(benchmark::State& state) {
    const Bytes data = Chunks(512, 512, DeltaChunks);
    const Common::DeltaAudioDecoder& decoder = Tesk::LegacyAudioSoundLoader::StandInDecoder();
    Bytes out(static_cast<std::size_t>(DeltaChunks) * 512);
    for (auto _ : state) {
        // Input advances by 520 and output by 512, as the headers leave no trace in the result:
        // chunk 2 reads from 1048 and writes from 1024.
        for (int32_t c = 0; c < DeltaChunks; ++c)
            decoder.Decode(std::span<const uint8_t>(data).subspan(static_cast<std::size_t>(c) * 520 + 8, 512),
                           std::span<uint8_t>(out).subspan(static_cast<std::size_t>(c) * 512, 512));
        benchmark::DoNotOptimize(out.data());
    }
}

BENCHMARK(BM_ReadIndex)->Name("SampleBankIndex.Entries65536/Ours")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadIndexBytes)->Name("SampleBankIndex.Entries65536/Reference")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AdpcmStream)->Name("LegacyAudioChunks.Adpcm10s/Ours")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AdpcmDecoder)->Name("LegacyAudioChunks.Adpcm10s/Reference")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeltaStream)->Name("LegacyAudioChunks.Delta10s/Ours")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeltaDecoder)->Name("LegacyAudioChunks.Delta10s/Reference")->Unit(benchmark::kMillisecond);

} // namespace SampleBankBench
