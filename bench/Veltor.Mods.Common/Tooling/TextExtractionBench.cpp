// The rules text extraction, in memory, over 50,000 generated rule lines in
// ten files (definitions of five components, one of them with two
// translatable fields): reading each file (parse, write and parse again to
// prove it), collecting and planning the message file, and writing the
// rewritten files as text; against a plain parse-and-write round trip of
// the same files.

#include "Veltor.Game/Content/Packages/FolderPackage.h"
#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TextWriter.h"
#include "Veltor.Mods.Common/Tooling/Commands/Translation/RulesTextExtractCommand.h"

#include "BenchTempFolder.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace TextExtractionBench {

using Veltor::Common::RulesTextExtractCommand;
using Veltor::Common::TextFileRecord;

// Times two ways of handling the same generated rule files. Files() writes them to a temporary
// folder on its first call and returns their names, and both benchmarks open that folder as a
// package and read the files back through it. BM_Extraction loads them as records, plans the
// message file from those records and then turns the records' entries into text, in that order.
// BM_ParseAndWrite parses and writes the same files with no planning in between.
constexpr int FileCount = 10;
constexpr int LinesPerFile = 5000;

// A definition adds 11 lines and the loop stops at the first whole definition that reaches
// LinesPerFile: 454 of them give 4994 lines, so one more is added and the file ends with 5005.
std::string FileText(int file) {
    std::string text;
    for (int definition = 0; text.size() == 0 || std::count(text.begin(), text.end(), '\n') < LinesPerFile;
         ++definition) {
        // The file number is part of the name, as in unit_3.12, so no two files define the same
        // name.
        const std::string name = "unit_" + std::to_string(file) + "." + std::to_string(definition);
        text += name + ":\n";
        text += "\tHealth:\n\t\tHitPoints: " + std::to_string(100 + definition) + "\n";
        text += "\tPlaque:\n\t\tCaption: The unit number " + std::to_string(definition) + "\n";
        text += "\t\tFooter: Built in file " + std::to_string(file) + "\n";
        text += "\tMobile:\n\t\tSpeed: 43\n\t\tTurnSpeed: 12\n";
        text += "\tTooltip:\n\t\tName: Unit " + std::to_string(definition) + "\n";
    }
    return text;
}

const std::vector<std::string>& Files() {
    // The static local runs the lambda once; later calls just hand back the names.
    static const std::vector<std::string> files = [] {
        std::vector<std::string> names;
        const std::filesystem::path& folder = VeltorBench::TempFolderFor("TextExtraction");
        for (int file = 0; file < FileCount; ++file) {
            names.push_back("rules" + std::to_string(file) + ".yaml");
            // The stream is a temporary that closes at the end of this statement, so the file is
            // complete before the next one is begun. Binary mode keeps the line ends as they were
            // generated.
            std::ofstream(folder / names.back(), std::ios::binary) << FileText(file);
        }
        return names;
    }();
    return files;
}

void BM_Extraction(benchmark::State& state) {
    const auto package = std::make_shared<Veltor::FolderPackage>(VeltorBench::TempFolderFor("TextExtraction").string());
    // A definition holds three listed fields, so 455 definitions give 1365 texts a file.
    const RulesTextExtractCommand::FieldTable table = {{"Plaque", {"Caption", "Footer"}}, {"Tooltip", {"Name"}}};
    for (auto _ : state) {
        // Loaded anew in each iteration, so planning starts from the entries as the files have
        // them and not from those of the pass before.
        std::vector<TextFileRecord> records;
        for (const std::string& name : Files()) records.push_back(TextFileRecord::Load(package, name, name));
        auto plan = RulesTextExtractCommand::PlanMessageFile(package, "messages.ftl", records, table, nullptr);
        benchmark::DoNotOptimize(plan->Text.data());
        for (const TextFileRecord& record : records) {
            std::string text = Veltor::WriteMutableTextNodesToString(record.Entries);
            benchmark::DoNotOptimize(text.data());
        }
    }
}
BENCHMARK(BM_Extraction)->Name("TextExtraction/Ours")->Unit(benchmark::kMillisecond);

void BM_ParseAndWrite(benchmark::State& state) {
    const auto package = std::make_shared<Veltor::FolderPackage>(VeltorBench::TempFolderFor("TextExtraction").string());
    for (auto _ : state) {
        for (const std::string& name : Files()) {
            const std::vector<Veltor::TextEntry> entries =
                Veltor::ParseTextStream(*package->GetStream(name), Veltor::SharedText(name), false);
            std::string text = Veltor::WriteTextNodesToString(entries);
            benchmark::DoNotOptimize(text.data());
        }
    }
}
BENCHMARK(BM_ParseAndWrite)->Name("TextExtraction/Reference")->Unit(benchmark::kMillisecond);

} // namespace TextExtractionBench
