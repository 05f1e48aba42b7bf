#pragma once

// The first limit group of a ResourcePolicy: the zip reading limits.

#include "Veltor.Game/Content/ZipReadLimits.h"

namespace Veltor {

using LimitGroup1 = ZipReadLimits;

} // namespace Veltor
