/*
 * Remembers the last content seen and tells whether the next one differs.
 */
#include "Veltor.Mods.Common/Migration/MigrationContentIdentity.h"

#include "Veltor.Game/Content/Manifest/ContentManifest.h"
#include "Veltor.Game/Content/Packages/ContentPackage.h"
#include "Veltor.Game/Context/ContentContext.h"

#include <utility>

namespace Veltor::Common {

bool MigrationContentIdentity::Enter(const ContentContext& content) {
    const ContentManifest* manifest = content.Manifest();
    std::string packageName =
        manifest != nullptr && manifest->Package() != nullptr ? manifest->Package()->Name() : std::string();
    // Compared before the fields are overwritten. The old address is never dereferenced, so the
    // earlier content may already be gone; a missing manifest or package counts as an empty name.
    const bool changed = address_ != &content || packageId_ != content.PackageId() || packageName_ != packageName;
    address_ = &content;
    packageId_ = content.PackageId();
    packageName_ = std::move(packageName);
    return changed;
}

void MigrationContentIdentity::Forget() noexcept {
    address_ = nullptr;
    packageId_.clear();
    packageName_.clear();
}

} // namespace Veltor::Common
