#pragma once

// The shared table of user-interface values (sizes, colours, hint texts)
// that content fills from the files its manifest lists: the widget
// definition index under the name the widget code uses.

#include "Veltor.Game/Services/WidgetDefinitionIndex.h"

namespace Veltor {

using UiValueTable = WidgetDefinitionIndex;

} // namespace Veltor
