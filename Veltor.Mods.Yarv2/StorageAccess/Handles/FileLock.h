#pragma once

// The store's advisory lock on its lock file, so that two processes never
// write one store at once. The lock is held from TryAcquire until Release or
// until the descriptor closes.

#include "Veltor.Mods.Yarv2/StorageAccess/Handles/OwnedDescriptor.h"

#include <string_view>

namespace Veltor::Yarv2 {

class FileLock {
public:
    // Takes over the open lock file.
    explicit FileLock(OwnedDescriptor file) noexcept : file_(std::move(file)) {}
    // Opens (creating it when missing) the lock file `name` in the folder
    // open as `folderDescriptor`, without following a link there and without
    // leaking the descriptor into child processes; IoError on failure.
    static FileLock OpenAt(int folderDescriptor, std::string_view name);

    // True when this process now holds the lock, false when another holds
    // it; IoError for any other failure.
    bool TryAcquire();
    // IoError when the lock cannot be given up.
    void Release();

    int Descriptor() const noexcept { return file_.Get(); }

private:
    OwnedDescriptor file_;
};

} // namespace Veltor::Yarv2
