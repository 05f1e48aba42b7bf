#pragma once

// The production palette as the rules see it: an icon grid of the items a
// production queue can build. The widget that implements it shows its
// source queue (or nothing), picks the grid entry that fits the source, and
// rebuilds its icons from PaletteQueries when asked.

#include "Veltor.Game/Support/TypeInfo.h"

namespace Veltor::Common {

class ProductionQueue;

class IconGridControl {
public:
    virtual ~IconGridControl() = default;
    // Null when the grid shows no queue.
    virtual ProductionQueue* Source() const = 0;
    virtual void SetSource(ProductionQueue* queue) = 0;
    virtual void SelectSourceEntry() = 0;
    virtual void RebuildIcons() = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<IconGridControl>("IconGridControl");
        return info;
    }
};

} // namespace Veltor::Common
