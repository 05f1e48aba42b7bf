#pragma once

// A control whose icons lie in a row, a column or on cards a panel hands
// it: the panel gives the card rectangles for an icon count (any list of
// another length than the count, the empty one included, means no cards),
// reads the icons' size, spacing and direction to lay cells out behind
// them, and hears when the number of icons changed.

#include "Veltor.Game/Primitives/Int2Pair.h"
#include "Veltor.Game/Primitives/IntRect.h"
#include "Veltor.Game/Support/Event.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace Veltor::Common {

class CardIconPreview {
public:
    using CardRectSource = std::function<std::vector<IntRect>(int32_t iconCount)>;
    using CountChanged = std::function<void(int32_t previousCount, int32_t newCount)>;

    virtual ~CardIconPreview() = default;

    // None: the icons' own row or column.
    virtual void SetCardRectSource(CardRectSource source) = 0;
    virtual int32_t PreviewIconCount() const = 0;
    virtual Int2Pair PreviewIconSize() const = 0;
    virtual int32_t PreviewIconSpacing() const = 0;
    virtual bool PreviewHorizontal() const = 0;
    virtual EventHandlerId AddPreviewChanged(CountChanged handler) = 0;
    // False when the handler is not (or no longer) there.
    virtual bool RemovePreviewChanged(EventHandlerId id) = 0;
    // Lays the icons out again (on the cards, when the source gives one per
    // icon); tells the count handlers when the count changed.
    virtual void RebuildPreview() = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<CardIconPreview>("CardIconPreview");
        return info;
    }
};

} // namespace Veltor::Common
