/*
 * Provides the type description of logic objects and a disposal that runs once.
 */
#include "Veltor.Game/Services/WidgetLogic.h"

#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor {

const TypeInfo& WidgetLogic::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<WidgetLogic>("WidgetLogic");
    return info;
}

void WidgetLogic::Dispose() {
    if (disposed_) return;
    // Set before the hook runs, so a nested call returns at once.
    disposed_ = true;
    Dispose(true);
}

} // namespace Veltor
