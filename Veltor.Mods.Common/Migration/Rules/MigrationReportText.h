#pragma once

// The pieces the reporting migration rules name a place with, so that every
// report reads alike: "Unit: Armament (rules/units.yaml)" for a child of a
// definition, "Unit (rules/units.yaml)" for a definition.

#include "Veltor.Game/DataTree/MutableTextEntry.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor::Common {

class MigrationReportText {
public:
    // Between the definition's key and the child's.
    static constexpr std::string_view ChildSeparator = ": ";
    // Around the file name.
    static constexpr std::string_view FileOpening = " (";
    static constexpr std::string_view FileClosing = ")";
    // Before each listed place.
    static constexpr std::string_view Bullet = "*";

    // The file part of the entry's source name: what follows the package's
    // name and its separator, or the whole name when there is none.
    static std::string FileNameOf(const MutableTextEntry& entry);
    // "definition: child (file)".
    static std::string ChildLocation(const MutableTextEntry& definition, const MutableTextEntry& child);
    // "definition (file)".
    static std::string DefinitionLocation(const MutableTextEntry& definition);

    // A report of the places gathered during a run: the heading, then one
    // bulleted place a line; none when no place was gathered. The places
    // are emptied either way, ready for the next run.
    static std::optional<std::string> TakePlaceList(std::string_view heading, std::vector<std::string>& places);
};

} // namespace Veltor::Common
