#pragma once

// A plain directory as a content package. Names are relative to the folder;
// each is joined to the folder's path and normalised, and a name that would
// then leave the folder (an absolute path elsewhere, one that climbs out
// with "..", or a sibling that merely shares the folder's name as a prefix)
// is not served: reads give nothing, writes raise ArgumentError.
//
// Reads follow symbolic links like any file access. Writes and deletions
// never do: the folders on the way are opened one by one without following
// links, a file is replaced by renaming a synced temporary file over it, and
// a link is removed as a link (see DirectoryHandle).
//
// The package holds no open handles and takes no locks.

#include "Veltor.Game/Content/Packages/WritableContentPackage.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Veltor {

class FolderPackage final : public WritableContentPackage {
public:
    // Creates the directory (with its parents) when it does not exist.
    explicit FolderPackage(std::string path);

    std::string Name() const override { return path_; }
    const std::string& Path() const noexcept { return path_; }

    // The names of the files and sub-directories directly in the folder,
    // sorted ordinally.
    std::vector<std::string> Contents() const override;
    // The file opened for reading; null when there is none.
    std::unique_ptr<Stream> GetStream(std::string_view name) const override;
    bool Contains(std::string_view name) const override;
    // A sub-directory as a folder package, a zip file as a writable zip
    // package, any other file through the file system's loaders
    // (ArgumentNullError when `fileSystem` is null); null when the name is
    // not served or no loader takes it.
    std::shared_ptr<ContentPackage> OpenPackage(std::string_view name, ContentFileSystem* fileSystem) override;
    // Creates or replaces the file, creating the folders on the way. A name
    // that already begins with the folder's path is taken as a path, any
    // other is joined to it. ArgumentError for a name outside the folder.
    void Update(std::string_view name, std::span<const uint8_t> bytes) override;
    // Deletes the file, or the directory with everything in it; nothing
    // happens when there is neither. Names as for Update.
    void Delete(std::string_view name) override;
    void Dispose() override {}

    // Where a name lies, relative to the folder and normalised; none when it
    // lies outside the folder (or is the folder itself).
    std::optional<std::filesystem::path> ResolveName(std::string_view name) const;

private:
    std::optional<std::filesystem::path> Inside(const std::filesystem::path& candidate) const;
    std::filesystem::path WritablePath(std::string_view name) const;

    std::string path_;
    std::filesystem::path root_; // the folder's path, normalised
};

} // namespace Veltor
