// Arbitrary bytes as a rule file and a layout file, split at the first line
// "---", through the rules and layout text collectors and the message file
// plan, in memory (the plan's folder holds no message file and is never
// written). Either the plan is refused with a content error and every
// entry is left as it was, or its messages parse without errors and every
// rewritten value names a message or attribute they define.

#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/Fluent/FluentResource.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Tooling/Commands/Translation/LayoutTextExtractCommand.h"
#include "Veltor.Mods.Common/Tooling/Commands/Translation/RulesTextExtractCommand.h"
#include "Veltor.Game/Content/Packages/FolderPackage.h"

#include "FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace {

using namespace Veltor;
using namespace Veltor::Common;

std::vector<MutableTextEntry> Entries(std::string_view text, std::string_view name) {
    std::vector<MutableTextEntry> entries;
    for (const TextEntry& entry : ParseTextString(text, SharedText(name), false))
        entries.push_back(MutableTextEntry::FromEntry(entry));
    return entries;
}

bool Defines(const FluentResource& resource, std::string_view reference) {
    const std::size_t dot = reference.find('.');
    const std::string_view id = reference.substr(0, dot);
    for (const FluentSyntax::Entry& message : resource.Messages())
        if (message.Id == id)
            return dot == std::string_view::npos ? message.Value.has_value()
                                                 : message.FindAttribute(reference.substr(dot + 1)) != nullptr;
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzzing::SilenceLogs();
    static const std::shared_ptr<FolderPackage> folder = [] {
        Fuzzing::PreferMemoryTempFolder();
        const auto path =
            std::filesystem::temp_directory_path() / ("veltor-fuzz-extraction-" + std::to_string(::getpid()));
        return std::make_shared<FolderPackage>(path.string());
    }();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::size_t split = text.find("\n---\n");
    std::vector<MutableTextEntry> rules, layout;
    try {
        rules = Entries(text.substr(0, split), "rules.yaml");
        if (split != std::string_view::npos) layout = Entries(text.substr(split + 5), "layout.yaml");
    } catch (const Error&) {
        return 0; // not data-tree text: refused before anything else
    }
    const std::vector<MutableTextEntry> rulesBefore = rules, layoutBefore = layout;

    const RulesTextExtractCommand::FieldTable ruleFields = {
        {"Tooltip", {"Name", "Description"}}, {"ProductionQueue", {"Label"}}, {"Plaque", {"Caption"}}};
    const LayoutTextExtractCommand::FieldTable widgetFields = {{"Label", {"Text"}}, {"Button", {"Text", "Hint"}}};
    std::vector<ExtractedText> texts;
    try {
        for (MutableTextEntry& entry : rules)
            if (entry.Key) RulesTextExtractCommand::CollectFieldTexts(entry, ruleFields, texts);
        for (MutableTextEntry& entry : layout)
            if (entry.Key) LayoutTextExtractCommand::CollectNodeTexts(entry, widgetFields, std::nullopt, texts);
    } catch (const IndexOutOfRangeError&) {
        return 0; // an empty definition or widget key
    }
    for (std::size_t i = 0; i < texts.size(); ++i) texts[i].SourceFileName = i % 2 == 0 ? "a.yaml" : "b.yaml";

    std::vector<std::string> before;
    for (const ExtractedText& t : texts)
        for (const MutableTextEntry* field : t.FieldEntries) before.emplace_back(field->Node.Value.View());
    std::optional<MessageFilePlan> plan;
    try {
        plan = PlanMessageFile(texts, folder, "messages.ftl");
    } catch (const ContentError&) {
        Fuzzing::Check(rules == rulesBefore && layout == layoutBefore);
        return 0;
    }
    Fuzzing::Check(plan.has_value() == !texts.empty());
    if (!plan) return 0;
    const std::shared_ptr<const FluentResource> parsed = FluentResource::Parse(plan->Text);
    Fuzzing::Check(parsed->Errors().empty());
    for (const ExtractedText& t : texts)
        for (const MutableTextEntry* field : t.FieldEntries) Fuzzing::Check(Defines(*parsed, field->Node.Value.View()));
    return 0;
}
