#pragma once

// The walk that the map cache's package sequences share: every (map folder,
// name) pair of the map folders of one classification, folder by folder,
// each folder's names in the order its Contents lists them. Nothing is read
// before the first MoveNext. While inside a folder the walk holds both the
// folder enumeration and the folder's names; Dispose releases the names
// first and then the folder enumeration (which disposes the folder), the
// latter even when the former fails.

#include "Veltor.Game/Services/MapFolderEnumerator.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Veltor {

class WritableContentPackage;

class MapCacheFolderWalk {
public:
    explicit MapCacheFolderWalk(MapFolderEnumerator folders) : folders_(folders) {}
    ~MapCacheFolderWalk();
    MapCacheFolderWalk(MapCacheFolderWalk&&) noexcept;
    MapCacheFolderWalk& operator=(MapCacheFolderWalk&&) = delete;
    MapCacheFolderWalk(const MapCacheFolderWalk&) = delete;
    MapCacheFolderWalk& operator=(const MapCacheFolderWalk&) = delete;

    // The next pair; false once the folders are exhausted (the folder
    // enumeration is released then). NullReferenceError for a folder that
    // opened as no package; errors of the folders and of Contents pass out,
    // and Dispose then releases what is held. ObjectDisposedError after
    // Dispose.
    bool MoveNext();
    // Valid after a MoveNext that returned true.
    const std::shared_ptr<WritableContentPackage>& Folder() const noexcept { return folder_; }
    const std::string& Name() const noexcept { return names_[next_ - 1]; }

    int32_t Classification() const noexcept { return folders_.Classification(); }

    // Whether the walk holds a folder's names, or the folder enumeration.
    bool HoldsNames() const noexcept { return holdsNames_; }
    bool HoldsFolders() const noexcept { return outer_.has_value(); }

    void Dispose();

private:
    void ReleaseNames() noexcept;
    void ReleaseFolders();

    MapFolderEnumerator folders_;
    std::optional<MapFolderEnumerator::Enumeration> outer_;
    std::shared_ptr<WritableContentPackage> folder_;
    std::vector<std::string> names_;
    std::size_t next_ = 0;
    bool holdsNames_ = false;
    bool started_ = false;
    bool ended_ = false;
    bool disposed_ = false;
};

} // namespace Veltor
