// The rule lint checks over generated rules: 2 000 descriptors of ten body
// animations each (whose sequences the sequence check looks up through the
// type descriptions and markers), a sprite body and a price, checked against
// two terrain sets' sequences by every rules and sequence check of the
// rules library, against a hand-written walk of the same data that reads
// the members directly and looks up the same sequences.
//
// The required names check asks every provider again for each required
// name, so that a provider's error stays with the descriptor it is met for;
// its reference gathers the provided names once per run. 500 descriptors of
// two required names each.

#include "Veltor.Game/Graphics/Sprites/SequenceCache.h"
#include "Veltor.Mods.Common/Drawing/Bodies/BodyAnimationConfig.h"
#include "Veltor.Mods.Common/Drawing/Bodies/SpriteBodyConfig.h"
#include "Veltor.Mods.Common/Production/PriceConfig.h"
#include "Veltor.Mods.Common/Production/Prerequisites/PrerequisiteSourceConfig.h"
#include "Veltor.Mods.Common/Production/ProducibleConfig.h"
#include "Veltor.Mods.Common/Tooling/Lint/Descriptors/ComponentListCheck.h"
#include "Veltor.Mods.Common/Tooling/Lint/Descriptors/DuplicateConfigNameCheck.h"
#include "Veltor.Mods.Common/Tooling/Lint/Descriptors/ProductionChoiceCompanionCheck.h"
#include "Veltor.Mods.Common/Tooling/Lint/References/RequiredNamesCheck.h"
#include "Veltor.Mods.Common/Tooling/Lint/References/SequenceReferenceCheck.h"
#include "Veltor.Mods.Common/Tooling/Lint/Descriptors/SystemDescriptorPlacementCheck.h"

#include "TestSupport/Worlds/LintCheckFixtures.h"

#include <benchmark/benchmark.h>

#include <set>
#include <string>
#include <vector>

