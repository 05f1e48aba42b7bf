#pragma once

// The section entry command over the entity rules: the descriptor files, overridden by the map's entity rules.

#include "Veltor.Mods.Common/Tooling/Commands/Rules/SectionEntryCommand.h"

#include <string_view>

namespace Veltor::Common {

class SectionEntryCommandA final : public SectionEntryCommand {
public:
    static constexpr std::string_view CommandName = "--entity-entry";

    std::string_view Name() const override { return CommandName; }

protected:
    const ManifestFilesSelector& FilesSelector() const override;
    const MapOverridesSelector& OverridesSelector() const override;
};

} // namespace Veltor::Common
