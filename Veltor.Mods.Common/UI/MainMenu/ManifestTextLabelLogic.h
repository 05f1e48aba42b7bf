#pragma once

// The logic of a label that shows the loaded content's description (the
// second text of its manifest's Metadata section), read once when the
// label is made. A widget that is no text label is a NullReferenceError.

#include "Veltor.Game/Services/WidgetLogic.h"

#include <memory>

namespace Veltor {
class LayoutContent;
class WidgetNode;
} // namespace Veltor

namespace Veltor::Common {

class ManifestTextLabelLogic final : public WidgetLogic {
public:
    ManifestTextLabelLogic(WidgetNode& label, const LayoutContent& content);
    static std::unique_ptr<ManifestTextLabelLogic> Create(WidgetNode& label, LayoutContent& content);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
