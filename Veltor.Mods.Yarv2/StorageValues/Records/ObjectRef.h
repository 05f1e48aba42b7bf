#pragma once

// An object the storage values carry for their callers without looking
// into it. Records compare such references by identity.

#include <memory>

namespace Veltor::Yarv2 {

using ObjectRef = std::shared_ptr<const void>;

// A fresh object with no members, for where only an identity is needed.
inline ObjectRef NewMarker() {
    struct Marker {};
    return std::make_shared<const Marker>();
}

} // namespace Veltor::Yarv2
