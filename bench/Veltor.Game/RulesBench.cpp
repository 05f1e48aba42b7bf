// Entity descriptors of a rules file of 1000 entries (parsing, then one
// descriptor per entry with its configurations made, filled and ordered)
// against parsing the same text alone: what building the descriptors adds.

#include "Veltor.Game/Content/Manifest/ContentManifest.h"
#include "Veltor.Game/Content/Packages/ContentPackage.h"
#include "Veltor.Game/Content/ObjectCreator.h"
#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/RegisterTypes.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Support/Text/AsciiCase.h"
#include "Veltor.Game/Support/Streams/MemoryStream.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace RulesBench {

// Generates a rules text and times two loops over it: one parses it and builds a descriptor from
// each entry, the other stops after parsing. Both make the same parse call and count the same
// number of items, so the difference between them is the cost of the descriptors. Building them
// needs an object creator, which in turn needs a type registry and a manifest; a minimal in-memory
// package supplies the latter.
constexpr int Entries = 1000;

// Every entry has a distinct key and two children, the second without a value. Entry 9 becomes
// Unit9 with a BinSize of 4 + 9 % 8 = 5; the sizes cycle from 4 to 11.
std::string RulesText() {
    std::string text;
    for (int i = 0; i < Entries; ++i)
        text += fmt::format("Unit{}:\n\tFrozenImageLayer:\n\t\tBinSize: {}\n\tVisibilityLayer:\n", i, 4 + i % 8);
    return text;
}

// A package of nothing but its manifest.
class ManifestOnly final : public Veltor::ContentPackage {
public:
    std::string Name() const override { return "bench"; }
    std::vector<std::string> Contents() const override { return {"manifest.yaml"}; }
    bool Contains(std::string_view name) const override { return name == "manifest.yaml"; }
    std::unique_ptr<Veltor::Stream> GetStream(std::string_view name) const override {
        // Any other name yields null, in agreement with Contains.
        if (name != "manifest.yaml") return nullptr;
        std::string text = "Packages: Default\nContextObject: Rules\n";
        // Each call builds a new stream from its own copy of the text, so callers do not share a
        // read position.
        return std::make_unique<Veltor::MemoryStream>(std::vector<uint8_t>(text.begin(), text.end()), false);
    }
    std::shared_ptr<Veltor::ContentPackage> OpenPackage(std::string_view, Veltor::ContentFileSystem*) override {
        return nullptr;
    }
    void Dispose() override {}
};

void BM_RulesDescriptors(benchmark::State& state) {
    Veltor::TypeRegistry registry;
    // The engine's types are registered before the creator is made from this registry.
    registry.AddModule(Veltor::TypeRegistry::EngineModuleName, &Veltor::RegisterTypes);
    Veltor::ContentManifest manifest("bench", std::make_shared<ManifestOnly>(), "manifest.yaml");
    Veltor::ObjectCreator creator(manifest, registry);
    const std::string text = RulesText();
    for (auto _ : state) {
        std::vector<Veltor::TextEntry> entries = Veltor::ParseTextString(text, "rules.yaml", true);
        // Declared inside the loop, so destroying the descriptors and entries also counts towards
        // the time.
        std::vector<std::shared_ptr<Veltor::EntityDescriptor>> descriptors;
        descriptors.reserve(entries.size());
        for (const Veltor::TextEntry& entry : entries) {
            // The key is lowered before it is used as the name, so Unit9 arrives as unit9.
            descriptors.push_back(
                Veltor::EntityDescriptor::FromNode(creator, Veltor::AsciiLowerCase(entry.Key().View()), entry.Node()));
            // Asking for the ordered configurations brings that step into the measurement and
            // gives the compiler a result to keep.
            benchmark::DoNotOptimize(descriptors.back()->OrderedComponentConfigs().size());
        }
    }
    state.SetItemsProcessed(state.iterations() * Entries);
}
BENCHMARK(BM_RulesDescriptors)->Name("RulesDescriptors.ThousandEntries/Ours")->Unit(benchmark::kMillisecond);

void BM_RulesParseOnly(benchmark::State& state) {
    const std::string text = RulesText();
    for (auto _ : state) {
        // The arguments must stay equal to those in the descriptor benchmark, or the two times can
        // no longer be subtracted.
        std::vector<Veltor::TextEntry> entries = Veltor::ParseTextString(text, "rules.yaml", true);
        benchmark::DoNotOptimize(entries.size());
    }
    state.SetItemsProcessed(state.iterations() * Entries);
}
BENCHMARK(BM_RulesParseOnly)->Name("RulesDescriptors.ThousandEntries/Reference")->Unit(benchmark::kMillisecond);

} // namespace RulesBench
