#pragma once

// The class name of a configuration reached through one of its interfaces,
// as reports show it; the interface's name for an object that is none of
// the described classes.

#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <string>

namespace Veltor::Common {

template <class I>
std::string ConfigClassName(const I& configuration) {
    const auto* object = dynamic_cast<const Object*>(&configuration);
    return object != nullptr ? object->Type().Name() : I::StaticType().Name();
}

} // namespace Veltor::Common
