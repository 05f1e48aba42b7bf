/*
 * Keeps an integer that Tick refreshes from the ValueSource callback, so readers see the value of
 * the last tick rather than a live one.
 */
#include "Veltor.Game/Services/CallbackWidget.h"

#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>

namespace Veltor {

CallbackWidget::CallbackWidget() : ValueSource([this] { return callbackValue_; }) {}

CallbackWidget::CallbackWidget(const CallbackWidget& source)
    : WidgetNode(source), callbackValue_(source.callbackValue_) {
    std::weak_ptr<const WidgetNode> weakSource = source.weak_from_this();
    // Copying the callback itself would keep a default source bound to the original's address.
    // This one looks up the original's ValueSource at every call, so rebinding the original also
    // reaches the copy. If the original gave 7 at the copy's last tick and is then destroyed, the
    // copy stays at 7.
    ValueSource = [weakSource, &source, this] {
        if (weakSource.lock() && source.ValueSource) return source.ValueSource();
        return callbackValue_;
    };
}

const TypeInfo& CallbackWidget::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<CallbackWidget>("CallbackWidget").Base<WidgetNode>().Creatable();
    return info;
}

// With the default source this assigns the value to itself.
void CallbackWidget::Tick() {
    if (!ValueSource) throw NullReferenceError(fmt::format("The widget {} has no value source.", Label()));
    callbackValue_ = ValueSource();
}

} // namespace Veltor
