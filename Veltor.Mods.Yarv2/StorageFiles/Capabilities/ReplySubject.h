#pragma once

// What a lookup reply is about: an object whose owner moves to a new
// generation when what it stands for changes, so that a reply made before
// can tell it is stale.

#include <cstdint>

namespace Veltor::Yarv2 {

class ReplySubject {
public:
    virtual ~ReplySubject() = default;
    virtual int64_t OwnerGeneration() const noexcept = 0;
};

} // namespace Veltor::Yarv2
