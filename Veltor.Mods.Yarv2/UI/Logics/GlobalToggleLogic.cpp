/*
 * Makes a button a view of the process-wide interface switches: one switch decides whether it
 * shows, the other whether it is lit, and a click flips the second. The callbacks read the
 * switches each time they run, so several such buttons stay in step without knowing of each other.
 */
#include "Veltor.Mods.Yarv2/UI/Logics/GlobalToggleLogic.h"

#include "Veltor.Game/Services/WidgetArgs.h"
#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/UI/Controls/ClickableControl.h"
#include "Veltor.Mods.Yarv2/UI/Logics/InterfaceSwitches.h"

#include <fmt/format.h>

#include <functional>

namespace Veltor::Yarv2 {

namespace {

// None of the callbacks captures anything, so they hold no reference to a widget or logic and can
// serve every button.
struct GlobalToggleDelegates {
    std::function<bool()> Visible = [] { return InterfaceSwitches::AssistMode(); };
    std::function<bool()> Lit = [] { return InterfaceSwitches::SecondaryMode(); };
    std::function<void()> Click = [] { InterfaceSwitches::SetSecondaryMode(!InterfaceSwitches::SecondaryMode()); };
};

const GlobalToggleDelegates& SharedGlobalToggleDelegates() {
    // Built on the first call and kept from then on. Buttons receive copies of the functions, so
    // replacing a callback on one button leaves the others as they were.
    static const GlobalToggleDelegates delegates;
    return delegates;
}

} // namespace

GlobalToggleLogic::GlobalToggleLogic(WidgetNode& control) {
    // The type is checked before any callback is set, so a refused widget is left unchanged.
    auto* button = TypeCast<Common::ClickableControl>(&control);
    if (button == nullptr)
        throw NullReferenceError(fmt::format("The secondary-mode toggle's widget {} is no button.", control.Label()));
    const GlobalToggleDelegates& delegates = SharedGlobalToggleDelegates();
    button->IsVisible = delegates.Visible;
    button->EmphasisCheck = delegates.Lit;
    button->Activated = delegates.Click;
}

std::unique_ptr<GlobalToggleLogic> GlobalToggleLogic::Create(WidgetNode& control) {
    return std::make_unique<GlobalToggleLogic>(control);
}

const TypeInfo& GlobalToggleLogic::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<GlobalToggleLogic>("GlobalToggleLogic")
                                      .Base<WidgetLogic>()
                                      .Constructor({WidgetArgKeys::Widget}, &GlobalToggleLogic::Create);
    return info;
}

} // namespace Veltor::Yarv2
