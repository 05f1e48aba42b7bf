#pragma once

// A package of content files: a folder, a zip archive or a folder inside
// one. The content file system mounts packages and opens every content file
// through them by name. Names are relative to the package root and compare
// exactly.
//
// Packages are shared (the file system, a manifest and the installed-package
// catalogue may all hold one), so they are held by std::shared_ptr and
// released explicitly with Dispose() by whoever owns them.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {

class ContentFileSystem;
class Stream;

class ContentPackage {
public:
    virtual ~ContentPackage() = default;
    ContentPackage(const ContentPackage&) = delete;
    ContentPackage& operator=(const ContentPackage&) = delete;

    // The package's path or name.
    virtual std::string Name() const = 0;
    // The names of the package's files (for folders also of its
    // sub-directories), relative to its root.
    virtual std::vector<std::string> Contents() const = 0;
    // A readable stream over the named file, or null when there is none.
    virtual std::unique_ptr<Stream> GetStream(std::string_view name) const = 0;
    virtual bool Contains(std::string_view name) const = 0;
    // The named file or sub-folder opened as a package of its own, or null.
    // Files are parsed by the loaders of the given file system (which may be
    // null when the caller has none).
    virtual std::shared_ptr<ContentPackage> OpenPackage(std::string_view name, ContentFileSystem* fileSystem) = 0;
    // Releases what the package holds (files, archives).
    virtual void Dispose() = 0;

protected:
    ContentPackage() = default;
};

} // namespace Veltor
