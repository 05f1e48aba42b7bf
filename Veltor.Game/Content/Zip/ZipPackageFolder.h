#pragma once

// The folder view of a zip package: the files under one directory of the
// archive, named relative to it. Every request is passed to the package with
// the folder's path and '/' before the name; the package owns the archive.

#include "Veltor.Game/Content/Packages/ContentPackage.h"
#include "Veltor.Game/Content/Zip/ZipFolderChildNames.h"

#include <memory>
#include <string>

namespace Veltor {

class ZipPackage;

class ZipPackageFolder final : public ContentPackage {
public:
    // One trailing '/' of the path is dropped.
    ZipPackageFolder(std::shared_ptr<ZipPackage> package, std::string path);

    const std::string& Path() const noexcept { return path_; }
    const std::shared_ptr<ZipPackage>& Package() const noexcept { return package_; }

    // "<package name>/<path>".
    std::string Name() const override;
    // The file entries directly in the folder (see ChildNames).
    std::vector<std::string> Contents() const override;
    // The lazy listing of the files directly in the folder, relative to it.
    ZipFolderChildNames ChildNames() const;
    std::unique_ptr<Stream> GetStream(std::string_view name) const override;
    bool Contains(std::string_view name) const override;
    std::shared_ptr<ContentPackage> OpenPackage(std::string_view name, ContentFileSystem* fileSystem) override;
    // Nothing to release: the package holds the archive.
    void Dispose() override {}

private:
    std::string Inside(std::string_view name) const;

    std::string path_;
    std::shared_ptr<ZipPackage> package_;
};

} // namespace Veltor
