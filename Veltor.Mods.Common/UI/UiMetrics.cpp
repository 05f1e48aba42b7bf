#include "Veltor.Mods.Common/UI/UiMetrics.h"

#include "Veltor.Game/Application/DisplayMetrics.h"

#include <algorithm>

namespace Veltor::Common {

UiMetrics UiMetrics::Create(bool responsive, const DisplayMetrics& metrics) {
    if (!responsive) return UiMetrics(false, false, 1.0, 12);
    const bool compact = metrics.IsCompact();
    return UiMetrics(true, compact, metrics.Scale(), std::max(1, metrics.ToPixels(compact ? 8.0 : 12.0)));
}

} // namespace Veltor::Common