namespace RuleLintBench {

using namespace Veltor;
using namespace Veltor::Common;

// These sizes give 20000 animations with two sequence names each, so 40000 lookups per sequence
// set and 80000 per iteration of the hand-written walk.
constexpr int DescriptorCount = 2000;
constexpr int AnimationsPerDescriptor = 10;
constexpr int RequiringDescriptors = 500;

// The names wrap after 100, so descriptor 250 uses unit50 and twenty descriptors share each image.
// SequencesText writes exactly these 100 images; a larger wrap here without more images there
// would produce missing sequences.
std::string ImageName(int i) { return "unit" + std::to_string(i % 100); }

// Every image has the same eight sequences.
std::string SequencesText() {
    // The deeper indentation places each sequence under its image, 800 in all. The names run from
    // seq0 to seq7, which is the range the % 8 in GeneratedRules stays within.
    std::string text;
    for (int image = 0; image < 100; ++image) {
        text += ImageName(image) + ":\n";
        for (int s = 0; s < 8; ++s) text += "    seq" + std::to_string(s) + ":\n";
    }
    return text;
}

std::shared_ptr<const RuleSet> GeneratedRules() {
    std::vector<std::pair<std::string, std::vector<std::shared_ptr<ComponentConfig>>>> descriptors;
    for (int i = 0; i < DescriptorCount; ++i) {
        std::vector<std::shared_ptr<ComponentConfig>> configs;
        auto body = std::make_shared<SpriteBodyConfig>();
        body->Image = ImageName(i);
        configs.push_back(body);
        for (int a = 0; a < AnimationsPerDescriptor; ++a) {
            auto animation = std::make_shared<BodyAnimationConfig>();
            // Both names are kept within the eight that exist: animation 6 gets seq6 as its intro
            // and (6 + 3) % 8 = seq1 as its sequence. Animations 8 and 9 wrap round to the intros
            // seq0 and seq1.
            animation->IntroSequence = "seq" + std::to_string(a % 8);
            animation->Sequence = "seq" + std::to_string((a + 3) % 8);
            configs.push_back(animation);
        }
        auto price = std::make_shared<PriceConfig>();
        price->Cost = 100;
        configs.push_back(price);
        descriptors.emplace_back("unit-" + std::to_string(i), std::move(configs));
    }
    return ::Veltor::Testing::LintRules(std::move(descriptors));
}

// The two sequence sets have the same content but are built separately, so the checks go through
// two caches, as they would for two terrain sets.
struct LintData {
    std::shared_ptr<const RuleSet> rules = GeneratedRules();
    ::Veltor::Testing::LintSequences first{SequencesText()};
    ::Veltor::Testing::LintSequences second{SequencesText()};
};

// Built on the first call and then shared by the checks and the hand-written walk. Both fetch it
// before their timed loop, so generating the rules is not measured.
LintData& Data() {
    static LintData data;
    return data;
}

void BM_RuleChecks(benchmark::State& state) {
    LintData& data = Data();
    int64_t reports = 0;
    // One counter is passed for every report argument of the checks, so a finding of either kind
    // makes the total non-zero.
    const RulesLintCheck::Report count = [&reports](std::string_view) { ++reports; };
    for (auto _ : state) {
        DuplicateConfigNameCheck::Check(count, *data.rules);
        ProductionChoiceCompanionCheck::Check(count, *data.rules);
        SystemDescriptorPlacementCheck::Check(count, count, *data.rules);
        ComponentListCheck::Check(count, count, *data.rules);
        // Only the sequence check depends on the terrain set, so it runs twice per iteration while
        // the other checks run once.
        for (const ::Veltor::Testing::LintSequences* sequences : {&data.first, &data.second})
            SequenceReferenceCheck::Check(count, count, *data.rules, *sequences->cache);
    }
    // The generated data is meant to give no findings. If it gave some, the timing would include
    // reporting them, so the result is marked as an error instead.
    if (reports != 0) state.SkipWithError("the generated rules should be clean");
}
BENCHMARK(BM_RuleChecks)->Name("RuleLint/Ours")->Unit(benchmark::kMillisecond);

void BM_HandWrittenWalk(benchmark::State& state) {
    LintData& data = Data();
    int64_t reports = 0;
    for (auto _ : state) {
        for (const ::Veltor::Testing::LintSequences* sequences : {&data.first, &data.second})
            for (const auto& [name, descriptor] : data.rules->Descriptors()) {
                const auto& bodies = descriptor->ConfigsOfType<SpriteBodyConfig>();
                if (bodies.empty()) continue;
                // The image is resolved once per descriptor and sequence set, from the first
                // sprite body, and then used for all ten animations.
                const std::string image = SpriteBodyConfig::ResolveKeyedOverride(*bodies.front(), descriptor.get(), {});
                for (const BodyAnimationConfig* animation : descriptor->ConfigsOfType<BodyAnimationConfig>()) {
                    // An empty intro name means there is none and is passed over, while the main
                    // sequence is looked up without such a test.
                    if (!animation->IntroSequence.empty() &&
                        !sequences->cache->HasSequence(image, animation->IntroSequence))
                        ++reports;
                    if (!sequences->cache->HasSequence(image, animation->Sequence)) ++reports;
                }
            }
        // This part does not depend on the sequences, so it stands outside the loop over the two
        // sets. Handing the price count to the benchmark library keeps the otherwise unused lookup
        // from being removed.
        for (const auto& [name, descriptor] : data.rules->Descriptors()) {
            if (descriptor->OrderedComponentConfigs().empty()) ++reports;
            benchmark::DoNotOptimize(descriptor->ConfigsOfType<PriceConfig>().size());
        }
    }
    benchmark::DoNotOptimize(reports);
}
BENCHMARK(BM_HandWrittenWalk)->Name("RuleLint/Reference")->Unit(benchmark::kMillisecond);

// Each descriptor requires two others by name, and the modulo closes the ring: descriptor 499
// requires unit-0 and ~unit-6. The source config is left at its defaults, so the names provided
// have to come from the descriptors' own names.
std::shared_ptr<const RuleSet> RequiringRules() {
    std::vector<std::pair<std::string, std::vector<std::shared_ptr<ComponentConfig>>>> descriptors;
    for (int i = 0; i < RequiringDescriptors; ++i) {
        auto source = std::make_shared<PrerequisiteSourceConfig>();
        auto producible = std::make_shared<ProducibleConfig>();
        producible->Prerequisites = {"unit-" + std::to_string((i + 1) % RequiringDescriptors),
                                     "~unit-" + std::to_string((i + 7) % RequiringDescriptors)};
        descriptors.emplace_back("unit-" + std::to_string(i),
                                 std::vector<std::shared_ptr<ComponentConfig>>{source, producible});
    }
    return ::Veltor::Testing::LintRules(std::move(descriptors));
}

void BM_RequiredNames(benchmark::State& state) {
    // The library may call this function several times while it settles on an iteration count. The
    // static keeps the rules from being generated again each time.
    static const std::shared_ptr<const RuleSet> rules = RequiringRules();
    int64_t reports = 0;
    const RulesLintCheck::Report count = [&reports](std::string_view) { ++reports; };
    for (auto _ : state) RequiredNamesCheck::Check(count, *rules);
    if (reports != 0) state.SkipWithError("every required name should be provided");
}
BENCHMARK(BM_RequiredNames)->Name("RuleLintRequiredNames/Ours")->Unit(benchmark::kMillisecond);

// The provided names gathered once per run.
void BM_RequiredNamesOnce(benchmark::State& state) {
    static const std::shared_ptr<const RuleSet> rules = RequiringRules();
    int64_t reports = 0;
    for (auto _ : state) {
        // The set is local to the iteration, so gathering the names is part of what is timed and
        // no names carry over from the previous one.
        std::set<std::string, std::less<>> provided;
        for (const auto& [name, descriptor] : rules->Descriptors())
            for (const NameProviderConfig* provider : descriptor->ConfigsOfType<NameProviderConfig>())
                for (std::string& n : provider->ProvidedNames(*descriptor)) provided.insert(std::move(n));
        // This needs a second pass, since a descriptor may require a name that a later one
        // provides: unit-0 already requires unit-1.
        for (const auto& [name, descriptor] : rules->Descriptors())
            for (const ProducibleConfig* producible : descriptor->ConfigsOfType<ProducibleConfig>())
                for (const std::string& required : producible->Prerequisites) {
                    // Works on a copy because the markers are erased in place and the rules are
                    // const. Erasing removes these characters wherever they stand, so ~unit-7 is
                    // looked up as unit-7.
                    std::string plain = required;
                    std::erase(plain, '!');
                    std::erase(plain, '~');
                    if (!provided.contains(plain)) ++reports;
                }
    }
    benchmark::DoNotOptimize(reports);
}
BENCHMARK(BM_RequiredNamesOnce)->Name("RuleLintRequiredNames/Reference")->Unit(benchmark::kMillisecond);

} // namespace RuleLintBench
