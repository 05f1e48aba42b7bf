#pragma once

// Building the widget trees of the layout tests: a child of a class with
// an identifier and bounds, added to its parent.

#include "Veltor.Game/Services/ContainerWidget.h"

#include <memory>
#include <string>
#include <string_view>

namespace Veltor::Common::LayoutTesting {

template <class T = ContainerWidget>
std::shared_ptr<T> Child(WidgetNode& parent, std::string_view id, IntRect bounds = {}) {
    auto child = std::make_shared<T>();
    child->Id = std::string(id);
    child->Bounds = bounds;
    parent.AddChild(child);
    return child;
}

} // namespace Veltor::Common::LayoutTesting
