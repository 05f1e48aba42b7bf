#pragma once

// The engine's own package mount loader ("Packages: Default"): mounts the
// content's own installed package under the content id, then every
// installed package that the section's PackageRoots aliases name by id
// ("$common: shared"), under its alias, in the order declared. Aliases of
// other forms name no installed package and are not mounted.
//
//     Packages: Default
//         PackageRoots:
//             $common: shared

#include "Veltor.Game/Content/Packages/PackageMountLoader.h"
#include "Veltor.Game/DataTree/TextNode.h"

#include <optional>

namespace Veltor {

class DefaultLoader final : public PackageMountLoader {
public:
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

    // InvalidOperationError when a package is not installed.
    void Mount(ContentFileSystem& fileSystem, ObjectCreator& creator) override;

    // The PackageRoots entry of the Packages section, when there is one.
    std::optional<TextNode> PackageRoots;

    // Reads PackageRoots from the whole Packages section.
    static std::optional<TextNode> LoadPackageRoots(const TextNode& packagesNode);
};

} // namespace Veltor
