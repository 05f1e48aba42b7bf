// Arbitrary bytes as a match of two bots on the sample package's duel map:
// the first four bytes are the game seed, the next four the AI seed (the
// first byte the highest), the rest rules text the map adds to the
// package's entity rules (as a map's own rules section does, each line
// nested under it). The package's rules are built once; the map's rule set
// is built over them as every match on the map builds it (rules the map adds
// that do not build leave the package's in their place, as the map
// documents). The match plays 200 ticks of the duel map, at least one, or
// its load is refused with a content error (or the rule tables' error for a
// key given twice, or, before the first tick, the starting units placer's
// for units it cannot place); nothing else may raise, and no tick may meet a
// content mistake the load let through. What rules and sequences do to the load itself is
// RulesSequencesLoad's business.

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

namespace DuelMatchOverlay {

using namespace Veltor;

constexpr std::string_view DuelMap = "maps/duel/map.txt";
constexpr std::string_view DuelTitle = "Duel";
constexpr std::string_view RulesSection = "Section1:\n";
constexpr int32_t Ticks = 200;

// The duel map as shipped, its rules section holding the text (every line
// nested a level deeper).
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

struct Shared {
    Fuzzing::RulesFuzzPackage package;
    std::string map = Fuzzing::RulesFuzzPackage::ReadText(package.folder / DuelMap);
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
