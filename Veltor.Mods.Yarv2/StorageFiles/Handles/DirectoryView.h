#pragma once

// A second owner of a root's directory, for the module files directly in
// it: it lists their names and opens one of them by name. It holds a use of
// its own, so it outlives the root it was made from.

#include "Veltor.Mods.Yarv2/StorageAccess/Directories/SharedFileHandle.h"

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor::Yarv2 {

class DirectoryRoot;
class ModuleFileCheck;

class DirectoryView {
public:
    // A use of the root's handle: ArgumentNullError naming "root",
    // ObjectDisposedError for a disposed root.
    explicit DirectoryView(DirectoryRoot* root);
    // Takes over one use of the handle; ArgumentNullError naming "handle".
    explicit DirectoryView(std::shared_ptr<SharedFileHandle> handle);
    ~DirectoryView();
    DirectoryView(const DirectoryView&) = delete;
    DirectoryView& operator=(const DirectoryView&) = delete;

    // ListDirectoryNames of the directory; ObjectDisposedError once
    // disposed, IoError once the handle is closed.
    std::vector<std::string> ListNames() const;
    // The module file of that name directly in the directory, read for its
    // identifier. ArgumentError naming "name" for a name that is not one
    // plain segment, before anything is opened; ObjectDisposedError once
    // disposed; IoError when the file cannot be opened; InvalidDataError
    // when it carries no identifier. Whatever was opened is closed again on
    // every refusal.
    std::unique_ptr<ModuleFileCheck> OpenNamedFile(std::string_view name) const;
    // Gives the view's use back; again does nothing.
    void Dispose();

    // The handle with one more use for the caller, or ObjectDisposedError.
    std::shared_ptr<SharedFileHandle> AddedHandle() const;

private:
    std::shared_ptr<SharedFileHandle> Held() const;

    mutable std::mutex lock_;
    std::shared_ptr<SharedFileHandle> handle_;
};

} // namespace Veltor::Yarv2
