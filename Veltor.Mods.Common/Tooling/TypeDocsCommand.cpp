#include "Veltor.Mods.Common/Tooling/TypeDocsCommand.h"

#include "Veltor.Game/Support/Errors.h"

namespace Veltor::Common {

TypeDocumentation TypeDocsCommand::MakeDocumentation(UtilityContext& context, std::span<const std::string> arguments,
                                                     int32_t parts) const {
    const ContentManifest* manifest = context.ModData().Manifest();
    if (manifest == nullptr) throw InvalidOperationError("The loaded content has no manifest.");
    // No namespace: the class is looked up the way content names it.
    return TypeDocumentation(*manifest, arguments[1], std::string(), parts);
}

} // namespace Veltor::Common
