#pragma once

// What the player list's and the statistics view's tests share: the two
// confirmation dialog layouts their kicks and votes open, the widget classes
// those layouts name, and a child widget made in code under an id.

#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"
#include "Veltor.Mods.Common/UI/Controls/ClickableControl.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"

#include <memory>
#include <string>
#include <string_view>

namespace Veltor::Common::KickDialogTesting {

inline const TypeInfo& DialogLabelType() {
    static const TypeInfo& info =
        TypeInfo::Describe<TextLabelControl>("PlayerDialogLabelWidget").Base<WidgetNode>().Creatable();
    return info;
}
inline const TypeInfo& DialogButtonType() {
    static const TypeInfo& info =
        TypeInfo::Describe<ClickableControl>("PlayerDialogButtonWidget").Base<WidgetNode>().Creatable();
    return info;
}
inline void RegisterDialogTypes(TypeRegistry& registry) {
    registry.Add(DialogLabelType());
    registry.Add(DialogButtonType());
}

inline constexpr const char* DialogTemplates = "Container@TWOBUTTON_PROMPT:\n"
                                               "    Children:\n"
                                               "        PlayerDialogLabel@PROMPT_TITLE:\n"
                                               "        PlayerDialogLabel@PROMPT_TEXT:\n"
                                               "        PlayerDialogButton@CONFIRM_BUTTON:\n"
                                               "        PlayerDialogButton@CANCEL_BUTTON:\n"
                                               "Container@THREEBUTTON_PROMPT:\n"
                                               "    Children:\n"
                                               "        PlayerDialogLabel@PROMPT_TITLE:\n"
                                               "        PlayerDialogLabel@PROMPT_TEXT:\n"
                                               "        PlayerDialogButton@CONFIRM_BUTTON:\n"
                                               "        PlayerDialogButton@CANCEL_BUTTON:\n"
                                               "        PlayerDialogButton@OTHER_BUTTON:\n";

// A T under the parent with the id and bounds, in the test font when it has
// one.
template <class T>
std::shared_ptr<T> AddChildWidget(WidgetNode& parent, std::string_view id, IntRect bounds = {0, 0, 100, 20}) {
    auto child = std::make_shared<T>();
    child->Id = std::string(id);
    child->Bounds = bounds;
    if constexpr (requires { child->FontName; }) child->FontName = "Regular";
    parent.AddChild(child);
    return child;
}

} // namespace Veltor::Common::KickDialogTesting
