#pragma once

// How a package directory opens one of its files by relative name: the
// name is checked, then opened one segment at a time under the directory's
// descriptor, directories in between and a regular file at the end, never
// through a link.

#include "Veltor.Mods.Yarv2/StorageAccess/Directories/DirectoryOpenOptions.h"
#include "Veltor.Mods.Yarv2/StorageAccess/Directories/SharedFileHandle.h"
#include "Veltor.Mods.Yarv2/StorageAccess/Handles/OwnedDescriptor.h"

#include "Veltor.Game/Support/Streams/Stream.h"

#include <memory>
#include <string_view>

namespace Veltor::Yarv2 {

struct RelativeOpenResult {
    bool Succeeded = false;
    OwnedDescriptor File;
};

class RelativeOpen {
public:
    virtual ~RelativeOpen() = default;
    // The name is a checked relative path.
    virtual bool Accept(std::string_view name) const;
    // The handle is present and its descriptor open.
    virtual bool IsUsable(const SharedFileHandle* directory) const;
    virtual RelativeOpenResult Open(const SharedFileHandle& directory, std::string_view name) const;
    // The stream of an opened file, which it takes over.
    virtual std::unique_ptr<Stream> StreamOf(OwnedDescriptor file) const;

    static const RelativeOpen& Plain();
};

} // namespace Veltor::Yarv2
