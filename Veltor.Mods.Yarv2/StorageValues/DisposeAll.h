#pragma once

// Giving back what a failed or finished operation still holds: each object
// that is there is disposed, in order, and absent ones are passed over, so
// that one cleanup path serves every exit.

#include "Veltor.Game/Support/Disposable.h"

#include <memory>

namespace Veltor::Yarv2 {

inline void DisposeIfPresent(Disposable* object) {
    if (object) object->Dispose();
}

template <typename T>
void DisposeIfPresent(const std::shared_ptr<T>& object) {
    if (object) object->Dispose();
}

template <typename T>
void DisposeIfPresent(const std::unique_ptr<T>& object) {
    if (object) object->Dispose();
}

// Every element of the range, first to last.
template <typename Range>
void DisposeAll(const Range& objects) {
    for (const auto& object : objects) DisposeIfPresent(object);
}

} // namespace Veltor::Yarv2
