// The message key check's map script scan over 1 MiB of generated script
// (lines of ordinary code with a Translate call, some with a variables
// table, every tenth line), against std::regex running the same two
// expressions (the key call, then the table's variable names) over the
// same text.

#include "Veltor.Mods.Common/Tooling/Lint/Messages/ScriptMessageScan.h"

#include <benchmark/benchmark.h>

#include <regex>
#include <string>
#include <vector>

namespace ScriptMessageScanBench {

using Veltor::Common::ScriptMessageScan;

const std::string& Script() {
    static const std::string script = [] {
        std::string text;
        for (int line = 0; text.size() < (1u << 20); ++line) {
            if (line % 20 == 0)
                text += "Media.Show(Translate(\"reinforcements-" + std::to_string(line) +
                        "\", { count = n, name = unit.Name }))\n";
            else if (line % 10 == 0)
                text += "local title = Translate(\"mission_title_" + std::to_string(line) + "\")\n";
            else
                text += "if unit.IsInWorld and unit.Owner == player then unit.Move(cell, 2) end\n";
        }
        return text;
    }();
    return script;
}

void BM_Pcre2Scan(benchmark::State& state) {
    const ScriptMessageScan scan;
    for (auto _ : state) {
        std::vector<ScriptMessageScan::Use> uses;
        benchmark::DoNotOptimize(scan.Scan(Script(), false, uses));
        benchmark::DoNotOptimize(uses.data());
    }
}
BENCHMARK(BM_Pcre2Scan)->Name("ScriptMessageScan/Ours")->Unit(benchmark::kMillisecond);

void BM_StdRegexScan(benchmark::State& state) {
    const std::regex call(R"re(\bTranslate(?:Text)?\s*\(\s*"([A-Za-z0-9_.\-]+)"\s*(?:,\s*\{([^{}]*)\})?)re");
    const std::regex variable(R"re(([A-Za-z_][A-Za-z0-9_]*)\s*=)re");
    for (auto _ : state) {
        std::vector<std::string> keys;
        std::vector<std::string> variables;
        const std::string& text = Script();
        for (auto match = std::sregex_iterator(text.begin(), text.end(), call); match != std::sregex_iterator();
             ++match) {
            keys.push_back((*match)[1].str());
            const std::string table = (*match)[2].str();
            for (auto name = std::sregex_iterator(table.begin(), table.end(), variable); name != std::sregex_iterator();
                 ++name)
                variables.push_back((*name)[1].str());
        }
        benchmark::DoNotOptimize(keys.data());
        benchmark::DoNotOptimize(variables.data());
    }
}
BENCHMARK(BM_StdRegexScan)->Name("ScriptMessageScan/Reference")->Unit(benchmark::kMillisecond);

} // namespace ScriptMessageScanBench
