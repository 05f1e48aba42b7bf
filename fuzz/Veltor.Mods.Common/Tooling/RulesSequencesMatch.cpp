// Arbitrary bytes as rules and sprite sequence text of a whole package: the
// input up to a line "---" is added to the sample package's unit rules, the
// rest to its unit sequences (the images the sequences name are the
// package's own). The package loads as a headless match loads it and plays
// 200 ticks of the duel map, or the load is refused with a content error
// (or the rule tables' error for a key given twice, or the starting units
// placer's for units it cannot place); nothing else may raise, and no tick may meet a content mistake the load
// let through.

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Tooling/HeadlessMatchContent.h"
#include "Veltor.Mods.Common/Tooling/HeadlessMatchResult.h"
#include "Veltor.Mods.Common/Tooling/HeadlessMatchRunner.h"
#include "Veltor.Mods.Common/Tooling/HeadlessMatchSettings.h"

#include "FuzzSupport.h"
#include "TestSupport/Files/TempDirectory.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>

namespace RulesSequencesMatch {

namespace fs = std::filesystem;
using namespace Veltor;

constexpr std::string_view UnitRules = "rules/units.yaml";
constexpr std::string_view UnitSequences = "sequences/units.yaml";

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteText(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// A copy of the sample package, made and loaded once, with its two files as
// shipped. Loading it reads neither file (the rules are built when a match
// opens its map, the sequences when its world is made), so every input's
// match reloads just those and finds the rest as a fresh load would.
struct Package {
    Veltor::Testing::TempDirectory temp;
    fs::path folder = temp / "sample";
    std::string rules;
    std::string sequences;
    std::shared_ptr<Veltor::Common::HeadlessMatchContent> content;

    Package() {
        fs::copy(fs::path(VELTOR_SOURCE_DIR) / "content" / "sample", folder, fs::copy_options::recursive);
        rules = ReadText(folder / UnitRules);
        sequences = ReadText(folder / UnitSequences);
        content = std::make_shared<Veltor::Common::HeadlessMatchContent>(folder);
    }
};

// A rules table refuses a key given twice (in one file or in two) with one
// ArgumentError listing every repeat, as the rule set documents.
struct DuplicateRuleKeys {
    static bool Holds(const Veltor::Error& error) noexcept {
        const std::string_view message(error.what());
        return dynamic_cast<const Veltor::ArgumentError*>(&error) != nullptr && message.starts_with("The ") &&
               message.find(" rules has duplicate keys:") != std::string_view::npos;
    }
};

// The starting units are placed as the world loads; the placer refuses a
// set for none of the seats and a support unit without a mover with an
// InvalidOperationError, as it documents.
struct StartingUnitRefusals {
    static bool Holds(const Veltor::Error& error) noexcept {
        const std::string_view message(error.what());
        return dynamic_cast<const Veltor::InvalidOperationError*>(&error) != nullptr &&
               (message.starts_with("No starting units are defined for the faction '") ||
                (message.starts_with("The starting unit '") &&
                 message.ends_with("' has no mover configuration to place it with.")));
    }
};

Package& Shared() {
    static Package package;
    return package;
}

} // namespace RulesSequencesMatch

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    Veltor::Fuzzing::KeepRareFeaturesFew(argc, argv);
    Veltor::Fuzzing::SettleTraceRing();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace RulesSequencesMatch;
    using namespace Veltor::Common;
    Fuzzing::SilenceLogs();
    // Each input rewrites two files of the package and every match reads them.
    Fuzzing::PreferMemoryTempFolder();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::size_t cut = text.find("\n---\n");
    const std::string_view rules = text.substr(0, cut);
    const std::string_view sequences = cut == std::string_view::npos ? std::string_view() : text.substr(cut + 5);

    Package& package = Shared();
    WriteText(package.folder / UnitRules, package.rules + "\n" + std::string(rules) + "\n");
    WriteText(package.folder / UnitSequences, package.sequences + "\n" + std::string(sequences) + "\n");

    package.content->ReloadRules();

    HeadlessMatchSettings settings;
    settings.ContentFolder = package.folder;
    settings.TickLimit = 200;
    Fuzzing::Attempt<Fuzzing::AnyOf<Fuzzing::DataTreeErrors, DuplicateRuleKeys, StartingUnitRefusals>>([&] {
        const HeadlessMatchResult result = HeadlessMatchRunner(settings, package.content).Run();
        Fuzzing::Check(result.Ticks > 0);
    });
    // The rules this input built go with it: libFuzzer takes memory an input
    // leaves behind for a leak and runs the input again under the leak
    // checker, which scans the whole heap.
    package.content->ReloadRules();
    return 0;
}
