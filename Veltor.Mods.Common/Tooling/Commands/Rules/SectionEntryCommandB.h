#pragma once

// The section entry command over the sprite sequences: the sequence definition files, overridden by the map's own sequences.

#include "Veltor.Mods.Common/Tooling/Commands/Rules/SectionEntryCommand.h"

#include <string_view>

namespace Veltor::Common {

class SectionEntryCommandB final : public SectionEntryCommand {
public:
    static constexpr std::string_view CommandName = "--sequence-entry";

    std::string_view Name() const override { return CommandName; }

protected:
    const ManifestFilesSelector& FilesSelector() const override;
    const MapOverridesSelector& OverridesSelector() const override;
};

} // namespace Veltor::Common
