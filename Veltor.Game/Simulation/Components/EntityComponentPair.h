#pragma once

#include <cstddef>
#include <functional>

namespace Veltor {

class SimEntity;

// An entity and one of its components of type T, as the registry's walks
// yield them. A pair with a null entity marks a walk that found nothing.
template <class T>
struct EntityComponentPair {
    SimEntity* Entity = nullptr;
    T* Component = nullptr;

    bool operator==(const EntityComponentPair&) const noexcept = default;
};

} // namespace Veltor
