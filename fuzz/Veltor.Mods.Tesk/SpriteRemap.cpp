// Arbitrary bytes as a legacy sprite file, two palette files and two
// player-colour ranges, remapped as the palette remap command does: the
// table either builds (the ranges' indices to their targets, 0 to 3 to
// themselves unless ranged, every other index to a target of its own) or
// is refused with an argument or index error, and the sprite either remaps into a
// file that reads back with every pixel mapped or ends with a documented
// error of its reader or writer.
//
// Input: 768 bytes of the source palette, 768 of the target palette (both
// padded with zeros when the input is shorter), the source range text, a
// zero byte, the target range text, a zero byte, the sprite bytes; a range
// is comma-separated numbers.

#include "Veltor.Mods.Tesk/UtilityCommands/SpritePaletteRemapCommand.h"

#include "FuzzSupport.h"
#include "Veltor.Game/Graphics/Palettes/FixedPalette.h"
#include "Veltor.Game/Support/Streams/MemoryStream.h"
#include "Veltor.Mods.Tesk/Formats/Frames/LegacySpriteFile.h"
#include "Veltor.Mods.Tesk/UtilityCommands/LegacyIniText.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace {

using namespace Veltor;

using TableErrors = Fuzzing::ErrorKinds<ArgumentError, IndexOutOfRangeError>;
using SpriteErrors = Fuzzing::ErrorKinds<EndOfStreamError, ArgumentError, IndexOutOfRangeError, InvalidDataError>;

std::vector<uint8_t> Bytes(std::string_view text) { return std::vector<uint8_t>(text.begin(), text.end()); }

// The palette's colours; a file shorter than a palette is padded with zeros.
std::array<uint32_t, 256> Colours(std::string_view bytes) {
    std::vector<uint8_t> file = Bytes(bytes.substr(0, FixedPalette::FileSize));
    file.resize(FixedPalette::FileSize);
    const int32_t transparent[] = {0};
    const FixedPalette palette(std::make_unique<MemoryStream>(std::move(file), false), transparent, {});
    std::array<uint32_t, 256> colours{};
    for (int32_t i = 0; i < 256; ++i) colours[static_cast<std::size_t>(i)] = palette.ColourAt(i);
    return colours;
}

std::vector<int32_t> RangeOf(std::string_view text) {
    std::vector<int32_t> range;
    for (const std::string& part : Tesk::LegacyIniText::Split(text, ','))
        if (const std::optional<int32_t> value = Tesk::LegacyIniText::TryParseInt32(part)) range.push_back(*value);
    return range;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    Fuzzing::AllowInputsUpTo(argc, argv, Fuzzing::LargeInput);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    const std::array<uint32_t, 256> source = Colours(rest.substr(0, FixedPalette::FileSize));
    rest.remove_prefix(std::min<std::size_t>(rest.size(), FixedPalette::FileSize));
    const std::array<uint32_t, 256> target = Colours(rest.substr(0, FixedPalette::FileSize));
    rest.remove_prefix(std::min<std::size_t>(rest.size(), FixedPalette::FileSize));
    const std::vector<int32_t> sourceRange = RangeOf(Fuzzing::TakePart(rest));
    const std::vector<int32_t> targetRange = RangeOf(Fuzzing::TakePart(rest));
    const std::string_view sprite = rest;

    std::array<uint8_t, 256> table{};
    const bool built = Fuzzing::Attempt<TableErrors>(
        [&] { table = Tesk::SpritePaletteRemapCommand::BuildTable(sourceRange, targetRange, source, target); });
    if (!built) return 0;
    // The ranges map as given and 0 to 3 keep their values unless ranged;
    // those targets may repeat (two packages' ranges can overlap). Every
    // other index takes a target nothing else has.
    std::array<bool, 256> fixed{};
    const auto ranged = static_cast<std::size_t>(Tesk::SpritePaletteRemapCommand::RangeLength);
    for (std::size_t i = 0; i < ranged; ++i) {
        const auto from = static_cast<std::size_t>(sourceRange[i]);
        Fuzzing::Check(table[from] == targetRange[i]);
        fixed[from] = true;
    }
    for (std::size_t z = 0; z < 4; ++z) {
        if (fixed[z]) continue;
        Fuzzing::Check(table[z] == z);
        fixed[z] = true;
    }
    std::array<bool, 256> seen{};
    for (std::size_t z = 0; z < 256; ++z)
        if (fixed[z]) seen[table[z]] = true;
    for (std::size_t z = 0; z < 256; ++z) {
        if (fixed[z]) continue;
        Fuzzing::Check(!seen[table[z]]);
        seen[table[z]] = true;
    }

    Fuzzing::Attempt<SpriteErrors>([&] {
        MemoryStream input(Bytes(sprite), false);
        const Tesk::LegacySpriteFile original = Tesk::LegacySpriteFile::Read(input);
        input.SetPosition(0);
        MemoryStream output(Tesk::SpritePaletteRemapCommand::RemapSpriteFile(input, table), false);
        const Tesk::LegacySpriteFile remapped = Tesk::LegacySpriteFile::Read(output);
        Fuzzing::Check(remapped.Frames.size() == original.Frames.size());
        for (std::size_t f = 0; f < original.Frames.size(); ++f) {
            const std::span<const uint8_t> before = original.Frames[f].Data();
            const std::span<const uint8_t> after = remapped.Frames[f].Data();
            Fuzzing::Check(before.size() == after.size());
            for (std::size_t i = 0; i < before.size(); ++i) Fuzzing::Check(after[i] == table[before[i]]);
        }
    });
    return 0;
}
