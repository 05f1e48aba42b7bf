/*
 * Opens the package at the path given as argument 1, prints the identifier GridMap computes from
 * it and disposes of the package whether or not that works.
 */
#include "Veltor.Mods.Common/Tooling/Commands/Maps/MapIdentifierCommand.h"

#include "Veltor.Game/Content/Packages/ContentPackage.h"
#include "Veltor.Game/Context/ContentContext.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Mods.Common/Migration/MapPackageAtPath.h"
#include "Veltor.Mods.Common/Tooling/Commands/UtilityArguments.h"

#include <memory>

namespace Veltor::Common {

bool MapIdentifierCommand::ValidateArguments(std::span<const std::string> arguments) const {
    return UtilityArguments::AtLeastOne(arguments);
}

int MapIdentifierCommand::Run(UtilityContext& context, std::span<const std::string> arguments) {
    std::shared_ptr<ContentPackage> package = RequireMapPackageAtPath(arguments[1], context.Content().FileSystem());
    try {
        // The package is closed by hand, so an exception from the computation or the output passes
        // through the handler before it goes on.
        context.WriteLine(GridMap::ComputeUid(*package));
    } catch (...) {
        package->Dispose();
        throw;
    }
    package->Dispose();
    return 0;
}

} // namespace Veltor::Common
