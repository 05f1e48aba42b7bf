#include "Veltor.Mods.Yarv2/StorageAccess/Directories/DirectoryOpenOptions.h"

#include <fcntl.h>

namespace Veltor::Yarv2 {

bool DirectoryOpenOptions::Query(PlatformConstants& options) noexcept {
    options.DirectoryFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
    // O_NONBLOCK keeps a FIFO planted in the store from stalling the open;
    // the walk refuses anything but a regular file right after.
    options.FileFlags = O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK;
    return true;
}

} // namespace Veltor::Yarv2
