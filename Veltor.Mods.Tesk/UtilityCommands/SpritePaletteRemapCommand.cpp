/*
 * Rewrites a sprite file's colour indices so that art drawn for one package's palette fits
 * another's. Run loads the player-colour range and palette of both packages, has BuildTable turn
 * them into a 256-entry lookup, and passes the input file through RemapSpriteFile before writing
 * the output. Loading a package publishes its content in a shared slot, so Run must publish its
 * own context again afterwards, on success and on failure alike. The table is complete before the
 * input is opened, and the output is written last, so an earlier error leaves the output file
 * untouched.
 */
#include "Veltor.Mods.Tesk/UtilityCommands/SpritePaletteRemapCommand.h"

#include "Veltor.Game/Content/ContentFileSystem.h"
#include "Veltor.Game/Content/Packages/InstalledPackages.h"
#include "Veltor.Game/Context/ContentContext.h"
#include "Veltor.Game/Context/RuleSet.h"
#include "Veltor.Game/Graphics/Palettes/FixedPalette.h"
#include "Veltor.Game/Simulation/CurrentContent.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Support/Files/AtomicFileWrite.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/FileStream.h"
#include "Veltor.Game/Support/Streams/MemoryStream.h"
#include "Veltor.Mods.Common/Drawing/Palettes/ParticipantRemapPaletteConfig.h"
#include "Veltor.Mods.Common/Tooling/UtilityContext.h"
#include "Veltor.Mods.Tesk/Formats/Frames/LegacySpriteFile.h"

#include <fmt/format.h>

#include <cstdlib>
#include <limits>
#include <map>
#include <memory>
#include <vector>

