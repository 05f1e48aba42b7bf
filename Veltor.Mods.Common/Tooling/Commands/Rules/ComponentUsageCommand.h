#pragma once

// Where a component class is used in the package: the descriptors of its
// default rules and of the bundled maps' own rules that carry a
// configuration of the class. Given no class, or one the object creator
// does not know (named with or without its configuration suffix), it lists
// the classes that can be asked about. With DocumentOption and WriteOption
// it writes a usage document to "<class name>.md" in the current directory
// (each line also to the output); DocumentOption alone explains that and
// fails. FlagOption adds each use's settings to the listing; DetailOption
// adds them to the document.

#include "Veltor.Mods.Common/Tooling/Commands/Rules/ComponentUsage.h"
#include "Veltor.Mods.Common/Tooling/UtilityCommand.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {
class ContentContext;
class ObjectCreator;
class TypeInfo;
} // namespace Veltor

namespace Veltor::Common {

class ComponentUsageCommand final : public UtilityCommand {
public:
    static constexpr std::string_view CommandName = "--component-usage";
    static constexpr std::string_view DocumentOption = "--document";
    static constexpr std::string_view WriteOption = "--write";
    static constexpr std::string_view DetailOption = "--detail";
    static constexpr std::string_view FlagOption = "--settings";
    static constexpr std::string_view DocumentExtension = ".md";
    static constexpr std::string_view NoUsesLine = "No uses.";

    std::string_view Name() const override { return CommandName; }
    bool ValidateArguments(std::span<const std::string>) const override { return true; }
    // InvalidOperationError for DocumentOption without WriteOption, after
    // the lines that explain it.
    int Run(UtilityContext& context, std::span<const std::string> arguments) override;

    static void PrintItems(const UtilityContext& context, const std::vector<ComponentUsageItem>& items, bool detailed);
    static void WriteDocument(const UtilityContext& context, ContentContext& content, const TypeInfo& type,
                              bool detailed);
    // The list mode of both usage commands; the name is echoed when given.
    static void ListClasses(const UtilityContext& context, const ObjectCreator& creator,
                            std::optional<std::string_view> unknownName);
    // The positional argument at the index, unless it is missing or an option.
    static std::optional<std::string_view> ClassArgument(std::span<const std::string> arguments, std::size_t index);
};

} // namespace Veltor::Common
