#pragma once

// A widget loader for the tooltip tests: it builds an empty widget for any
// template and keeps the arguments it was given.

#include "Veltor.Game/Services/WidgetArgs.h"
#include "Veltor.Game/Services/WidgetLoader.h"
#include "Veltor.Game/Services/WidgetNode.h"

#include <memory>
#include <string_view>

namespace Veltor::Common::UiTesting {

class TooltipArgumentKeeper final : public WidgetLoader {
public:
    std::shared_ptr<WidgetNode> LoadWidget(std::string_view, WidgetNode* parent, WidgetArgs& args) override {
        kept = args;
        auto widget = std::make_shared<WidgetNode>();
        if (parent != nullptr) parent->AddChild(widget);
        return widget;
    }
    WidgetArgs kept;
};

} // namespace Veltor::Common::UiTesting
