// The software mixer: 32 looping sources of 16-bit stereo PCM at 48 kHz
// into 1024-frame stereo float buffers at 48 kHz, against SDL's
// SDL_MixAudioFormat adding the same PCM into a 16-bit buffer of the same
// length. Counters: ns per output sample, and the share of one buffer's
// real-time budget (1024 frames at 48 kHz, 21.3 ms) a mix takes.

#include "Veltor.Game/Graphics/Sound/SoundSourceTable.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

namespace SoundMixBench {

constexpr int32_t Sources = 32;
constexpr int32_t Rate = 48000;
constexpr int32_t Channels = 2;
constexpr int32_t BufferFrames = 1024;
constexpr int32_t SourceFrames = 4096;
constexpr int64_t SamplesPerBuffer = int64_t{BufferFrames} * Channels;
constexpr double BufferSeconds = static_cast<double>(BufferFrames) / Rate;

// Deterministic quiet noise, a different stretch for every source.
std::vector<std::shared_ptr<const std::vector<uint8_t>>> MakePcm() {
    std::vector<std::shared_ptr<const std::vector<uint8_t>>> all;
    uint32_t state = 12345;
    for (int32_t s = 0; s < Sources; ++s) {
        std::vector<uint8_t> bytes(static_cast<std::size_t>(SourceFrames) * Channels * 2);
        for (std::size_t i = 0; i < bytes.size(); i += 2) {
            state = state * 1664525u + 1013904223u;
            const auto sample = static_cast<int16_t>(static_cast<int32_t>(state >> 16) / 32 - 1024);
            bytes[i] = static_cast<uint8_t>(static_cast<uint16_t>(sample) & 0xFF);
            bytes[i + 1] = static_cast<uint8_t>(static_cast<uint16_t>(sample) >> 8);
        }
        all.push_back(std::make_shared<const std::vector<uint8_t>>(std::move(bytes)));
    }
    return all;
}

const std::vector<std::shared_ptr<const std::vector<uint8_t>>>& Pcm() {
    static const auto pcm = MakePcm();
    return pcm;
}

// From the wall time of the whole timed loop.
void SetCounters(benchmark::State& state, std::chrono::steady_clock::duration elapsed) {
    const double iterations = static_cast<double>(state.iterations());
    const double seconds = std::chrono::duration<double>(elapsed).count();
    state.SetItemsProcessed(state.iterations() * SamplesPerBuffer);
    state.counters["ns_per_sample"] = seconds * 1e9 / (iterations * static_cast<double>(SamplesPerBuffer));
    state.counters["budget_share"] = seconds / iterations / BufferSeconds;
}

void BM_SoundSourceTableMix(benchmark::State& state) {
    Veltor::SoundSourceTable mixer(Rate, Channels);
    for (const auto& data : Pcm()) mixer.CreateSource(data, Channels, 16, Rate, true, false, {2048, 0, 0}, 0.8f);
    std::vector<float> buffer(static_cast<std::size_t>(SamplesPerBuffer));
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        mixer.MixInto(buffer);
        benchmark::DoNotOptimize(buffer.data());
        benchmark::ClobberMemory();
    }
    SetCounters(state, std::chrono::steady_clock::now() - start);
}
BENCHMARK(BM_SoundSourceTableMix)->Name("SoundMix.32Sources/Ours");

void BM_SdlMixAudioFormat(benchmark::State& state) {
    std::vector<uint8_t> buffer(static_cast<std::size_t>(SamplesPerBuffer) * 2);
    const auto bytesPerBuffer = static_cast<uint32_t>(buffer.size());
    const std::size_t sourceBytes = Pcm().front()->size();
    std::size_t offset = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        std::fill(buffer.begin(), buffer.end(), uint8_t{0});
        for (const auto& data : Pcm())
            SDL_MixAudioFormat(buffer.data(), data->data() + offset, AUDIO_S16LSB, bytesPerBuffer,
                               SDL_MIX_MAXVOLUME * 8 / 10);
        offset = (offset + bytesPerBuffer) % sourceBytes;
        benchmark::DoNotOptimize(buffer.data());
        benchmark::ClobberMemory();
    }
    SetCounters(state, std::chrono::steady_clock::now() - start);
}
BENCHMARK(BM_SdlMixAudioFormat)->Name("SoundMix.32Sources/Reference");

} // namespace SoundMixBench
