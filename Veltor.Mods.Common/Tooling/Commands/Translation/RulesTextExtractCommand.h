#pragma once

// Prepares rules for translation: every text a definition gives to a
// translatable field of a component (TranslatableTextMarker) moves into a
// message file, and the rules keep the message reference in its place. Once
// for the package's rule files (into PackageMessageFileName), then once per
// bundled map (into MapMessageFileName inside the map, which its
// description then lists among its message files).
//
// Nothing is written until everything is known: every file is read and
// every message built and proven first (see PlanMessageFile), and a file
// whose parse and write would change it is refused. Then each message file
// is written, and after it the files that now refer to it, each replaced
// as a whole, only inside its own folder package. A value that already is
// a message reference is not taken again, so a second run finds nothing.

#include "Veltor.Mods.Common/Tooling/Commands/Translation/ExtractedMessages.h"
#include "Veltor.Mods.Common/Tooling/Commands/Translation/ExtractedText.h"
#include "Veltor.Mods.Common/Tooling/Commands/Translation/TextFileRecord.h"
#include "Veltor.Mods.Common/Tooling/UtilityCommand.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {
class TypeInfo;
}

namespace Veltor::Common {

class RulesTextExtractCommand final : public UtilityCommand {
public:
    // Short component name -> its translatable fields.
    using FieldTable = TranslatableFieldTable;
    using Registration = std::function<void()>;

    static constexpr std::string_view CommandName = "--extract-rule-texts";
    static constexpr std::string_view DefinitionPrefix = "rule-";
    static constexpr std::string_view TemplatePrefix = "rule-template-";
    static constexpr std::string_view MapMessageFileName = "messages.ftl";
    // The map description's rules and message file entries.
    static constexpr std::string_view MapRulesKey = "Section1";
    static constexpr std::string_view MapMessagesKey = "Section8";
    static constexpr std::string_view MapFileListSeparator = ", ";
    static constexpr int32_t BundledMapClassification = 1;
    // Components whose ids are made apart from the rest.
    static constexpr std::string_view FieldNamedComponent = "Tooltip";
    static constexpr std::string_view ComponentNamedComponent = "TooltipDescription";
    static constexpr std::string_view QualifiedComponent = "ProductionQueue";
    static constexpr std::string_view QualifiedComponentClass = "RoundRobinProducerQueueConfig";

    std::string_view Name() const override { return CommandName; }
    bool ValidateArguments(std::span<const std::string>) const override { return true; }
    int Run(UtilityContext& context, std::span<const std::string> arguments) override;

    // The creatable component configurations among the types with at least
    // one marked field.
    static FieldTable BuildFieldTable(std::span<const TypeInfo* const> types);
    static void CollectFieldTexts(MutableTextEntry& definition, const FieldTable& table,
                                  std::vector<ExtractedText>& output);
    // Collects from every record (setting the source file names), then
    // plans the message file; the callback, when given, runs once there is
    // something to write, after the records are rewritten. Nothing is
    // written.
    static std::optional<MessageFilePlan> PlanMessageFile(std::shared_ptr<FolderPackage> package, std::string fileName,
                                                          std::vector<TextFileRecord>& records, const FieldTable& table,
                                                          const Registration* callback);
    // PlanMessageFile, then writes the message file.
    static void WriteMessageFile(std::shared_ptr<FolderPackage> package, std::string fileName,
                                 std::vector<TextFileRecord>& records, const FieldTable& table,
                                 const Registration* callback);
    // IndexOutOfRangeError for an empty name.
    static std::string DefinitionMessageId(std::string_view name);
    static std::string KebabCase(std::string_view name);
};

} // namespace Veltor::Common
