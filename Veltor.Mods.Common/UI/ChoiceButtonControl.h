#pragma once

// A drop-down button of the user interface that shows one panel attached
// below it.

#include "Veltor.Game/Support/TypeInfo.h"

#include <functional>
#include <memory>

namespace Veltor {
class WidgetNode;
}

namespace Veltor::Common {

class ChoiceButtonControl {
public:
    virtual ~ChoiceButtonControl() = default;
    // Shows the panel below the button; onClose (may be empty) is called
    // when the panel is dismissed. InvalidOperationError while a panel is
    // attached.
    virtual void AttachPanel(std::shared_ptr<WidgetNode> panel, std::function<void()> onClose) = 0;
    // Removes the attached panel; nothing without one.
    virtual void RemovePanel() = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<ChoiceButtonControl>("ChoiceButtonControl");
        return info;
    }
};

} // namespace Veltor::Common
