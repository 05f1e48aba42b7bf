// Arbitrary bytes as a message file and a layout file, split at the first
// line "---": the message file goes through both message checks (its
// parse errors and repeated ids, its defined keys, unused messages and
// variables against a fixed use report) and the layout text, once it
// parses, through the layout expression and reference checks. The checks
// only report; a layout text that does not parse is refused with the
// data-tree errors, and nothing else escapes.

#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Mods.Common/Tooling/Lint/LayoutExpressionCheck.h"
#include "Veltor.Mods.Common/Tooling/Lint/LayoutReferenceCheck.h"
#include "Veltor.Mods.Common/Tooling/Lint/Messages/MessageFileCheck.h"
#include "Veltor.Mods.Common/Tooling/Lint/Messages/MessageKeyCheck.h"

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
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::size_t split = text.find("\n---\n");
    const std::string_view messages = text.substr(0, split);
    const std::string_view layout = split == std::string_view::npos ? std::string_view() : text.substr(split + 5);

    std::size_t lines = 0;
    const PackageLintCheck::Report count = [&lines](std::string_view) { ++lines; };
    Veltor::Testing::MemoryFileSystem files{{"en.ftl", std::string(messages)}};
    const std::vector<std::string> names{"en.ftl"};
    MessageFileCheck::ValidateFiles(count, count, files, names);
    MessageUseReport report;
    report.AddUse("hello", "fuzz", {"name", "count"});
    report.AddUse("menu.title", "fuzz");
    MessageKeyCheck::CollectDefinedKeys(
        names, files, report, [](std::string_view) { return true; }, count, count);

    Fuzzing::Attempt<Fuzzing::DataTreeErrors>([&] {
        const std::vector<TextEntry> entries = ParseTextString(layout, "fuzz", true);
        LayoutExpressionCheck::CheckEntries(entries, "fuzz", count);
        LayoutReferenceCheck::Tables tables;
        tables.DefinedNames = {"Rim"};
        tables.ReferenceFields = {{"Badge", "RimColour"}};
        LayoutReferenceCheck::CheckEntries(tables, entries, "fuzz", nullptr, count);
        MessageKeyCheck::CollectFromTextEntries(report, entries);
    });
    return 0;
}
