#pragma once

// A widget whose value comes from a callback (layout key "Callback"):
// panels bind ValueSource to whatever they show (a count, a progress), and
// CallbackValue holds what it gave at the last tick. The default source
// answers the widget's own value, so an unbound widget keeps its value.

#include "Veltor.Game/Services/WidgetNode.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace Veltor {

class CallbackWidget : public WidgetNode {
public:
    CallbackWidget();
    // The copy's source asks the source widget while it lives, and the copy
    // itself after that.
    CallbackWidget(const CallbackWidget& source);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

    std::function<int32_t()> ValueSource;
    int32_t CallbackValue() const noexcept { return callbackValue_; }

    // Takes the source's value; NullReferenceError when it was cleared.
    void Tick() override;
    std::shared_ptr<WidgetNode> Clone() const override { return CloneAs(*this); }

private:
    int32_t callbackValue_ = 0;
};

} // namespace Veltor
