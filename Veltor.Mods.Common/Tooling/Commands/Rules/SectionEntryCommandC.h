#pragma once

// The section entry command over the the rule table the map's fifth section overrides (the same manifest list the map's rule set reads for it).

#include "Veltor.Mods.Common/Tooling/Commands/Rules/SectionEntryCommand.h"

#include <string_view>

namespace Veltor::Common {

class SectionEntryCommandC final : public SectionEntryCommand {
public:
    static constexpr std::string_view CommandName = "--table-entry";

    std::string_view Name() const override { return CommandName; }

protected:
    const ManifestFilesSelector& FilesSelector() const override;
    const MapOverridesSelector& OverridesSelector() const override;
};

} // namespace Veltor::Common
