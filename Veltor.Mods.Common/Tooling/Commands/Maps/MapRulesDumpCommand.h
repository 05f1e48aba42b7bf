#pragma once

// Prints the eight custom rule sections of one map package (relative paths
// against the engine directory) as data-tree text, one write per section
// under its label: sections 1 and 3 to 8 as rules, section 2 (the files the
// map embeds) last.
//
// A section's value lists files. Each name is looked up as the map looks it
// up, in the map's own package first: a file the map holds is read from it
// (parsed, or for section 2 embedded as base64 under EmbeddedFileKey) and
// its entries become the printed section's children; a name the map does
// not hold comes from the content package, and the printed value lists it.
// The section's inline entries follow the entries read from files. A
// missing section prints its label with an empty value.

#include "Veltor.Mods.Common/Tooling/UtilityCommand.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace Veltor {
class GridMap;
class TextNode;
} // namespace Veltor

namespace Veltor::Common {

class MapRulesDumpCommand final : public UtilityCommand {
public:
    static constexpr std::string_view CommandName = "--map-rules";
    static constexpr std::string_view EmbeddedFileKey = "EmbeddedFile";
    static constexpr std::string_view ExternalSeparator = ", ";

    std::string_view Name() const override { return CommandName; }
    // The map path alone.
    bool ValidateArguments(std::span<const std::string> arguments) const override;
    // ContentError when nothing opens at the path; the map's and the
    // parser's errors pass out.
    int Run(UtilityContext& context, std::span<const std::string> arguments) override;

    static void PrintTreeSection(const UtilityContext& context, const GridMap& map, std::string_view label,
                                 const std::optional<TextNode>& section);
    static void PrintTextSection(const UtilityContext& context, const GridMap& map, std::string_view label,
                                 const std::optional<TextNode>& section);
};

} // namespace Veltor::Common
