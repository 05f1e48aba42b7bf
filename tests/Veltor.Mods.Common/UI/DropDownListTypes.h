#pragma once

// The option list a choice button opens, for the tests of the panels that
// open one: the list, row and label classes under layout names, and the
// list template LABEL_DROPDOWN_TEMPLATE with rows 30 high and no spacing,
// so that a list is as high as it may be; the arrow images of the button.

#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"
#include "Veltor.Mods.Common/UI/Lists/ListRowControl.h"
#include "Veltor.Mods.Common/UI/Lists/ScrollAreaControl.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"

namespace Veltor::Common::UiTesting {

inline const TypeInfo& DropDownListType() {
    static const TypeInfo& info =
        TypeInfo::Describe<ScrollAreaControl>("DropDownListWidget").Base<WidgetNode>().Creatable();
    return info;
}
inline const TypeInfo& DropDownRowType() {
    static const TypeInfo& info =
        TypeInfo::Describe<ListRowControl>("DropDownRowWidget").Base<ClickableControl>().Creatable();
    return info;
}
inline const TypeInfo& DropDownLabelType() {
    static const TypeInfo& info =
        TypeInfo::Describe<TextLabelControl>("DropDownLabelWidget").Base<WidgetNode>().Creatable();
    return info;
}
inline void RegisterDropDownTypes(TypeRegistry& registry) {
    registry.Add(DropDownListType());
    registry.Add(DropDownRowType());
    registry.Add(DropDownLabelType());
}

inline constexpr const char* DropDownTemplates = "DropDownList@LABEL_DROPDOWN_TEMPLATE:\n"
                                                 "    Width: 100\n"
                                                 "    Height: 500\n"
                                                 "    Children:\n"
                                                 "        DropDownRow@OPTION_TEMPLATE:\n"
                                                 "            Height: 30\n"
                                                 "            Children:\n"
                                                 "                DropDownLabel@LABEL:\n"
                                                 "                    Height: 30\n";

// The choice button's arrow and separator in the test chrome's image.
inline constexpr const char* DropDownArrowChrome = "dropdown:\n"
                                                   "    Image: ui.png\n"
                                                   "    Regions:\n"
                                                   "        arrow: 50, 50, 6, 4\n"
                                                   "        separator: 60, 50, 2, 10\n";

} // namespace Veltor::Common::UiTesting
