#pragma once

// The target types a set of objects reports, combined as an entity combines
// those of its enabled components: the union over every object of the set
// that is a target type source (the others are passed over), starting from
// the empty set.

#include "Veltor.Game/Simulation/Components/ComponentInterfaces.h"

#include <memory>
#include <type_traits>

namespace Veltor {

namespace Detail {
template <class T>
const T* AsPointer(const T* object) noexcept {
    return object;
}
template <class T>
const T* AsPointer(const T& object) noexcept {
    return &object;
}
template <class T>
const T* AsPointer(const std::shared_ptr<T>& object) noexcept {
    return object.get();
}
template <class T>
const T* AsPointer(const std::unique_ptr<T>& object) noexcept {
    return object.get();
}
} // namespace Detail

// objects: any range of objects, pointers or smart pointers to them (null
// ones are passed over).
template <class Range>
TargetTypeSet CombineReportedValues(const Range& objects) {
    TargetTypeSet combined;
    for (const auto& element : objects) {
        const auto* object = Detail::AsPointer(element);
        if (object == nullptr) continue;
        if constexpr (std::is_base_of_v<TargetTypeSource, std::remove_cv_t<std::remove_pointer_t<decltype(object)>>>) {
            combined = combined.Union(object->TargetTypes());
        } else if (const auto* source = dynamic_cast<const TargetTypeSource*>(object)) {
            combined = combined.Union(source->TargetTypes());
        }
    }
    return combined;
}

} // namespace Veltor
