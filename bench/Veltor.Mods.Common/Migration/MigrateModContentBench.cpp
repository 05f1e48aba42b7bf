// The whole migration chain over a generated old mod: the 48 rules of the
// program's paths, each run over the mod with MigrateModContent and its
// changes saved, as the migrate command does, against the same 48 runs of a
// rule that changes nothing (the floor of any rule: the runner's parse, walk,
// write and compare of every file). The ratio is the average rule's cost
// over that floor.
//
// The mod is a copy of the sample package with Copies copies of the old
// entity rules, weapons and sequences that
// tests/fixtures/Migration/make_old_mod.py writes, each copy a file of its
// own (three hundred files, some thousands of entries) whose definitions
// and parents are renamed for the copy, so that no two files define the
// same entry. Every iteration starts from the old files again, written
// outside the timing.

#include "Veltor.Game/Context/ContentContext.h"
#include "Veltor.Mods.Common/Migration/MigrationFileSet.h"
#include "Veltor.Mods.Common/Migration/MigrationPath.h"
#include "Veltor.Mods.Common/Migration/MigrationPathTable.h"
#include "Veltor.Mods.Common/Migration/MigrationRule.h"
#include "Veltor.Mods.Common/Migration/MigrationRunner.h"

#include "BenchTempFolder.h"
#include "TestSupport/Files/FileText.h"
#include "Veltor.Mods.Common/Tooling/SampleContentCopy.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace MigrateModContentBench {

using namespace Veltor;
using namespace Veltor::Common;

constexpr int Copies = 100;

// Changes nothing: every node operation is the base's.
class UnchangingRule final : public MigrationRule {
public:
    std::string Name() const override { return "unchanging"; }
    std::string Description() const override { return "Changes nothing."; }
    const TypeInfo& Type() const override { return MigrationRule::StaticType(); }
};

// The copy's text: every top-level key and every parent a definition
// extends gets the copy's prefix (after a template's '^'); copy 0 is the
// text itself.
std::string CopyOf(const std::string& text, int copy) {
    if (copy == 0) return text;
    const std::string prefix = "c" + std::to_string(copy) + "-";
    constexpr std::string_view Extends = "\tExtends: ";
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    for (std::size_t from = 0; from < text.size();) {
        const std::size_t end = std::min(text.find('\n', from), text.size());
        std::string line = text.substr(from, end - from);
        std::size_t at = std::string::npos;
        if (!line.empty() && line[0] != '\t' && line[0] != ' ' && line[0] != '#')
            at = 0;
        else if (line.starts_with(Extends))
            at = Extends.size();
        if (at != std::string::npos) line.insert(at + (line.compare(at, 1, "^") == 0 ? 1 : 0), prefix);
        out += line;
        if (end < text.size()) out += '\n';
        from = end + 1;
    }
    return out;
}

struct OldMod {
    OldMod() {
        const std::filesystem::path fixture =
            std::filesystem::path(VELTOR_SOURCE_DIR) / "tests" / "fixtures" / "Migration" / "old-mod";
        const std::filesystem::path packages = VeltorBench::TempFolderFor("MigrateModContent") / "packages";
        package = packages / "sample";
        std::filesystem::remove_all(package);
        std::filesystem::create_directories(package);
        std::filesystem::copy(std::filesystem::path(VELTOR_SOURCE_DIR) / "content" / "sample", package,
                              std::filesystem::copy_options::recursive);
        std::string manifest = ::Veltor::Testing::ReadFileText(package / "manifest.yaml");
        const std::pair<std::string_view, std::string_view> kinds[] = {
            {"FileList04:\n", "rules/old-units.yaml"},
            {"FileList13:\n", "rules/old-weapons.yaml"},
            {"FileList05:\n", "sequences/old-sequences.yaml"}};
        for (const auto& [list, source] : kinds) {
            const std::string text = ::Veltor::Testing::ReadFileText(fixture / source);
            std::string listed;
            const std::string stem = std::filesystem::path(source).replace_extension().string();
            for (int copy = 0; copy < Copies; ++copy) {
                const std::string name = stem + "-" + std::to_string(copy) + ".yaml";
                files.emplace_back(package / name, CopyOf(text, copy));
                listed += "    " + name + "\n";
            }
            manifest.insert(manifest.find(list) + list.size(), listed);
        }
        ::Veltor::Testing::WriteFileText(package / "manifest.yaml",
                                         manifest + ::Veltor::Testing::ReadFileText(fixture / "manifest-extra.yaml"));
        Restore();
        sample.Open(packages, "sample", nullptr);
        for (MigrationPath& path : MigrationPathTable::Build(*sample.content->Creator()))
            for (std::shared_ptr<MigrationRule>& rule : path.Rules) chain.push_back(std::move(rule));
    }
    void Restore() const {
        for (const auto& [path, text] : files) ::Veltor::Testing::WriteFileText(path, text);
    }
    // One run of each rule over the mod, its changes saved; the files written.
    int64_t Run(const std::vector<MigrationRule*>& rules) {
        int64_t written = 0;
        for (MigrationRule* rule : rules) {
            MigrationFileSet migrated;
            MigrationRunner::ExternalNames external;
            benchmark::DoNotOptimize(runner.MigrateModContent(*sample.content, *rule, migrated, external));
            written += runner.SaveChangedFiles(migrated);
        }
        return written;
    }

    std::filesystem::path package;
    std::vector<std::pair<std::filesystem::path, std::string>> files;
    Common::Testing::SampleContentCopy sample;
    std::vector<std::shared_ptr<MigrationRule>> chain;
    MigrationRunner runner{[](std::string_view) {}};
};

OldMod& Mod() {
    static OldMod mod;
    return mod;
}

void Measure(benchmark::State& state, const std::vector<MigrationRule*>& rules, bool writes) {
    OldMod& mod = Mod();
    int64_t written = 0;
    for (auto _ : state) {
        state.PauseTiming();
        mod.Restore();
        state.ResumeTiming();
        written = mod.Run(rules);
    }
    if ((written > 0) != writes) state.SkipWithError(writes ? "the chain changed nothing" : "a file was written");
    state.counters["files"] = static_cast<double>(mod.files.size());
    state.counters["written"] = static_cast<double>(written);
}

void BM_WholeChain(benchmark::State& state) {
    std::vector<MigrationRule*> rules;
    for (const std::shared_ptr<MigrationRule>& rule : Mod().chain) rules.push_back(rule.get());
    if (rules.size() != 48) state.SkipWithError("the paths hold other than 48 rules");
    Measure(state, rules, true);
}
BENCHMARK(BM_WholeChain)->Name("MigrateModContent/Ours")->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_UnchangingRules(benchmark::State& state) {
    UnchangingRule unchanging;
    const std::vector<MigrationRule*> rules(Mod().chain.size(), &unchanging);
    Measure(state, rules, false);
}
BENCHMARK(BM_UnchangingRules)->Name("MigrateModContent/Reference")->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace MigrateModContentBench
