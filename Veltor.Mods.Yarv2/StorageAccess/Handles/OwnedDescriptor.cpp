#include "Veltor.Mods.Yarv2/StorageAccess/Handles/OwnedDescriptor.h"

#include <unistd.h>

namespace Veltor::Yarv2 {

void OwnedDescriptor::Reset() noexcept {
    // close() is not retried on EINTR: on Linux the descriptor is gone
    // either way, and a retry could close one that another thread opened.
    if (descriptor_ >= 0) ::close(std::exchange(descriptor_, -1));
}

} // namespace Veltor::Yarv2
