/*
 * Creates the read contexts that bound package nesting and passes nested streams to the file
 * system's loaders under them. A root context starts the chain, and entering a package derives the
 * next level from the one before.
 */
#include "Veltor.Mods.Common/LegacyFormats/NestedLegacyPackages.h"

#include "Veltor.Game/Content/ContentFileSystem.h"
#include "Veltor.Game/Content/Packages/ContentPackage.h"
#include "Veltor.Game/Content/Packages/PackageReadContext.h"
#include "Veltor.Game/Content/Limits/ResourcePolicy.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/Stream.h"

#include <algorithm>
#include <limits>

namespace Veltor::Common {

PackageReadContext TopLevelLegacyReadContext() {
    return PackageReadContext({}, PackageReadGuard::AllowAll(), MaxLegacyNesting, std::numeric_limits<int32_t>::max(),
                              std::numeric_limits<int64_t>::max(), ResourcePolicy::Default());
}

PackageReadContext EnterLegacyPackage(const PackageReadContext& context, int64_t entries, int64_t bytes) {
    // Clamping keeps the narrowing from wrapping: 5000000000 entries count as 2147483647. Negative
    // figures count as 0, so they cannot add to the budget.
    return context.EnterNested(
        static_cast<int32_t>(std::clamp<int64_t>(entries, 0, std::numeric_limits<int32_t>::max())),
        std::max<int64_t>(bytes, 0));
}

std::shared_ptr<ContentPackage> OpenNestedLegacyPackage(std::unique_ptr<Stream> stream, std::string_view name,
                                                        ContentFileSystem* fileSystem,
                                                        const PackageReadContext& context) {
    // Tested before the file system, so a missing stream gives null even without one.
    if (!stream) return nullptr;
    if (fileSystem == nullptr) {
        stream->Close();
        throw ArgumentNullError("fileSystem", "Opening a file as a package needs a file system.");
    }
    std::shared_ptr<ContentPackage> package;
    if (fileSystem->TryParseNestedPackage(stream, name, context, package)) return package;
    // The pointer went to the loaders as an lvalue, so it may have been emptied there even though
    // no package came back.
    if (stream) stream->Close();
    return nullptr;
}

} // namespace Veltor::Common
