// Rules a map may bring, which every peer loads: an entity whose component
// holds one key of 4 MB, and one whose component holds 200 000 keys, none
// of which a field reads. Parsed and made into a descriptor with the
// warnings of the unread lines (kept in memory, their bytes counted),
// against the same rules with those lines as comments. Each load is meant
// to stay well under 0.2 s, and the warnings a few kilobytes.

#include "Veltor.Game/Content/Manifest/ContentManifest.h"
#include "Veltor.Game/Content/ObjectCreator.h"
#include "Veltor.Game/Content/Packages/ContentPackage.h"
#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/RegisterTypes.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Support/Logging/ConsoleOutput.h"
#include "Veltor.Game/Support/Streams/MemoryStream.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <memory>
#include <string>
#include <vector>

namespace UnreadKeyWarningBench {

// A package of nothing but its manifest.
class ManifestOnly final : public Veltor::ContentPackage {
public:
    std::string Name() const override { return "bench"; }
    std::vector<std::string> Contents() const override { return {"manifest.yaml"}; }
    bool Contains(std::string_view name) const override { return name == "manifest.yaml"; }
    std::unique_ptr<Veltor::Stream> GetStream(std::string_view name) const override {
        if (name != "manifest.yaml") return nullptr;
        std::string text = "Packages: Default\nContextObject: Rules\n";
        return std::make_unique<Veltor::MemoryStream>(std::vector<uint8_t>(text.begin(), text.end()), false);
    }
    std::shared_ptr<Veltor::ContentPackage> OpenPackage(std::string_view, Veltor::ContentFileSystem*) override {
        return nullptr;
    }
    void Dispose() override {}
};

std::string HugeKey(bool comment) {
    return fmt::format("Unit:\n\tVisibilityLayer:\n\tFrozenImageLayer:\n\t\t{}{}: 1\n", comment ? "# " : "",
                       std::string(4 << 20, 'x'));
}

std::string ManyKeys(bool comment) {
    std::string text = "Unit:\n\tVisibilityLayer:\n\tFrozenImageLayer:\n";
    for (int i = 0; i < 200000; ++i) text += fmt::format("\t\t{}k{}: 1\n", comment ? "# " : "", i);
    return text;
}

void LoadRules(benchmark::State& state, const std::string& text) {
    Veltor::TypeRegistry registry;
    registry.AddModule(Veltor::TypeRegistry::EngineModuleName, &Veltor::RegisterTypes);
    Veltor::ContentManifest manifest("bench", std::make_shared<ManifestOnly>(), "manifest.yaml");
    Veltor::ObjectCreator creator(manifest, registry);
    std::size_t told = 0;
    Veltor::ConsoleWarningSink previous =
        Veltor::SetConsoleWarningSink([&told](std::string_view line) { told += line.size() + 1; });
    for (auto _ : state) {
        told = 0;
        Veltor::ForgetConsoleWarnings();
        std::vector<Veltor::TextEntry> entries = Veltor::ParseTextString(text, "rules.yaml", true);
        std::shared_ptr<Veltor::EntityDescriptor> descriptor =
            Veltor::EntityDescriptor::FromNode(creator, "unit", entries.at(0).Node());
        benchmark::DoNotOptimize(descriptor->OrderedComponentConfigs().size());
    }
    Veltor::SetConsoleWarningSink(std::move(previous));
    state.counters["warning_bytes"] = static_cast<double>(told);
}

void BM_HugeKey(benchmark::State& state) { LoadRules(state, HugeKey(false)); }
BENCHMARK(BM_HugeKey)->Name("UnreadKeyWarning.HugeKey/Ours")->Unit(benchmark::kMillisecond);
void BM_HugeKeyComment(benchmark::State& state) { LoadRules(state, HugeKey(true)); }
BENCHMARK(BM_HugeKeyComment)->Name("UnreadKeyWarning.HugeKey/Reference")->Unit(benchmark::kMillisecond);

void BM_ManyKeys(benchmark::State& state) { LoadRules(state, ManyKeys(false)); }
BENCHMARK(BM_ManyKeys)->Name("UnreadKeyWarning.ManyKeys/Ours")->Unit(benchmark::kMillisecond);
void BM_ManyKeysComment(benchmark::State& state) { LoadRules(state, ManyKeys(true)); }
BENCHMARK(BM_ManyKeysComment)->Name("UnreadKeyWarning.ManyKeys/Reference")->Unit(benchmark::kMillisecond);

} // namespace UnreadKeyWarningBench
