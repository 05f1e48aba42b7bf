/*
 * Turns a clickable button into a view of one stored flag. The constructor hangs two callbacks on
 * the button and keeps no state of its own; from then on the button works through those callbacks
 * alone. Both look up the current settings when they run, so a flag changed elsewhere is seen the
 * next time the emphasis is asked for.
 */
#include "Veltor.Mods.Yarv2/UI/Logics/SettingToggleLogic.h"

#include "Veltor.Game/Services/WidgetArgs.h"
#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Game/Settings/GameSettings.h"
#include "Veltor.Game/Settings/SettingsStartup.h"
#include "Veltor.Game/Settings/UserSettings.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/UI/Controls/ClickableControl.h"

#include <fmt/format.h>

#include <functional>

namespace Veltor::Yarv2 {

namespace {

struct SettingToggleDelegates {
    // Before the settings exist the flag reads as its default.
    std::function<bool()> Lit = [] { return CurrentGameSettings().ToggleFlag; };
    std::function<void()> Click = [] {
        UserSettings& settings = CurrentSettings();
        settings.Game.ToggleFlag = !settings.Game.ToggleFlag;
        // Saving has to follow the assignment, or the old value would be written.
        settings.Save();
    };
};

// Built on the first call and kept for the rest of the program. The lambdas capture nothing, so
// they do not depend on the lifetime of a logic or its button.
const SettingToggleDelegates& SharedSettingToggleDelegates() {
    static const SettingToggleDelegates delegates;
    return delegates;
}

} // namespace

SettingToggleLogic::SettingToggleLogic(WidgetNode& control) {
    auto* button = TypeCast<Common::ClickableControl>(&control);
    if (button == nullptr)
        throw NullReferenceError(fmt::format("The setting toggle's widget {} is no button.", control.Label()));
    const SettingToggleDelegates& delegates = SharedSettingToggleDelegates();
    button->EmphasisCheck = delegates.Lit;
    button->Activated = delegates.Click;
}

std::unique_ptr<SettingToggleLogic> SettingToggleLogic::Create(WidgetNode& control) {
    return std::make_unique<SettingToggleLogic>(control);
}

const TypeInfo& SettingToggleLogic::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<SettingToggleLogic>("SettingToggleLogic")
                                      .Base<WidgetLogic>()
                                      .Constructor({WidgetArgKeys::Widget}, &SettingToggleLogic::Create);
    return info;
}

} // namespace Veltor::Yarv2
