// The storage library's frames and safe names against their bare work:
// - StorageFrames.Build and StorageFrames.Check: a frame built around, and
//   checked over, a payload of 1 KiB, 1 MiB and 128 MiB (the largest a
//   frame holds), against OpenSSL's one-shot SHA-256 of the same bytes,
//   which both must do; the rest should cost next to nothing;
// - StorageSafeName: IsSafeName over 100 000 names of 4 to 40 characters
//   (a third of them with letters outside ASCII), against the
//   normalisation form C test alone.

#include "Veltor.Mods.Yarv2/StorageValues/NameChecks.h"
#include "Veltor.Mods.Yarv2/StorageValues/RecordCodec.h"

#include "Veltor.Game/Support/Text/Utf8Text.h"

#include <benchmark/benchmark.h>

#include <openssl/sha.h>

#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace StorageFramesBench {

using namespace Veltor;
using namespace Veltor::Yarv2;

const std::vector<uint8_t>& Payload(int64_t size) {
    // Payloads are kept until the process ends, and growing the map does not move them, so callers
    // may hold the returned reference while other sizes are added.
    static std::map<int64_t, std::vector<uint8_t>> payloads;
    auto& payload = payloads[size];
    if (payload.empty()) {
        payload.resize(static_cast<size_t>(size));
        std::mt19937 random(5);
        for (auto& b : payload) b = static_cast<uint8_t>(random());
    }
    return payload;
}

// Builds the frame once per size and caches it, so the check benchmarks that fetch it before their
// loops do not time the building.
const std::vector<uint8_t>& Frame(int64_t size) {
    static std::map<int64_t, std::vector<uint8_t>> frames;
    auto& frame = frames[size];
    if (frame.empty()) frame = RecordCodec::FrameBuilder(FrameType::Type3, Payload(size));
    return frame;
}

// The range is the payload's size. For the check benchmarks the rate therefore counts payload
// bytes, not the full length of the frame.
void SetBytes(benchmark::State& state) { state.SetBytesProcessed(state.iterations() * state.range(0)); }

void BM_BuildOurs(benchmark::State& state) {
    const auto& payload = Payload(state.range(0));
    // The finished frame passes through DoNotOptimize so that the build cannot be dropped as
    // unused. The payload was fetched before the loop, which keeps its generation out of the time.
    for (auto _ : state) benchmark::DoNotOptimize(RecordCodec::FrameBuilder(FrameType::Type3, payload));
    SetBytes(state);
}

void BM_BuildReference(benchmark::State& state) {
    const auto& payload = Payload(state.range(0));
    uint8_t digest[SHA256_DIGEST_LENGTH];
    for (auto _ : state) {
        SHA256(payload.data(), payload.size(), digest);
        benchmark::DoNotOptimize(digest);
    }
    SetBytes(state);
}

void BM_CheckOurs(benchmark::State& state) {
    const auto& frame = Frame(state.range(0));
    for (auto _ : state) {
        // The type asked for must be the one Frame built with, or the check would be measuring a
        // mismatch.
        auto checked = RecordCodec::FrameChecker(frame, FrameType::Type3);
        if (!checked.Succeeded()) state.SkipWithError("the frame did not check");
        benchmark::DoNotOptimize(checked);
    }
    SetBytes(state);
}

void BM_CheckReference(benchmark::State& state) {
    const auto& frame = Frame(state.range(0));
    uint8_t digest[SHA256_DIGEST_LENGTH];
    for (auto _ : state) {
        // Leaves out the frame's last 32 bytes, the room of one SHA-256 digest, and hashes all
        // that stands before them, so a little more than the payload itself.
        SHA256(frame.data(), frame.size() - SHA256_DIGEST_LENGTH, digest);
        benchmark::DoNotOptimize(digest);
    }
    SetBytes(state);
}

// The last size, 1 << 27, is 134217728 bytes or 128 MiB. Changing a size here changes it for the
// build and check pairs alike.
#define FRAME_SIZES Arg(1024)->Arg(1 << 20)->Arg(1 << 27)->Unit(benchmark::kMicrosecond)
BENCHMARK(BM_BuildOurs)->Name("StorageFrames.Build/Ours")->FRAME_SIZES;
BENCHMARK(BM_BuildReference)->Name("StorageFrames.Build/Reference")->FRAME_SIZES;
BENCHMARK(BM_CheckOurs)->Name("StorageFrames.Check/Ours")->FRAME_SIZES;
BENCHMARK(BM_CheckReference)->Name("StorageFrames.Check/Reference")->FRAME_SIZES;
#undef FRAME_SIZES

const std::vector<std::string>& Names() {
    static const std::vector<std::string> names = [] {
        // A fixed seed and a static list give both name benchmarks the same 100 000 names, made
        // once.
        std::mt19937 random(7);
        // The accented letters are single composed characters, so names joined from these pieces
        // are already in normalisation form C and the test has to read them to the end.
        const char* const pieces[] = {"map",  "-",           "duel", "_", "v2", "K\xC3\xA4se", "\xC3\xA9t\xC3\xA9",
                                      ".dat", "\xE5\x9C\xB0"};
        std::vector<std::string> all;
        for (int i = 0; i < 100000; ++i) {
            std::string name;
            // The remainder runs from 0 to 36, so the target is 4 to 40 UTF-16 units. Whole pieces
            // are added until it is reached, so a name can pass it: with a target of 4, "map" and
            // then "duel" give 7.
            size_t target = 4 + random() % 37;
            while (Utf16Length(std::string_view(name)) < target) name += pieces[random() % std::size(pieces)];
            all.push_back(std::move(name));
        }
        return all;
    }();
    return names;
}

void BM_SafeNameOurs(benchmark::State& state) {
    const auto& names = Names();
    for (auto _ : state) {
        int64_t safe = 0;
        for (const auto& name : names) safe += IsSafeName(name);
        benchmark::DoNotOptimize(safe);
    }
}

void BM_SafeNameReference(benchmark::State& state) {
    const auto& names = Names();
    for (auto _ : state) {
        int64_t normal = 0;
        // A result without a value counts as not normal, so it adds nothing to the sum.
        for (const auto& name : names) normal += IsNormalizationFormC(name).value_or(false);
        benchmark::DoNotOptimize(normal);
    }
}

// Neither name benchmark takes an argument: the time shown is for one pass over the whole list,
// not for one name.
BENCHMARK(BM_SafeNameOurs)->Name("StorageSafeName/Ours")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SafeNameReference)->Name("StorageSafeName/Reference")->Unit(benchmark::kMillisecond);

} // namespace StorageFramesBench
