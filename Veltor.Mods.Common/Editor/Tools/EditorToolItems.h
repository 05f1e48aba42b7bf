#pragma once

// The two draw-item listings an editor tool offers the editor view, which
// decides in which of its passes it draws each. Both are empty unless a
// tool has something to show (the stamp brush and the selection tool
// outline regions in their second; the preview brush shows nothing).

#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/DrawItems/DrawItemProducer.h"

#include <memory>

namespace Veltor::Common {

class EditorToolItems {
public:
    virtual ~EditorToolItems() = default;
    virtual std::shared_ptr<DrawItemProducer> FirstItems() const { return std::make_shared<EmptyBoundsProducer>(); }
    virtual std::shared_ptr<DrawItemProducer> SecondItems() const { return std::make_shared<EmptyBoundsProducer>(); }

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<EditorToolItems>("EditorToolItems");
        return info;
    }
};

} // namespace Veltor::Common
