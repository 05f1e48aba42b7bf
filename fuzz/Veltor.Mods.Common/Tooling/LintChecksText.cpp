// Arbitrary bytes as data-tree rules for the rule lint checks: each
// top-level entry is a descriptor, and each of its children whose key (up
// to an '@') names a kind below is a configuration of that kind loaded from
// the child: "Body" (a sprite body), "Animation" (a body animation, whose
// sequences are marked), "Mount" (a uniquely named mount), "Producible",
// "Price", "Source" (a prerequisite source), "Account" (restricted to the
// participant's descriptor) and "Faction". The text loads or is refused
// with the data-tree errors, and the rule set is built or refused with a
// ContentError. Every check then reports through its callbacks, one line a
// report, or raises an Error, which the lint run reports as the check's
// failure; nothing else escapes.

#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Game/Map/MapMetadata.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Accounts/ResourceAccountConfig.h"
#include "Veltor.Mods.Common/Combat/Weapons/RotatingMountConfig.h"
#include "Veltor.Mods.Common/Drawing/Bodies/BodyAnimationConfig.h"
#include "Veltor.Mods.Common/Drawing/Bodies/SpriteBodyConfig.h"
#include "Veltor.Mods.Common/Participants/FactionConfig.h"
#include "Veltor.Mods.Common/Production/PriceConfig.h"
#include "Veltor.Mods.Common/Production/Prerequisites/PrerequisiteSourceConfig.h"
#include "Veltor.Mods.Common/Production/ProducibleConfig.h"
#include "Veltor.Mods.Common/Tooling/Lint/Descriptors/ComponentListCheck.h"
#include "Veltor.Mods.Common/Tooling/Lint/Descriptors/DuplicateConfigNameCheck.h"
#include "Veltor.Mods.Common/Tooling/Lint/Descriptors/ProductionChoiceCompanionCheck.h"
#include "Veltor.Mods.Common/Tooling/Lint/References/RequiredNamesCheck.h"
#include "Veltor.Mods.Common/Tooling/Lint/References/SequenceReferenceCheck.h"
#include "Veltor.Mods.Common/Tooling/Lint/Descriptors/SystemDescriptorPlacementCheck.h"

#include "FuzzSupport.h"
#include "TestSupport/Worlds/LintCheckFixtures.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace Veltor;
using namespace Veltor::Common;

std::shared_ptr<ComponentConfig> LintFuzzConfig(std::string_view kind) {
    if (kind == "Body") return std::make_shared<SpriteBodyConfig>();
    if (kind == "Animation") return std::make_shared<BodyAnimationConfig>();
    if (kind == "Mount") return std::make_shared<RotatingMountConfig>();
    if (kind == "Producible") return std::make_shared<ProducibleConfig>();
    if (kind == "Price") return std::make_shared<PriceConfig>();
    if (kind == "Source") return std::make_shared<PrerequisiteSourceConfig>();
    if (kind == "Account") return std::make_shared<ResourceAccountConfig>();
    if (kind == "Faction") return std::make_shared<FactionConfig>();
    return nullptr;
}

// Every check of the lint run, each as the run calls it: an Error out of one
// is its failure line, and the next one runs.
void LintFuzzRunChecks(const RuleSet& rules, const SequenceCache& sequences, const RulesLintCheck::Report& report) {
    const std::vector<std::function<void()>> checks = {
        [&] { SequenceReferenceCheck::Check(report, report, rules, sequences); },
        [&] { DuplicateConfigNameCheck::Check(report, rules); },
        [&] { ProductionChoiceCompanionCheck::Check(report, rules); },
        [&] { SystemDescriptorPlacementCheck::Check(report, report, rules); },
        [&] { ComponentListCheck::Check(report, report, rules); },
        [&] { RequiredNamesCheck::Check(report, rules); },
        [&] {
            RequiredNamesCheck check;
            static_cast<MapLintRule&>(check).Run(report, report, "fuzz", MapMetadata(), rules);
        },
    };
    for (const std::function<void()>& check : checks) {
        try {
            check();
        } catch (const Error&) {
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzzing::SilenceLogs();
    static const ::Veltor::Testing::LintSequences sequences("tank:\n    idle:\n    move:\n    make:\n"
                                                            "crate:\n    idle:\n    open:\n");
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<std::pair<std::string, std::vector<std::shared_ptr<ComponentConfig>>>> descriptors;
    using LoadErrors = Fuzzing::AnyOf<Fuzzing::DataTreeErrors, Fuzzing::ErrorKinds<ArgumentError>>;
    const bool loaded = Fuzzing::Attempt<LoadErrors>([&] {
        for (const TextEntry& entry : ParseTextString(text, "fuzz", true)) {
            std::vector<std::shared_ptr<ComponentConfig>> configs;
            for (const TextEntry& child : entry.Node().Children()) {
                std::string_view key = child.Key().View();
                key = key.substr(0, key.find('@'));
                std::shared_ptr<ComponentConfig> config = LintFuzzConfig(key);
                if (config == nullptr) continue;
                TypedObjectLoader::LoadFieldsFromTextNode(*config, child.Node());
                configs.push_back(std::move(config));
            }
            descriptors.emplace_back(std::string(entry.Key().View()), std::move(configs));
        }
    });
    if (!loaded) return 0;
    std::shared_ptr<const RuleSet> rules;
    using RulesErrors = Fuzzing::AnyOf<Fuzzing::ErrorKinds<ContentError, ArgumentError>>;
    if (!Fuzzing::Attempt<RulesErrors>([&] { rules = ::Veltor::Testing::LintRules(std::move(descriptors)); })) return 0;

    LintFuzzRunChecks(*rules, *sequences.cache,
                      [](std::string_view line) { Fuzzing::Check(line.find('\n') == std::string_view::npos); });
    return 0;
}
