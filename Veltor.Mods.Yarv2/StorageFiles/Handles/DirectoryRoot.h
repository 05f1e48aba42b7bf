#pragma once

// An absolute directory opened once by its path; everything below it is
// opened relative to its descriptor, one segment at a time and never
// through a link. The root owns one use of the directory handle; every file
// and view made from it owns one more, so disposing the root never closes
// the directory under a file that is still being read.

#include "Veltor.Mods.Yarv2/StorageAccess/Directories/SharedFileHandle.h"
#include "Veltor.Mods.Yarv2/StorageFiles/Handles/OpenedFile.h"
#include "Veltor.Mods.Yarv2/StorageValues/ValueOutcome.h"

#include <memory>
#include <mutex>
#include <string_view>

namespace Veltor::Yarv2 {

class DirectoryView;

class DirectoryRoot : public std::enable_shared_from_this<DirectoryRoot> {
public:
    // Takes over one use of the handle; ArgumentNullError naming "handle".
    explicit DirectoryRoot(std::shared_ptr<SharedFileHandle> handle);
    ~DirectoryRoot();
    DirectoryRoot(const DirectoryRoot&) = delete;
    DirectoryRoot& operator=(const DirectoryRoot&) = delete;

    // Kind 27 with code 14 for a path TryNormaliseAbsolutePath refuses, a
    // final link, anything but a directory, and a platform without
    // constants. Intermediate components are resolved by the system.
    static ValueOutcome<std::shared_ptr<DirectoryRoot>> Open(std::string_view path);

    // The file at the relative path (see OpenFileAt); kind 27 with code 14
    // for a path that does not parse and once the root is disposed.
    ValueOutcome<std::shared_ptr<OpenedFile>> OpenFile(std::string_view relativePath);
    // A view holding a use of its own; kind 27 with code 14 once disposed.
    ValueOutcome<std::shared_ptr<DirectoryView>> CreateView();
    // One more use of the handle for the caller to release; false once
    // disposed.
    bool TryGetHandle(std::shared_ptr<SharedFileHandle>& handle);
    // Gives the root's use back; again does nothing.
    void Dispose();

private:
    std::mutex lock_;
    std::shared_ptr<SharedFileHandle> handle_;
};

} // namespace Veltor::Yarv2
