#pragma once

// What the three section entry commands share: print the merged definition
// of one named entry of one rules section, with a map's overrides of that
// section merged in when a map path is given after the name. The entry's
// children are written as one text, indented as below the entry; an entry
// that is not there (names compare exactly) gives one line naming it and
// exit code 1.

#include "Veltor.Mods.Common/Migration/FindMergedRulesEntry.h"
#include "Veltor.Mods.Common/Tooling/UtilityCommand.h"

#include <span>
#include <string>

namespace Veltor::Common {

class SectionEntryCommand : public UtilityCommand {
public:
    // The entry name and an optional map path.
    bool ValidateArguments(std::span<const std::string> arguments) const override;
    int Run(UtilityContext& context, std::span<const std::string> arguments) override;

protected:
    virtual const ManifestFilesSelector& FilesSelector() const = 0;
    virtual const MapOverridesSelector& OverridesSelector() const = 0;
};

} // namespace Veltor::Common
