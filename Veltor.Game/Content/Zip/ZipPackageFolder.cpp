/*
 * Answers requests about one directory of a zip package by putting the folder's path and '/'
 * before the name and asking the package. The only state is the path and a shared pointer that
 * keeps the package alive.
 */
#include "Veltor.Game/Content/Zip/ZipPackageFolder.h"

#include "Veltor.Game/Content/Zip/ZipPackage.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/Stream.h"

#include <fmt/format.h>

namespace Veltor {

ZipPackageFolder::ZipPackageFolder(std::shared_ptr<ZipPackage> package, std::string path)
    : path_(std::move(path)), package_(std::move(package)) {
    if (!package_) throw ArgumentNullError("package");
    // ChildNames looks for the '/' right after the path, so the path is kept without it: "maps/"
    // becomes "maps".
    if (!path_.empty() && path_.back() == '/') path_.pop_back();
}

std::string ZipPackageFolder::Name() const { return fmt::format("{}/{}", package_->Name(), path_); }

std::string ZipPackageFolder::Inside(std::string_view name) const { return fmt::format("{}/{}", path_, name); }

std::vector<std::string> ZipPackageFolder::Contents() const {
    std::vector<std::string> names;
    // The temporary listing lives until the loop ends, so it can serve as its own pass.
    for (const std::string& name : ChildNames()) names.push_back(name);
    return names;
}

ZipFolderChildNames ZipPackageFolder::ChildNames() const { return ZipFolderChildNames(package_, path_); }

std::unique_ptr<Stream> ZipPackageFolder::GetStream(std::string_view name) const {
    return package_->GetStream(Inside(name));
}

bool ZipPackageFolder::Contains(std::string_view name) const { return package_->Contains(Inside(name)); }

std::shared_ptr<ContentPackage> ZipPackageFolder::OpenPackage(std::string_view name, ContentFileSystem* fileSystem) {
    return package_->OpenPackage(Inside(name), fileSystem);
}

} // namespace Veltor
