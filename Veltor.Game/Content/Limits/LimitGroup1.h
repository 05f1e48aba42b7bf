#pragma once

// The first limit group of a ResourcePolicy: the zip reading limits.

#include "Veltor.Game/Content/Limits/ZipReadLimits.h"

namespace Veltor {

using LimitGroup1 = ZipReadLimits;

} // namespace Veltor
