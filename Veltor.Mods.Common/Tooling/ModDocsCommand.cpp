/*
 * Builds the documentation from the loaded content's manifest, passing on the requested parts and
 * ignoring the argument list.
 */
#include "Veltor.Mods.Common/Tooling/ModDocsCommand.h"

#include "Veltor.Game/Support/Errors.h"

namespace Veltor::Common {

TypeDocumentation ModDocsCommand::MakeDocumentation(UtilityContext& context, std::span<const std::string>,
                                                    int32_t parts) const {
    const ContentManifest* manifest = context.ModData().Manifest();
    // The manifest is dereferenced below, so its absence raises a readable error first.
    if (manifest == nullptr) throw InvalidOperationError("The loaded content has no manifest.");
    return TypeDocumentation(*manifest, parts);
}

} // namespace Veltor::Common
