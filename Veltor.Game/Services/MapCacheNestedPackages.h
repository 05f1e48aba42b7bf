#pragma once

// Every package that opens from a file or sub-folder of the map cache's
// folders of one classification, lazily, in the order of
// MapCachePackageFiles. Each name is opened with the folder's OpenPackage
// and the content's file system; a name that opens as nothing, or as a
// package of another kind than the map folders themselves (writable), is
// skipped without error. The caller owns the packages yielded. Every Begin
// gives an independent enumeration.

#include "Veltor.Game/Services/MapCacheFolderWalk.h"
#include "Veltor.Game/Services/MapFolderEnumerator.h"

#include <cstdint>
#include <memory>

namespace Veltor {

class ContentFileSystem;
class WritableContentPackage;

class MapCacheNestedPackages {
public:
    class Enumeration {
    public:
        // Errors of OpenPackage pass out.
        bool MoveNext();
        // InvalidOperationError when not on a package.
        const std::shared_ptr<WritableContentPackage>& Current() const;
        [[noreturn]] void Reset();
        void Dispose() { walk_.Dispose(); }
        const MapCacheFolderWalk& Walk() const noexcept { return walk_; }

    private:
        friend class MapCacheNestedPackages;
        Enumeration(MapFolderEnumerator folders, ContentFileSystem* fileSystem)
            : walk_(folders), fileSystem_(fileSystem) {}

        MapCacheFolderWalk walk_;
        ContentFileSystem* fileSystem_;
        std::shared_ptr<WritableContentPackage> current_;
    };

    // The file system must outlive every enumeration.
    MapCacheNestedPackages(MapFolderEnumerator folders, ContentFileSystem& fileSystem)
        : folders_(folders), fileSystem_(&fileSystem) {}

    int32_t Classification() const noexcept { return folders_.Classification(); }
    Enumeration Begin() const { return Enumeration(folders_, fileSystem_); }

private:
    MapFolderEnumerator folders_;
    ContentFileSystem* fileSystem_;
};

} // namespace Veltor
