#pragma once

// What the file layer keeps about one entry while a handle is out on it:
// the entry's value, the lock the handle was made with and one extra value.
// A session names its current entry by this object, and handles compare it
// by identity.

#include <memory>
#include <mutex>

namespace Veltor::Yarv2 {

struct HandleEntryState {
    std::shared_ptr<const void> Value;
    std::shared_ptr<std::mutex> Lock;
    std::shared_ptr<const void> Extra;
};

} // namespace Veltor::Yarv2
