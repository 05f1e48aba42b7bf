// Arbitrary bytes as a match of two bots on the sample package's duel map,
// at half its size in the fuzz package's copy (see HalfSizeCells): the
// first four bytes are the game seed, the next four the AI seed (the first
// byte the highest), the rest rules text the map adds to the package's
// entity rules (as a map's own rules section does, each line nested under
// it). The package's rules are built once; the map's rule set is built over
// them as every match on the map builds it (rules the map adds that do not
// build leave the package's in their place, as the map documents). The
// match plays 200 ticks of the duel map, at least one, or its load is
// refused with a content error (or the rule tables' error for a key given
// twice, or, before the first tick, the starting units placer's for units
// it cannot place); nothing else may raise, and no tick may meet a content
// mistake the load let through. What rules and sequences do to the load
// itself is RulesSequencesLoad's business.

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Tooling/HeadlessMatchContent.h"
#include "Veltor.Mods.Common/Tooling/HeadlessMatchResult.h"
#include "Veltor.Mods.Common/Tooling/HeadlessMatchRunner.h"
#include "Veltor.Mods.Common/Tooling/HeadlessMatchSettings.h"

#include "FuzzSupport.h"
#include "RulesFuzzPackage.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>

namespace DuelMatchOverlay {

using namespace Veltor;

constexpr std::string_view DuelMap = "maps/duel/map.txt";
constexpr std::string_view DuelCells = "maps/duel/map.bin";
constexpr std::string_view DuelTitle = "Duel";
constexpr std::string_view RulesSection = "Section1:\n";
constexpr int32_t Ticks = 200;

// The shipped duel map's cells, 48 x 48 in format 2 without heights (tiles
// of 3 bytes, then resources of 2, column by column after the 17 bytes of
// its header), as a map of 24 x 24: the cell (u, v) is the shipped cell
// (2u, 2v). The walls, the resource fields and the open ground between them
// keep their places at half the scale; the world builds its path graph and
// its cell layers over a quarter of the cells.
constexpr int32_t ShippedSide = 48;
constexpr int32_t Side = ShippedSide / 2;
constexpr std::size_t HeaderSize = 17;

void PutLittleEndian(std::string& bytes, std::size_t at, uint32_t value, int32_t size) {
    for (int32_t i = 0; i < size; ++i) bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

std::string HalfSizeCells(const std::string& shipped) {
    const auto cells = static_cast<std::size_t>(ShippedSide * ShippedSide);
    Fuzzing::Check(shipped.size() == HeaderSize + cells * 5 && shipped[0] == 2 && shipped[1] == ShippedSide &&
                   shipped[3] == ShippedSide);
    const std::size_t halfCells = static_cast<std::size_t>(Side * Side);
    std::string bytes(HeaderSize + halfCells * 5, '\0');
    bytes[0] = 2;
    PutLittleEndian(bytes, 1, Side, 2);
    PutLittleEndian(bytes, 3, Side, 2);
    PutLittleEndian(bytes, 5, HeaderSize, 4);
    PutLittleEndian(bytes, 13, static_cast<uint32_t>(HeaderSize + halfCells * 3), 4);
    for (int32_t u = 0; u < Side; ++u)
        for (int32_t v = 0; v < Side; ++v) {
            const auto from = static_cast<std::size_t>(2 * u * ShippedSide + 2 * v);
            const auto to = static_cast<std::size_t>(u * Side + v);
            bytes.replace(HeaderSize + to * 3, 3, shipped, HeaderSize + from * 3, 3);
            bytes.replace(HeaderSize + halfCells * 3 + to * 2, 2, shipped, HeaderSize + cells * 3 + from * 2, 2);
        }
    return bytes;
}

// The shipped duel map's text with the size, the bounds and the two spawns
// of the half-size map: the spawns at (7, 7) and (40, 40) of the shipped map
// fall on its cells (3, 3) and (20, 20).
std::string HalfSizeText(std::string text) {
    for (const auto& [shipped, half] : {std::pair<std::string_view, std::string_view>{"Size: 48,48\n", "Size: 24,24\n"},
                                        {"Bounds: 1,1,46,46\n", "Bounds: 1,1,22,22\n"},
                                        {"Location: 7,7\n", "Location: 3,3\n"},
                                        {"Location: 40,40\n", "Location: 20,20\n"}}) {
        const std::size_t at = text.find(shipped);
        Fuzzing::Check(at != std::string::npos && text.find(shipped, at + 1) == std::string::npos);
        text.replace(at, shipped.size(), half);
    }
    return text;
}

// The duel map of the fuzz package, its rules section holding the text
// (every line nested a level deeper).
std::string WithRules(const std::string& map, std::string_view rules) {
    std::string nested;
    std::size_t start = 0;
    while (start < rules.size()) {
        const std::size_t end = rules.find('\n', start);
        const std::string_view line = rules.substr(start, end == std::string_view::npos ? end : end - start);
        nested.append("\t").append(line).append("\n");
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    std::string text = map;
    const std::size_t section = text.rfind(RulesSection);
    // The shipped map ends with its empty rules section.
    Fuzzing::Check(section != std::string::npos && section + RulesSection.size() == text.size());
    return text + nested;
}

// Whether the match has come to its first tick: its world has loaded.
bool ticking = false;

// The starting units are placed as the world loads. Besides its own
// refusals the placer passes on the rules' lookup error for a set that names
// an entity type the rules lack, as it documents; in a tick the same error
// would be a mistake the load let through.
struct PlacerRefusals {
    static bool Holds(const Error& error) noexcept {
        const bool unknownType = dynamic_cast<const KeyNotFoundError*>(&error) != nullptr &&
                                 std::string_view(error.what()).starts_with("The rules define no entity descriptor '");
        return !ticking && (unknownType || Fuzzing::StartingUnitRefusals::Holds(error));
    }
};

// The package's map list is read as it loads; the map's files are read by
// each match, as the text of each input is.
struct Shared {
    Fuzzing::RulesFuzzPackage package;
    std::string map = HalfSizeDuel(package.folder);

    static std::string HalfSizeDuel(const std::filesystem::path& folder) {
        using Package = Fuzzing::RulesFuzzPackage;
        Package::WriteText(folder / DuelCells, HalfSizeCells(Package::ReadText(folder / DuelCells)));
        return HalfSizeText(Package::ReadText(folder / DuelMap));
    }
};

Shared& TheShared() {
    static Shared shared;
    return shared;
}

} // namespace DuelMatchOverlay

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    Veltor::Fuzzing::KeepRareFeaturesFew(argc, argv);
    Veltor::Fuzzing::SettleTraceRing();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace DuelMatchOverlay;
    using namespace Veltor::Common;
    Fuzzing::SilenceLogs();
    // Each input rewrites the map's text and the match reads it.
    Fuzzing::PreferMemoryTempFolder();
    Fuzzing::ByteReader reader{data, size};
    HeadlessMatchSettings settings;
    settings.GameSeed = reader.Int32();
    settings.AiSeed = reader.Int32();
    const std::string_view rules(reinterpret_cast<const char*>(data) + reader.At, size - reader.At);

    Shared& shared = TheShared();
    Fuzzing::RulesFuzzPackage::WriteText(shared.package.folder / DuelMap, WithRules(shared.map, rules));
    settings.ContentFolder = shared.package.folder;
    settings.Map = std::string(DuelTitle);
    settings.TickLimit = Ticks;
    ticking = false;
    Fuzzing::Attempt<Fuzzing::AnyOf<Fuzzing::DataTreeErrors, Fuzzing::DuplicateRuleKeys, PlacerRefusals>>([&] {
        HeadlessMatchRunner runner(settings, shared.package.content);
        runner.SetStopCheck([] {
            ticking = true;
            return false;
        });
        const HeadlessMatchResult result = runner.Run();
        Fuzzing::Check(result.Ticks > 0 && result.Ticks <= Ticks);
    });
    return 0;
}
