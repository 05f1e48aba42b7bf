#pragma once

// Named values for a described creation constructor (TypeInfoBuilder::
// Constructor): the object creator hands the constructor, parameter by
// parameter, the value stored under the parameter's name. A value holds the
// parameter's type, or for a reference parameter a pointer to it.

#include "Veltor.Game/Support/Collections/OrderedMap.h"

#include <any>
#include <string>

namespace Veltor {

using CreationArguments = OrderedMap<std::string, std::any>;

} // namespace Veltor
