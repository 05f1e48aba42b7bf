/*
 * Supplies one empty list, created on first use, so views without entries need no null.
 */
#include "Veltor.Game/Content/Services/ContentServiceView.h"

namespace Veltor {

const TypedServiceList& ContentServiceView::EmptyItems() {
    static const TypedServiceList empty = std::make_shared<const std::vector<TypedService>>();
    return empty;
}

} // namespace Veltor
