/*
 * Walks a relative name from a directory handle down to a regular file, holding one intermediate
 * descriptor at a time. Each opened segment has its type checked before the walk goes on, and any
 * failure yields the empty result without saying which step failed.
 */
#include "Veltor.Mods.Yarv2/StorageAccess/Directories/RelativeOpen.h"

#include "Veltor.Mods.Yarv2/StorageAccess/Directories/DescriptorStream.h"
#include "Veltor.Mods.Yarv2/StorageAccess/Directories/NativeDescriptorCalls.h"
#include "Veltor.Mods.Yarv2/StorageAccess/Directories/PathChecks.h"

#include <string>

namespace Veltor::Yarv2 {

bool RelativeOpen::Accept(std::string_view name) const { return IsValidRelativePath(name); }

bool RelativeOpen::IsUsable(const SharedFileHandle* directory) const {
    return directory != nullptr && directory->Descriptor() >= 0;
}

RelativeOpenResult RelativeOpen::Open(const SharedFileHandle& directory, std::string_view name) const {
    const NativeDescriptorCalls& calls = NativeDescriptorCalls::Posix();
    PlatformConstants options;
    if (!Accept(name) || !DirectoryOpenOptions::Query(options)) return {};
    OwnedDescriptor current;
    // A borrowed number: the caller must keep its use of the handle until Open returns, or the
    // descriptor could be closed during the walk.
    int parent = directory.Descriptor();
    std::size_t start = 0;
    while (true) {
        const std::size_t slash = name.find('/', start);
        const bool last = slash == std::string_view::npos;
        // Copied because openat needs a terminated string. For "a/b.txt" the first round takes "a"
        // as a directory and sets start to 2; the second finds no slash and opens "b.txt" as the
        // file.
        const std::string segment(name.substr(start, last ? std::string_view::npos : slash - start));
        OwnedDescriptor next(
            calls.OpenAt(parent, segment.c_str(), last ? options.FileOpenFlags() : options.DirectoryOpenFlags()));
        if (!next.IsOpen()) return {};
        FileStatusRecord status;
        if (!calls.Status(next.Get(), status)) return {};
        if (last) {
            // The file flags let a FIFO or device open without blocking, so the type has to be
            // refused here.
            if (!status.IsRegularFile()) return {};
            return {true, std::move(next)};
        }
        if (!status.IsDirectory()) return {};
        // Moved before next leaves scope, so that parent stays open for the following round.
        current = std::move(next);
        parent = current.Get();
        start = slash + 1;
    }
}

std::unique_ptr<Stream> RelativeOpen::StreamOf(OwnedDescriptor file) const {
    return std::make_unique<DescriptorStream>(std::move(file));
}

const RelativeOpen& RelativeOpen::Plain() {
    static const RelativeOpen plain;
    return plain;
}

} // namespace Veltor::Yarv2
