#pragma once

// The layouts' counterpart of RulesTextExtractCommand: every text a widget
// of the manifest's layout files gives to a translatable field
// (TranslatableTextMarker) moves into the message file of the folder package
// that holds the layout file, and the layout keeps the message reference.
// Messages, groups and the file's form are the rules extraction's; so is
// the order of work: every layout read and every message file proven
// before anything is written, then each message file and after it its
// layouts.
//
// A widget's message id is its normalised type word, then the parts of the
// identifier of the enclosing context widget (ContextWidgetTypes), then
// the parts of its own identifier that neither repeat the type nor the
// context, all joined by '-'.

#include "Veltor.Mods.Common/Tooling/Commands/Translation/ExtractedMessages.h"
#include "Veltor.Mods.Common/Tooling/Commands/Translation/ExtractedText.h"
#include "Veltor.Mods.Common/Tooling/UtilityCommand.h"

#include <array>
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

class LayoutTextExtractCommand final : public UtilityCommand {
public:
    // Widget type word -> its translatable fields.
    using FieldTable = TranslatableFieldTable;

    static constexpr std::string_view CommandName = "--extract-layout-texts";
    // A widget of these types with an identifier names the messages of the
    // widgets inside it.
    static constexpr std::array<std::string_view, 2> ContextWidgetTypes = {"Container", "Background"};

    std::string_view Name() const override { return CommandName; }
    bool ValidateArguments(std::span<const std::string>) const override { return true; }
    int Run(UtilityContext& context, std::span<const std::string> arguments) override;

    // The creatable widget classes among the types with at least one marked
    // field, by their type word.
    static FieldTable BuildFieldTable(std::span<const TypeInfo* const> types);
    // IndexOutOfRangeError for a widget with an empty key.
    static void CollectNodeTexts(MutableTextEntry& node, const FieldTable& table,
                                 const std::optional<std::string>& contextId, std::vector<ExtractedText>& output);
    // The identifier normaliser: quotes and spaces removed, lower case, no
    // "_widget".
    static std::string RemoveAndLowerText(std::string_view text);
    // The type word normaliser: the label, panel and button kinds folded
    // to their base word, lower case.
    static std::string MapAndLowerText(std::string_view text);
};

} // namespace Veltor::Common
