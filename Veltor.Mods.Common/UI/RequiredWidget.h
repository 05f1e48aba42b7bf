#pragma once

// The widget of an id and class below a widget, for the logic that uses
// what it finds without a test of its own: a missing one, or one of
// another class, is a NullReferenceError naming the owner, the class and
// the id.

#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <fmt/format.h>

#include <string_view>

namespace Veltor::Common {

template <class T>
T& RequiredWidget(WidgetNode& below, std::string_view id, std::string_view owner) {
    T* found = below.GetById<T>(id);
    if (found == nullptr)
        throw NullReferenceError(fmt::format("{} has no {} '{}'.", owner, T::StaticType().Name(), id));
    return *found;
}

} // namespace Veltor::Common