namespace Veltor::Tesk {

namespace SpritePaletteRemapCommandDetail {

constexpr std::string_view WorldDescriptor = "world";

// What the command takes from one package: its player-colour range and the
// colours of the named palette file.
struct PackagePalette {
    // Position matters: entry i of the source range is paired with entry i of the target range.
    std::vector<int32_t> Range;
    std::array<uint32_t, 256> Colours{};
};

// Splits at the first colon, so "pack:unit.pal" gives package "pack" and palette "unit.pal", and
// further colons belong to the palette name. The result holds copies, which outlive the content
// loaded here.
PackagePalette LoadPackagePalette(const Common::UtilityContext& context, std::string_view argument) {
    const std::size_t colon = argument.find(':');
    if (colon == std::string_view::npos)
        throw IndexOutOfRangeError(
            fmt::format("The argument '{}' names no palette file after the package name and ':'.", argument));
    const std::string packageName(argument.substr(0, colon));
    const std::string paletteName(argument.substr(colon + 1));
    const InstalledPackages& installed = context.Installed();
    ContentContext content(context.Content().Runtime(), installed.Get(packageName), installed, false);
    // The slot now points at a local object, which is gone once this function returns or throws.
    // The caller has to publish another content before anything uses the slot.
    CurrentContent::Publish(&content);

    PackagePalette result;
    // Each lookup below yields null when the one before it failed, so a missing rule set, world or
    // palette config ends in the same error.
    std::shared_ptr<const MapRules> rules = content.LazyValueA();
    const auto* ruleSet = dynamic_cast<const RuleSet*>(rules.get());
    const EntityDescriptor* world =
        ruleSet == nullptr ? nullptr : ruleSet->Descriptors().TryGetValue(std::string(WorldDescriptor));
    const auto* palettes = world == nullptr ? nullptr : &world->ConfigsOfType<Common::ParticipantRemapPaletteConfig>();
    if (palettes == nullptr || palettes->empty())
        throw InvalidOperationError(fmt::format("The package {} has no player palette on its world.", packageName));
    result.Range = palettes->front()->RemapIndexes;

    if (content.FileSystem() == nullptr) throw InvalidOperationError("The content has no file system.");
    // Index 0 is loaded as transparent in both palettes.
    const int32_t transparent[] = {0};
    const FixedPalette palette(content.FileSystem()->Open(paletteName), transparent, {});
    for (int32_t i = 0; i < 256; ++i) result.Colours[static_cast<std::size_t>(i)] = palette.ColourAt(i);
    content.Dispose();
    return result;
}

// Sums the differences of the three low bytes and ignores the top one, so transparency has no
// effect. 0x102030 against 0x122F30 gives 2 + 15 + 0 = 17; the largest possible result is 765.
int32_t ColourDistance(uint32_t a, uint32_t b) {
    int32_t distance = 0;
    for (int shift = 0; shift <= 16; shift += 8)
        distance += std::abs(static_cast<int32_t>((a >> shift) & 0xFF) - static_cast<int32_t>((b >> shift) & 0xFF));
    return distance;
}

// Must run before an index is cast and used on the 256-entry arrays, where a negative number would
// become a huge offset.
void CheckIndex(int32_t index, std::string_view which) {
    if (index < 0 || index > 255)
        throw ArgumentError(fmt::format("The {} player-colour index {} lies outside 0 to 255.", which, index), "range");
}

} // namespace SpritePaletteRemapCommandDetail

namespace PaletteRemapText = SpritePaletteRemapCommandDetail;

// The table is applied once to each pixel's original value, so a chain such as 5 to 9 and 9 to 12
// turns 5 into 9, not 12. Frame size and frame order are carried over.
std::vector<uint8_t> SpritePaletteRemapCommand::RemapSpriteFile(Stream& input, const std::array<uint8_t, 256>& table) {
    const LegacySpriteFile file = LegacySpriteFile::Read(input);
    std::vector<std::vector<uint8_t>> frames;
    frames.reserve(file.Frames.size());
    for (const SpriteFileAFrame& frame : file.Frames) {
        std::vector<uint8_t>& pixels = frames.emplace_back(frame.Data().begin(), frame.Data().end());
        for (uint8_t& pixel : pixels) pixel = table[pixel];
    }
    MemoryStream output;
    LegacySpriteFile::Write(output, file.FrameSize, frames);
    return output.ToVector();
}

bool SpritePaletteRemapCommand::ValidateArguments(std::span<const std::string> arguments) const {
    return arguments.size() >= 5;
}

// Fixes the first four indices and the player colours, then gives each remaining source index the
// closest target colour not yet taken. Only the first RangeLength entries of a range count; a
// shorter range is refused.
std::array<uint8_t, 256> SpritePaletteRemapCommand::BuildTable(std::span<const int32_t> sourceRange,
                                                               std::span<const int32_t> targetRange,
                                                               std::span<const uint32_t, 256> sourcePalette,
                                                               std::span<const uint32_t, 256> targetPalette) {
    if (sourceRange.size() < static_cast<std::size_t>(RangeLength) ||
        targetRange.size() < static_cast<std::size_t>(RangeLength))
        throw IndexOutOfRangeError(fmt::format("A player-colour range has {} entries, fewer than {}.",
                                               std::min(sourceRange.size(), targetRange.size()), RangeLength));
    std::map<int32_t, int32_t> table{{0, 0}, {1, 1}, {2, 2}, {3, 3}};
    std::array<bool, 256> fromRange{};
    for (std::size_t i = 0; i < static_cast<std::size_t>(RangeLength); ++i) {
        PaletteRemapText::CheckIndex(sourceRange[i], "source");
        PaletteRemapText::CheckIndex(targetRange[i], "target");
        // A repeated source would leave more indices to map than targets to
        // map them to.
        if (fromRange[static_cast<std::size_t>(sourceRange[i])])
            throw ArgumentError(fmt::format("The source player-colour index {} is in the range twice.", sourceRange[i]),
                                "range");
        fromRange[static_cast<std::size_t>(sourceRange[i])] = true;
        // Assignment replaces an earlier entry, so a range that includes one of 0 to 3 overrides
        // its identity mapping.
        table[sourceRange[i]] = targetRange[i];
    }

    std::array<bool, 256> used{};
    // Done after the range loop so that overridden identity entries do not block their old
    // targets. Targets may repeat here, which merely leaves more colours free.
    for (const auto& [source, target] : table) used[static_cast<std::size_t>(target)] = true;
    // Lower indices choose first, so the outcome depends on this order. If 20 and 21 have the same
    // colour, 20 gets the nearest free target and 21 the next nearest.
    for (int32_t z = 0; z < 256; ++z) {
        if (table.contains(z)) continue;
        int32_t best = -1;
        int32_t bestDistance = std::numeric_limits<int32_t>::max();
        for (int32_t c = 0; c < 256; ++c) {
            if (used[static_cast<std::size_t>(c)]) continue;
            const int32_t distance = PaletteRemapText::ColourDistance(targetPalette[static_cast<std::size_t>(c)],
                                                                      sourcePalette[static_cast<std::size_t>(z)]);
            // The strict comparison settles ties in favour of the lowest target index, which keeps
            // the result repeatable.
            if (distance < bestDistance) {
                best = c;
                bestDistance = distance;
            }
        }
        if (best < 0) throw InvalidOperationError(fmt::format("No target colour is left for index {}.", z));
        table[z] = best;
        // Taking the colour out of the pool keeps two of these indices from merging into one. Each
        // mapped source uses up at most one target, so a free one remains for every index still to
        // come.
        used[static_cast<std::size_t>(best)] = true;
    }
    // By now the map has a key for all 256 indices and its targets lie in 0 to 255, so no entry is
    // left at its default and the narrowing loses nothing.
    std::array<uint8_t, 256> result{};
    for (const auto& [source, target] : table) result[static_cast<std::size_t>(source)] = static_cast<uint8_t>(target);
    return result;
}

// The arguments after the command name are source palette, target palette, input file and output
// file. Swapping the first two builds the table in the opposite direction.
int SpritePaletteRemapCommand::Run(Common::UtilityContext& context, std::span<const std::string> arguments) {
    if (arguments.size() < 5) throw IndexOutOfRangeError("The remap needs two palettes, an input and an output file.");
    std::array<uint8_t, 256> table{};
    try {
        const PaletteRemapText::PackagePalette source = PaletteRemapText::LoadPackagePalette(context, arguments[1]);
        const PaletteRemapText::PackagePalette target = PaletteRemapText::LoadPackagePalette(context, arguments[2]);
        table = BuildTable(source.Range, target.Range, source.Colours, target.Colours);
    } catch (...) {
        // The packages' contents are gone: the slot goes back to the command's own.
        context.Publish();
        throw;
    }
    context.Publish();

    std::vector<uint8_t> remapped;
    {
        // Read whole and closed before anything is written: the output may
        // be the input.
        FileStream stream(arguments[3], FileOpenMode::Read);
        remapped = RemapSpriteFile(stream, table);
    }
    WriteFileAtomically(arguments[4], std::span<const uint8_t>(remapped));
    return 0;
}

} // namespace Veltor::Tesk
