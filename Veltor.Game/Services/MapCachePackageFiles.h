#pragma once

// Every (map folder, name) pair of the map cache's folders of one
// classification: the files and sub-folders of each folder, lazily, folder
// by folder. Every Begin gives an independent enumeration that starts from
// the classification the sequence was made with. An enumeration abandoned
// inside a folder releases the folder's names and then the folders (see
// MapCacheFolderWalk).

#include "Veltor.Game/Services/MapCacheFolderWalk.h"
#include "Veltor.Game/Services/MapFolderEnumerator.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Veltor {

class WritableContentPackage;

class MapCachePackageFiles {
public:
    struct Item {
        std::shared_ptr<WritableContentPackage> Folder;
        std::string Name;
    };

    class Enumeration {
    public:
        bool MoveNext();
        // InvalidOperationError when not on an item.
        const Item& Current() const;
        [[noreturn]] void Reset();
        void Dispose() { walk_.Dispose(); }
        const MapCacheFolderWalk& Walk() const noexcept { return walk_; }

    private:
        friend class MapCachePackageFiles;
        explicit Enumeration(MapFolderEnumerator folders) : walk_(folders) {}

        MapCacheFolderWalk walk_;
        Item current_;
        bool onItem_ = false;
    };

    explicit MapCachePackageFiles(MapFolderEnumerator folders) : folders_(folders) {}

    int32_t Classification() const noexcept { return folders_.Classification(); }
    Enumeration Begin() const { return Enumeration(folders_); }

private:
    MapFolderEnumerator folders_;
};

} // namespace Veltor
