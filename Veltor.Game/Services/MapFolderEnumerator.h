#pragma once

// The manifest's map folders of one classification, opened one at a time as
// the enumeration reaches them: nothing is read before the first MoveNext,
// and the package yielded last is disposed when the enumeration moves past
// it or is disposed. Every Begin gives an independent enumeration. Folder
// names pass the one map-folder path check (MapFolderPath) first, so a
// missing folder is created and opened only inside the support directory.
// A classification that does not parse, or differs from the one asked for,
// skips its folder; so do a name the check refuses and a folder that does
// not exist outside the support directory (each with a logged line).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

namespace Veltor {

class ContentFileSystem;
class ContentManifest;
class MapFoldersSection;
class WritableContentPackage;

class MapFolderEnumerator {
public:
    class Enumeration {
    public:
        ~Enumeration();
        Enumeration(Enumeration&&) noexcept;
        Enumeration& operator=(Enumeration&&) = delete;
        Enumeration(const Enumeration&) = delete;
        Enumeration& operator=(const Enumeration&) = delete;

        // Disposes the package yielded last, then opens the next folder that
        // is taken; false at the end. InvalidCastError for a folder that
        // opens as a package that cannot be written; ObjectDisposedError
        // after Dispose.
        bool MoveNext();
        // The package of the current folder; null when the name opened as
        // no package. InvalidOperationError before the first or after the
        // last MoveNext.
        const std::shared_ptr<WritableContentPackage>& Current() const;
        // Not supported: a map folder may have been created on the way.
        [[noreturn]] void Reset();
        // Disposes the package it holds; later calls do nothing.
        void Dispose();

    private:
        friend class MapFolderEnumerator;
        Enumeration(const ContentManifest& manifest, ContentFileSystem& fileSystem, int32_t classification);
        void ReleaseCurrent();

        const ContentManifest* manifest_;
        ContentFileSystem* fileSystem_;
        int32_t classification_;
        const MapFoldersSection* table_ = nullptr;
        std::size_t next_ = 0;
        bool started_ = false;
        bool onElement_ = false;
        bool disposed_ = false;
        std::shared_ptr<WritableContentPackage> current_;
    };

    // The manifest and file system must outlive every enumeration.
    MapFolderEnumerator(const ContentManifest& manifest, ContentFileSystem& fileSystem, int32_t classification)
        : manifest_(&manifest), fileSystem_(&fileSystem), classification_(classification) {}

    int32_t Classification() const noexcept { return classification_; }
    Enumeration Begin() const { return Enumeration(*manifest_, *fileSystem_, classification_); }

private:
    const ContentManifest* manifest_;
    ContentFileSystem* fileSystem_;
    int32_t classification_;
};

} // namespace Veltor
