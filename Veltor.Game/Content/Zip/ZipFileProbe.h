#pragma once

// How a folder package recognises a zip file among its files: by the local
// header signature in its first four bytes. A zip file found so becomes a
// writable zip package kept in memory and written back to the file.

#include <filesystem>
#include <memory>

namespace Veltor {

class WritableZipPackage;

struct ZipFileProbe {
    // Reads the file's first four bytes: a zip file gives a package loaded
    // from it and true; any other file (one shorter than four bytes too)
    // false. FileNotFoundError when there is no such file.
    static bool TryOpen(const std::filesystem::path& path, std::shared_ptr<WritableZipPackage>& package);
    // A new, empty archive for the path, without looking at the file; the
    // file is written on the first change.
    static std::shared_ptr<WritableZipPackage> CreateNew(const std::filesystem::path& path);
};

} // namespace Veltor
