#pragma once

// The mounted view of everything one content set can read: its packages and
// the packages it depends on. Content files are opened through it by name.
//
// A name is a file name, or "<package>|<file>" where <package> is a name the
// package was mounted under (the first '|' at index 1 or later separates
// them). When several mounted packages hold a name, the one mounted last (or
// mounted again last) serves it.
//
// Mounting, unmounting and disposing must not overlap with lookups on other
// threads; the file system takes no locks.

#include "Veltor.Game/Support/Collections/OrderedMap.h"
#include "Veltor.Game/Support/Files/ReadOnlyFileSystem.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Veltor {

class ContentPackage;
class InstalledPackageCatalog;
class PackageLoader;
class PackageReadContext;
class Stream;

class ContentFileSystem : public ReadOnlyFileSystem {
public:
    // The separator of a package part from a file name.
    static constexpr char PackageSeparator = '|';

    // `installedPackages` (may be null: nothing is installed) must outlive
    // the file system. The loaders are asked in the given order, and after
    // them the built-in zip loader (ZipPackageLoader).
    ContentFileSystem(std::string contentId, const InstalledPackageCatalog* installedPackages,
                      std::vector<std::unique_ptr<PackageLoader>> loaders);
    ~ContentFileSystem() override;
    ContentFileSystem(const ContentFileSystem&) = delete;
    ContentFileSystem& operator=(const ContentFileSystem&) = delete;

    const std::string& ContentId() const noexcept { return contentId_; }

    // Every mounted package, in the order they were first mounted.
    std::vector<std::shared_ptr<ContentPackage>> MountedPackages() const;

    // Mounts the package a name resolves to: "$id" is the package of an
    // installed content set, anything else goes through OpenPackage. A
    // leading '~' makes the mount optional: if it fails, nothing is mounted
    // and no error is raised. InvalidOperationError for an unknown id or a
    // name nothing opens.
    void MountByName(std::string_view name, std::optional<std::string> explicitName = std::nullopt);
    // Mounts a package, or mounts it again (it then serves every name it
    // holds ahead of the others; the explicit name is ignored). The file
    // system disposes the package when its last mount goes, unless it was
    // mounted by id.
    void Mount(std::shared_ptr<ContentPackage> package, std::optional<std::string> explicitName = std::nullopt);
    // Takes back one mount; false when the package is not mounted.
    bool Unmount(const ContentPackage* package);
    // Releases spare storage once mounting is done.
    void TrimExcess();
    // Forgets every mount and disposes the packages it owns.
    void Dispose();

    // The named package: an existing directory (after directory tokens are
    // expanded, and when the name has no '|') as a folder package, else the
    // named file from the mounted package that holds it, or parsed by the
    // loaders. FileNotFoundError when nothing serves the name; null when it
    // is found but is no package.
    std::shared_ptr<ContentPackage> OpenPackage(std::string_view name);

    bool TryOpen(std::string_view name, std::unique_ptr<Stream>& stream) const override;
    // FileNotFoundError when nothing serves the name.
    std::unique_ptr<Stream> Open(std::string_view name) const override;
    // Whether the name is served through an explicit package name or listed
    // by a mounted package (the packages themselves are not asked).
    bool Exists(std::string_view name) const override;
    // Which package would serve a name, and the name to ask it for.
    bool TryGetPackageContaining(std::string_view name, std::shared_ptr<ContentPackage>& package,
                                 std::string& fileName) const;

    // Asks each loader in order; the first that accepts supplies the
    // package (and takes the stream). The stream stays with the caller
    // otherwise.
    bool TryParsePackage(std::unique_ptr<Stream>& stream, std::string_view name,
                         std::shared_ptr<ContentPackage>& package);
    // The same for a package found inside another package: only the loaders
    // that read under a context (NestedPackageLoader) are asked.
    // ArgumentNullError for a missing stream, InvalidOperationError for a
    // context without a policy; then the context's stop check.
    bool TryParseNestedPackage(std::unique_ptr<Stream>& stream, std::string_view name,
                               const PackageReadContext& context, std::shared_ptr<ContentPackage>& package);

    // The first explicit name the package is mounted under, if any.
    std::optional<std::string> MountedName(const ContentPackage* package) const;
    // Whether a name does not start with "<content id>|".
    bool IsForeignName(std::string_view name) const;

    // The existing absolute path that matches `path` when letter case is
    // ignored, spelled as the disk spells it; nullopt when there is none or
    // the path is relative. An exact spelling wins over other matches.
    static std::optional<std::string> ResolveCaseInsensitivePath(std::string_view path);

private:
    struct MountState {
        std::shared_ptr<ContentPackage> package;
        int32_t count = 0;
    };
    using PackageList = std::vector<ContentPackage*>;

    ContentPackage* ExplicitPackage(std::string_view packagePart) const;
    ContentPackage* LastIndexedHolder(std::string_view name) const;
    std::shared_ptr<ContentPackage> Shared(const ContentPackage* package) const;
    void MountByNameRequired(std::string_view name, std::optional<std::string> explicitName);
    bool IsIdMounted(const ContentPackage* package) const;

    OrderedMap<const ContentPackage*, MountState> mounts_;
    OrderedMap<std::string, ContentPackage*> explicitNames_;
    std::string contentId_;
    std::vector<std::shared_ptr<ContentPackage>> idMounted_;
    const InstalledPackageCatalog* installedPackages_;
    std::vector<std::unique_ptr<PackageLoader>> loaders_;
    std::unordered_map<std::string, PackageList, TransparentStringHash, std::equal_to<>> index_;
};

} // namespace Veltor
