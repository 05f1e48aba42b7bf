#pragma once

// Widget trees built in code by the panel tests and benchmarks: a new widget
// of the type with its id and bounds, added to the parent.

#include "Veltor.Game/Primitives/IntRect.h"
#include "Veltor.Game/Services/WidgetNode.h"

#include <memory>
#include <string>
#include <string_view>

namespace Veltor::Testing {

template <class T>
std::shared_ptr<T> AddWidgetPart(WidgetNode& parent, std::string_view id, IntRect bounds = {}) {
    auto child = std::make_shared<T>();
    child->Id = std::string(id);
    child->Bounds = bounds;
    parent.AddChild(child);
    return child;
}

// The same, in the "Regular" font where the widget has one.
template <class T>
std::shared_ptr<T> AddRegularWidgetPart(WidgetNode& parent, std::string_view id, IntRect bounds = {}) {
    auto child = AddWidgetPart<T>(parent, id, bounds);
    if constexpr (requires { child->FontName; }) child->FontName = "Regular";
    return child;
}

} // namespace Veltor::Testing
