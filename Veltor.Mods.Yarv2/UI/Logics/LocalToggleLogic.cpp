/*
 * Turns a button into a switch for a panel that lives elsewhere in the widget tree. The
 * constructor does all the work by installing two callbacks, which share one heap-allocated flag
 * and hold no pointer to this logic or to the panel. The flag is this button's own record and
 * isn't read back from the panel.
 */
#include "Veltor.Mods.Yarv2/UI/Logics/LocalToggleLogic.h"

#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Game/Services/WidgetArgs.h"
#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Game/Services/WidgetRoot.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/UI/Controls/ClickableControl.h"
#include "Veltor.Mods.Yarv2/UI/Logics/WidgetModeTarget.h"

#include <fmt/format.h>

namespace Veltor::Yarv2 {

LocalToggleLogic::LocalToggleLogic(WidgetNode& control) {
    auto* button = TypeCast<Common::ClickableControl>(&control);
    if (button == nullptr)
        throw NullReferenceError(fmt::format("The panel toggle's widget {} is no button.", control.Label()));
    // The button's own state, shared by its two callbacks.
    auto on = std::make_shared<bool>(false);
    button->EmphasisCheck = [on] { return *on; };
    button->Activated = [on] {
        // Looked up again at each click, so the panel may be created or replaced after the button.
        auto* target = TypeCast<WidgetModeTarget>(WidgetRoot::Instance().Root().GetById(TargetId));
        if (target == nullptr) return;
        *on = !*on;
        // From the initial false, the first click sends mode 5, the second mode 1.
        target->SetWidgetMode(*on ? OpenMode : FoldedMode);
    };
}

std::unique_ptr<LocalToggleLogic> LocalToggleLogic::Create(WidgetNode& control) {
    return std::make_unique<LocalToggleLogic>(control);
}

const TypeInfo& LocalToggleLogic::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<LocalToggleLogic>("LocalToggleLogic")
                                      .Base<WidgetLogic>()
                                      .Constructor({WidgetArgKeys::Widget}, &LocalToggleLogic::Create);
    return info;
}

} // namespace Veltor::Yarv2
