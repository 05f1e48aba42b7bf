#pragma once

// The content packages installed on this machine, by package id: every
// sub-folder of the search folders and every explicit folder that holds a
// manifest (ContentManifest::StandardFileName). The id of a package is the
// name of its folder (for an explicit folder without its extension). A
// folder that is missing or whose manifest cannot be read is logged and
// skipped; it never stops start-up. When two folders give the same id the
// first one found is kept and the other is logged and released.
//
// Search folders are looked at in the given order, their sub-folders in
// name order, then the explicit folders in the given order. A search folder
// may start with a directory token ("^SupportDir/Packages").
//
// The catalogue is filled once, when it is made, and read on the game
// thread; Dispose releases every manifest and its package once.

#include "Veltor.Game/Content/Manifest/ContentManifest.h"
#include "Veltor.Game/Content/Packages/InstalledPackageCatalog.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <span>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {

class InstalledPackages final : public InstalledPackageCatalog {
public:
    static constexpr std::string_view LogChannel = "packages";

    InstalledPackages(std::span<const std::string> searchFolders, std::span<const std::string> explicitFolders);
    // Disposes when Dispose has not run (errors are logged).
    ~InstalledPackages() override;
    InstalledPackages(const InstalledPackages&) = delete;
    InstalledPackages& operator=(const InstalledPackages&) = delete;

    // The manifest of an installed id; KeyNotFoundError for any other.
    ContentManifest& Get(std::string_view id) const;
    // Null for an id that is not installed.
    ContentManifest* TryGet(std::string_view id) const;
    bool Contains(std::string_view id) const { return manifestsById_.Contains(id); }
    std::size_t Count() const noexcept { return manifestsById_.Count(); }
    // The ids and the manifests, in catalogue order.
    const std::vector<std::string>& Ids() const noexcept { return ids_; }
    const std::vector<ContentManifest*>& Values() const noexcept { return values_; }
    // (id, manifest) in catalogue order.
    const OrderedMap<std::string, std::unique_ptr<ContentManifest>>& ManifestsById() const noexcept {
        return manifestsById_;
    }
    // The folder of each id.
    const OrderedMap<std::string, std::string>& PathsById() const noexcept { return pathsById_; }
    // The package folders that were skipped because their manifest did not
    // load, each with the error's text (which names the file and line).
    struct SkippedPackage {
        std::string Id;
        std::string Path;
        std::string Reason;
    };
    const std::vector<SkippedPackage>& Skipped() const noexcept { return skipped_; }

    // Reads another manifest file of an installed package into a manifest
    // of its own, over a package of its own (the catalogue does not change).
    // ObjectDisposedError after Dispose, ArgumentError for an empty id or
    // file name, InvalidOperationError for an id that is not installed,
    // FileNotFoundError when the package lacks the file; the manifest's own
    // errors otherwise.
    std::unique_ptr<ContentManifest> LoadManifest(std::string_view id, std::string_view manifestFile) const;

    // Disposes every manifest, then its package, once; every step runs even
    // when one fails, and the first error is raised afterwards.
    void Dispose();

    // InstalledPackageCatalog
    std::shared_ptr<ContentPackage> FindPackage(std::string_view id) const override;
    std::vector<std::string> InstalledIds() const override { return ids_; }

private:
    // A given folder (named by its path) takes the place of a found one of
    // the same id; otherwise the first of an id is kept.
    void AddCandidate(const std::string& id, const std::string& path, bool given);
    // Null for a folder without a manifest, and (recorded in Skipped) for
    // one whose manifest does not load.
    std::unique_ptr<ContentManifest> TryLoadPackage(const std::string& id, const std::string& path);

    OrderedMap<std::string, std::unique_ptr<ContentManifest>> manifestsById_;
    OrderedMap<std::string, std::string> pathsById_;
    std::vector<std::string> ids_;
    std::vector<ContentManifest*> values_;
    std::vector<SkippedPackage> skipped_;
    std::set<std::string> givenIds_;
    std::atomic<int32_t> disposed_{0};
};

} // namespace Veltor
