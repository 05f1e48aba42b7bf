/*
 * Picks the version text that generated documents print, reading the content's manifest only when
 * the arguments supply none.
 */
#include "Veltor.Mods.Common/Tooling/Commands/Docs/DocumentVersion.h"

#include "Veltor.Game/Content/Manifest/ContentManifest.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Tooling/UtilityContext.h"

namespace Veltor::Common {

std::string DocumentVersion(const UtilityContext& context, std::span<const std::string> arguments) {
    // Element 0 is left unread: two arguments ending in "1.2" give "1.2" even without a manifest.
    if (arguments.size() >= 2) return arguments[1];
    const ContentManifest* manifest = context.ModData().Manifest();
    if (manifest == nullptr) throw InvalidOperationError("The loaded content has no manifest.");
    return manifest->Metadata().Version();
}

} // namespace Veltor::Common
