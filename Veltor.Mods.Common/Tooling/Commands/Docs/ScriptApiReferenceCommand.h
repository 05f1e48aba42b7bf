#pragma once

// The utility's "--script-api-reference [version]": a reference of what map
// scripts can reach, as light-markup tables: one table per global table,
// listing its members (their signature and description), then the members
// that the property groups add to an entity and to a participant, one table
// per group category. The version in the title is the argument, else the
// content manifest's. The content is published first.
//
// A member described with ScriptReplacementMarker is shown struck through,
// followed by what to use instead; ScriptCategoryMarker names a group's
// category (DefaultCategory without one). Members without description get an
// empty description cell.

#include "Veltor.Mods.Common/Tooling/UtilityCommand.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {
class TypeInfo;
}

namespace Veltor::Common {

class ScriptApiReferenceCommand final : public UtilityCommand {
public:
    static constexpr std::string_view CommandName = "--script-api-reference";
    static constexpr std::string_view DefaultCategory = "General";
    static constexpr std::string_view LineJoiner = "<br />";

    std::string_view Name() const override { return CommandName; }
    bool ValidateArguments(std::span<const std::string> arguments) const override;
    // InvalidOperationError naming the class for a global table without its
    // ScriptGlobalNameMarker; the lines before it stay written.
    int Run(UtilityContext& context, std::span<const std::string> arguments) override;

    // The tables of one subject's property group classes, by category.
    static void WriteGroupTables(const UtilityContext& output, std::span<const TypeInfo* const> groups);
};

} // namespace Veltor::Common
