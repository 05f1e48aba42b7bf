// A palette rotation over 64 modifiable palettes against std::rotate of the
// same runs, and the text colour file reader against sscanf over a file of
// 256 colour lines, each pair on the same input. The set-up checks once that
// both sides give the same colours.

#include "Veltor.Game/Graphics/Palettes/EditablePalette.h"
#include "Veltor.Game/Graphics/Palettes/FixedPalette.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"
#include "Veltor.Mods.Common/Drawing/Palettes/PaletteRotation.h"
#include "Veltor.Mods.Common/Drawing/Palettes/PaletteRotationConfig.h"
#include "Veltor.Mods.Common/Drawing/Palettes/TextPaletteReader.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace PaletteEffectsBench {

using namespace Veltor;
using Veltor::Common::PaletteRotation;
using Veltor::Common::PaletteRotationConfig;
using Veltor::Common::TextPaletteReader;

// Times two pieces of palette code, each beside a standard library counterpart. For the rotation,
// the same generated colours go into editable palettes and into plain arrays, both are turned once
// and compared, and the timed loop then keeps turning the palettes already turned. For the reader,
// one generated text is parsed by both sides and the results compared. A mismatch is reported
// through SkipWithError before the loop, which then runs no iterations, so no time is given for
// sides that disagree.
constexpr int PaletteCount = 64;
// Phase 3: every frame turns the run of 7 by 3.
constexpr float Phase = 3.5f;

std::array<uint32_t, 256> Colours(int palette) {
    std::array<uint32_t, 256> colours{};
    // Opaque, with the palette number in the second lowest byte and the index in the lowest:
    // palette 2, index 5 gives 0xFF000205. No two entries are equal, so a colour in the wrong
    // place or palette shows up in SameColours.
    for (uint32_t i = 0; i < 256; ++i) colours[i] = 0xFF000000u | static_cast<uint32_t>(palette) << 8 | i;
    return colours;
}

OrderedMap<std::string, std::shared_ptr<EditablePalette>> EditablePalettes() {
    OrderedMap<std::string, std::shared_ptr<EditablePalette>> palettes;
    for (int p = 0; p < PaletteCount; ++p) {
        const std::array<uint32_t, 256> colours = Colours(p);
        // Added in number order, since SameColours pairs the palettes with the plain arrays by
        // position and not by name.
        palettes.Add("terrain" + std::to_string(p),
                     std::make_shared<EditablePalette>(FixedPalette(std::span<const uint32_t>(colours))));
    }
    return palettes;
}

std::vector<std::array<uint32_t, 256>> PlainPalettes() {
    std::vector<std::array<uint32_t, 256>> palettes;
    for (int p = 0; p < PaletteCount; ++p) palettes.push_back(Colours(p));
    return palettes;
}

// Each entry of the run moves k places up: a right rotation by k.
void RotateRuns(std::vector<std::array<uint32_t, 256>>& palettes, const PaletteRotationConfig& config, int k) {
    for (auto& colours : palettes) {
        auto first = colours.begin() + config.RotationBase;
        auto last = first + config.RotationLength;
        // The last k entries come to the front: with a length of 7 and k = 3, entries 0 1 2 3 4 5
        // 6 become 4 5 6 0 1 2 3. k must not exceed the length, and the run must end within the
        // 256 colours.
        std::rotate(first, last - k, last);
    }
}

bool SameColours(const OrderedMap<std::string, std::shared_ptr<EditablePalette>>& ours,
                 const std::vector<std::array<uint32_t, 256>>& reference) {
    for (int p = 0; p < PaletteCount; ++p)
        for (int32_t i = 0; i < 256; ++i)
            if (ours.At(static_cast<std::size_t>(p)).second->ColourAt(i) !=
                reference[static_cast<std::size_t>(p)][static_cast<std::size_t>(i)])
                return false;
    return true;
}

void BM_PaletteRotation(benchmark::State& state) {
    // Left at its defaults; both the rotation and RotateRuns take the run from a config like this,
    // so they turn the same entries.
    PaletteRotationConfig config;
    PaletteRotation rotation(config, "any");
    rotation.SetPhase(Phase);
    auto palettes = EditablePalettes();
    auto reference = PlainPalettes();
    rotation.ModifyPalettes(palettes);
    // The 3 is the whole part of Phase and has to be changed along with it, or the comparison
    // fails.
    RotateRuns(reference, config, 3);
    if (!SameColours(palettes, reference)) state.SkipWithError("the rotations differ");
    for (auto _ : state) {
        rotation.ModifyPalettes(palettes);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * PaletteCount);
}
BENCHMARK(BM_PaletteRotation)->Name("PaletteRotation.SixtyFourPalettes/Ours");

void BM_StdRotate(benchmark::State& state) {
    PaletteRotationConfig config;
    auto reference = PlainPalettes();
    for (auto _ : state) {
        RotateRuns(reference, config, 3);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * PaletteCount);
}
BENCHMARK(BM_StdRotate)->Name("PaletteRotation.SixtyFourPalettes/Reference");

std::string PaletteText() {
    std::string text = std::string(TextPaletteReader::Header) + "\n1\n256\n";
    // Row i holds i, i * 7 and i * 13, the last two modulo 256, so row 40 reads "40 24 8". Each
    // number stays within a byte, which ScanfColours relies on, as it shifts them without masking.
    for (int i = 0; i < 256; ++i)
        text += std::to_string(i) + " " + std::to_string((i * 7) % 256) + " " + std::to_string((i * 13) % 256) + "\n";
    return text;
}

TextPaletteReader::Colours ScanfColours(const std::string& text) {
    // Starts at zero, so entries without a row stay 0.
    TextPaletteReader::Colours colours{};
    std::size_t at = 0;
    int index = 0;
    int line = 0;
    while (at < text.size() && index < 256) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        const std::string row = text.substr(at, end - at);
        at = end + 1;
        if (line++ < 3) continue; // the header, version and count lines
        // A row without three numbers is passed over and uses up no index. Row "40 24 8" becomes
        // 0xFF281808.
        int r = 0, g = 0, b = 0;
        if (std::sscanf(row.c_str(), "%d %d %d", &r, &g, &b) == 3)
            colours[static_cast<std::size_t>(index++)] =
                0xFF000000u | static_cast<uint32_t>(r) << 16 | static_cast<uint32_t>(g) << 8 | static_cast<uint32_t>(b);
    }
    return colours;
}

void BM_TextPaletteRead(benchmark::State& state) {
    const std::string text = PaletteText();
    // Compared once outside the loop, over all 256 colours.
    if (TextPaletteReader::Read(text, "bench.pal", -1, true) != ScanfColours(text))
        state.SkipWithError("the readers differ");
    for (auto _ : state) benchmark::DoNotOptimize(TextPaletteReader::Read(text, "bench.pal", -1, true));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_TextPaletteRead)->Name("TextPaletteRead.TwoHundredFiftySixLines/Ours");

void BM_SscanfPaletteRead(benchmark::State& state) {
    const std::string text = PaletteText();
    for (auto _ : state) benchmark::DoNotOptimize(ScanfColours(text));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_SscanfPaletteRead)->Name("TextPaletteRead.TwoHundredFiftySixLines/Reference");

} // namespace PaletteEffectsBench
