// Arbitrary bytes as a rule file for the lint's check of inheritance as
// written: the file is read as the check reads the package's rule files
// (one error line when it does not read), then the values under the
// inheritance key are collected and both rules run over them. Every report
// is one line; nothing escapes.

#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Mods.Common/Tooling/Lint/References/RuleFileReferenceCheck.h"

#include "FuzzSupport.h"
#include "TestSupport/Content/MemoryFileSystem.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace Veltor;
    using namespace Veltor::Common;
    Fuzzing::SilenceLogs();
    Veltor::Testing::MemoryFileSystem files;
    files.Set("rules.yaml", std::string(reinterpret_cast<const char*>(data), size));
    const auto report = [](std::string_view line) { Fuzzing::Check(line.find('\n') == std::string_view::npos); };
    std::vector<TextEntry> entries;
    RuleFileReferenceCheck::ReadRuleFiles(report, files, std::vector<std::string>{"rules.yaml"}, entries);
    RuleFileReferenceCheck::CollectKeyedValues(report, entries);
    return 0;
}
