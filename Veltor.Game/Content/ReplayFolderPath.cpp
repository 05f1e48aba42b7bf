/*
 * Turns a manifest's id and version into a replay folder below the support directory, or into no
 * folder: both texts are tested first, and only then are they combined with the storage key.
 */
#include "Veltor.Game/Content/ReplayFolderPath.h"

#include "Veltor.Game/Content/StorageKey.h"
#include "Veltor.Game/Support/Errors.h"

namespace Veltor {

std::optional<std::filesystem::path> ReplayFolderPath(const std::filesystem::path& supportDirectory,
                                                      std::string_view manifestId, std::string_view manifestVersion,
                                                      const StorageKey& key) {
    // Both texts come from a manifest: a separator, "." or ".." would lead
    // the folder elsewhere.
    if (!StorageKey::IsValidFileName(manifestId) || !StorageKey::IsValidFileName(manifestVersion)) return std::nullopt;
    try {
        return std::filesystem::path(
            StorageKey::CombinePathA((supportDirectory / ReplayFolderName).string(), manifestId, manifestVersion, key));
    } catch (const ArgumentError&) {
        // An ArgumentError from combining gives the same empty answer as a refused text; other
        // errors reach the caller.
        return std::nullopt;
    }
}

} // namespace Veltor
